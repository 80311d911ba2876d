#include "src/maneuver_desktop/missions/KeyTransformerMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

KeyTransformerMission::KeyTransformerMission(engine::Log& log, int idMision, std::string descripcion,
                                             std::string llave, std::string cabina)
    : MISION(log, idMision, std::move(descripcion)), llave(std::move(llave)), cabina(std::move(cabina)) {}

void KeyTransformerMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                         engine::Ref<engine::SceneObject> target) {
    if (placement::Named(target, cabina) && placement::Named(tool, llave)) {
        placement::PlaceKey(*tool, *target, {0.15f, 0.08f, 0.08f}, false);
        CompletarMision();
    } else {
        Log().Info(placement::NotCompletedLine(tool, target));
        completada = false;
    }
}

}  // namespace maniobra
