/*
 * Checks a key against a lock by handing both expected names to the shared key check, together
 * with a callback that places the key. The resting place and scale fixed at construction are what
 * set one kind of key mission apart from another.
 */
#include "src/maneuver_desktop/missions/KeyLockMission.h"

#include <utility>

namespace maniobra {

KeyLockMission::KeyLockMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                               std::string cabina, placement::KeyStays stays, engine::Vec3 scale)
    : MISION(log, idMision, std::move(descripcion)),
      llave(std::move(llave)),
      cabina(std::move(cabina)),
      stays(stays),
      scale(scale) {}

void KeyLockMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                  engine::Ref<engine::SceneObject> target) {
    // The callback runs on a match only, so a wrong tool or target leaves the key's position,
    // parent and scale as they were.
    placement::CheckKey(*this, Log(), tool, target, llave, cabina,
                        [this](engine::SceneObject& t, engine::SceneObject& g) {
                            if (stays == placement::KeyStays::WithTrainee) Log().Info("Transform");
                            placement::PlaceKey(t, g, scale, stays);
                        });
}

}  // namespace maniobra
