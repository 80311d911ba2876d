#pragma once
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// Where the tools' bench stands and how big it is. It differs on purpose: in the head-mounted exercise the
// floor sends the tools home to fixed positions, so the bench is a low one under them; the desktop
// trainee walks up to a table that is in view from the start.
struct BenchPlacement {
    engine::Vec3 centre;
    engine::Vec3 size;

    float Top() const { return centre.y + size.y * 0.5f; }
};

// The bench "BancoHerramientas": a solid block in the bench's colour, which no tool shares.
engine::SceneObject& AddToolBench(const SceneBuilder& b, const Palette& palette,
                                  const BenchPlacement& placement);

}  // namespace maniobra::kit
