/*
 * Collects the tagged arrows, hides them all, then shows the general breaker's arrow again. The
 * list must be filled first, since hiding works through it.
 */
#include "src/maneuver_vr/ArrowController.h"

#include "engine/scene/Scene.h"

namespace maniobra {

void ArrowController::OnStart() {
    arrows.clear();
    for (engine::SceneObject* arrow : GetScene().FindAllWithTag("Flecha"))
        arrows.emplace_back(arrow);
    ResetArrows();
    for (const auto& arrow : arrows) {
        if (arrow->Name() == "FAutomatico") arrow->SetActive(true);
    }
}

void ArrowController::ResetArrows() {
    for (const auto& arrow : arrows)
        arrow->SetActive(false);
    completada = false;
}

}  // namespace maniobra
