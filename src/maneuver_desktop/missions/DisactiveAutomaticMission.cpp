/*
 * Completes the mission on any call; neither object is examined, so the choice of object rests
 * with the caller.
 */
#include "src/maneuver_desktop/missions/DisactiveAutomaticMission.h"

namespace maniobra {

void DisactiveAutomaticMission::CheckMission(engine::Ref<engine::SceneObject> /*tool*/,
                                             engine::Ref<engine::SceneObject> /*target*/) {
    CompletarMision();
}

}  // namespace maniobra
