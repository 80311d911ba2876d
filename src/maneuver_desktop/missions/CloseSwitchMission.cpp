#include "src/maneuver_desktop/missions/CloseSwitchMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

CloseSwitchMission::CloseSwitchMission(engine::Log& log, int idMision, std::string descripcion,
                                       std::string palanca, std::string seccionador, std::string comprobador)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      seccionador(std::move(seccionador)),
      comprobador(std::move(comprobador)) {}

void CloseSwitchMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                      engine::Ref<engine::SceneObject> target) {
    placement::CheckLever(*this, Log(), tool, target, palanca, seccionador,
                          "Mision Mecanismo comprobante true",
                          [](engine::SceneObject& t, engine::SceneObject& g) {
                              placement::PlaceLeverClosing(t, g, {0.0f, 0.0f, 0.3f});
                          });
}

std::string CloseSwitchMission::GetComprobador() const { return comprobador; }

}  // namespace maniobra
