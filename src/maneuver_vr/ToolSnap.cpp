#include "src/maneuver_vr/ToolSnap.h"

#include <utility>

namespace maniobra {

void FinishToolSnap(engine::Component& owner, engine::Routine toolTurn,
                    const engine::Ref<engine::SceneObject>& part, engine::Routine partTurn,
                    const engine::Ref<GameManager>& gameManager) {
    owner.StartRoutine(std::move(toolTurn));
    part.Get();
    owner.StartRoutine(std::move(partTurn));
    gameManager->AvanzarMision();
    gameManager->DesactivarObjetos();
}

}  // namespace maniobra
