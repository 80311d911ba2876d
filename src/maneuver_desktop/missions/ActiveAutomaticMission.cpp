/*
 * Completes the mission on any call without looking at either object, so empty references are
 * accepted as well.
 */
#include "src/maneuver_desktop/missions/ActiveAutomaticMission.h"

namespace maniobra {

void ActiveAutomaticMission::CheckMission(engine::Ref<engine::SceneObject> /*tool*/,
                                          engine::Ref<engine::SceneObject> /*target*/) {
    CompletarMision();
}

}  // namespace maniobra
