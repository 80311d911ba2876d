#include "src/maneuver_desktop/missions/OpenSwitchMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

OpenSwitchMission::OpenSwitchMission(engine::Log& log, int idMision, std::string descripcion,
                                     std::string palanca, std::string seccionador, std::string comprobador)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      seccionador(std::move(seccionador)),
      comprobador(std::move(comprobador)) {}

void OpenSwitchMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                     engine::Ref<engine::SceneObject> target) {
    Log().Info("Palanca y seccionador");
    if (placement::Named(target, seccionador) && placement::Named(tool, palanca)) {
        Log().Info("Transform");
        placement::PlaceLeverOpening(*tool, *target, {0.0f, 0.0f, 0.2f});
        CompletarMision();
    } else {
        completada = false;
    }
}

std::string OpenSwitchMission::GetComprobador() const {
    return comprobador;
}

}  // namespace maniobra
