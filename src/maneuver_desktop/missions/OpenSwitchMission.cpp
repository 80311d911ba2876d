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
    placement::CheckLever(*this, Log(), tool, target, palanca, seccionador, "Palanca y seccionador",
                          [](engine::SceneObject& t, engine::SceneObject& g) {
                              placement::PlaceLeverOpening(t, g, {0.0f, 0.0f, 0.2f});
                          });
}

std::string OpenSwitchMission::GetComprobador() const { return comprobador; }

}  // namespace maniobra
