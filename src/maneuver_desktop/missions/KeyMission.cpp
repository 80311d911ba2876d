#include "src/maneuver_desktop/missions/KeyMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

KeyMission::KeyMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                       std::string cabina)
    : MISION(log, idMision, std::move(descripcion)), llave(std::move(llave)), cabina(std::move(cabina)) {}

void KeyMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                              engine::Ref<engine::SceneObject> target) {
    if (placement::Named(target, cabina) && placement::Named(tool, llave)) {
        Log().Info("Transform");
        placement::PlaceKey(*tool, *target, {0.15f, 0.18f, 0.18f}, true);
        CompletarMision();
    } else {
        Log().Info(placement::NotCompletedLine(tool, target));
        completada = false;
    }
}

}  // namespace maniobra
