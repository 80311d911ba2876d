/*
 * Completes on every check and, unlike the base check, logs the description through
 * CompletarMision.
 */
#include "src/maneuver_desktop/missions/MisionAutomaticoGeneral.h"

namespace maniobra {

void MisionAutomaticoGeneral::CheckMission(engine::Ref<engine::SceneObject> /*tool*/,
                                           engine::Ref<engine::SceneObject> /*target*/) {
    CompletarMision();
}

}  // namespace maniobra
