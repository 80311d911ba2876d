#include "src/maneuver_desktop/missions/KeyMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

KeyMission::KeyMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                       std::string cabina)
    : MISION(log, idMision, std::move(descripcion)), llave(std::move(llave)), cabina(std::move(cabina)) {}

void KeyMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                              engine::Ref<engine::SceneObject> target) {
    placement::CheckKey(*this, Log(), tool, target, llave, cabina,
                        [this](engine::SceneObject& t, engine::SceneObject& g) {
                            Log().Info("Transform");
                            placement::PlaceKey(t, g, {0.15f, 0.18f, 0.18f}, true);
                        });
}

}  // namespace maniobra
