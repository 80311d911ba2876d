#include "src/maneuver_desktop/missions/CloseGroundMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

CloseGroundMission::CloseGroundMission(engine::Log& log, int idMision, std::string descripcion,
                                       std::string palanca, std::string mecanismo, std::string comprobador)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      mecanismo(std::move(mecanismo)),
      comprobador(std::move(comprobador)) {}

void CloseGroundMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                      engine::Ref<engine::SceneObject> target) {
    Log().Info("Mision Mecanismo comprobante true");
    if (placement::Named(target, mecanismo) && placement::Named(tool, palanca)) {
        Log().Info("Transform");
        placement::PlaceLeverClosing(*tool, *target, {0.0f, 0.0f, 0.0f});
        CompletarMision();
    } else {
        completada = false;
    }
}

std::string CloseGroundMission::GetComprobador() const {
    return comprobador;
}

}  // namespace maniobra
