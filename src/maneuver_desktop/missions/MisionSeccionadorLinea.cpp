#include "src/maneuver_desktop/missions/MisionSeccionadorLinea.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

MisionSeccionadorLinea::MisionSeccionadorLinea(engine::Log& log, int idMision, std::string descripcion,
                                               std::string palanca, std::string seccionador)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      seccionador(std::move(seccionador)) {}

void MisionSeccionadorLinea::CheckMission(engine::Ref<engine::SceneObject> tool,
                                          engine::Ref<engine::SceneObject> target) {
    Log().Info("Mision Mecanismo comprobante true");
    if (placement::Named(target, seccionador) && placement::Named(tool, palanca)) {
        Log().Info("Transform");
        tool->SetParent(&target.Get(), true);
        CompletarMision();
    } else {
        completada = false;
    }
}

}  // namespace maniobra
