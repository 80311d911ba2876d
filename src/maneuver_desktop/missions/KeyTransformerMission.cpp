#include "src/maneuver_desktop/missions/KeyTransformerMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

KeyTransformerMission::KeyTransformerMission(engine::Log& log, int idMision, std::string descripcion,
                                             std::string llave, std::string cabina)
    : MISION(log, idMision, std::move(descripcion)), llave(std::move(llave)), cabina(std::move(cabina)) {}

void KeyTransformerMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                         engine::Ref<engine::SceneObject> target) {
    placement::CheckKey(*this, Log(), tool, target, llave, cabina,
                        [](engine::SceneObject& t, engine::SceneObject& g) {
                            placement::PlaceKey(t, g, {0.15f, 0.08f, 0.08f}, false);
                        });
}

}  // namespace maniobra
