/*
 * Places the tools' bench as one block, sized by the caller.
 */
#include "scenes/kit/ToolBench.h"

namespace maniobra::kit {

engine::SceneObject& AddToolBench(const SceneBuilder& b, const Palette& palette,
                                  const BenchPlacement& placement) {
    // With no parent, the centre is in scene coordinates.
    return b.Block("BancoHerramientas", nullptr, placement.centre, placement.size, palette.bench);
}

}  // namespace maniobra::kit
