/*
 * Logs and completes on every check without reading either object, so both may be missing.
 */
#include "src/maneuver_desktop/missions/TurnOnVoltage.h"

namespace maniobra {

void TurnOnVoltage::CheckMission(engine::Ref<engine::SceneObject> /*tool*/,
                                 engine::Ref<engine::SceneObject> /*target*/) {
    CompletarMision();
}

}  // namespace maniobra
