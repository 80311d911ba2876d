#include "src/maneuver_desktop/missions/OpenGroundMission.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

OpenGroundMission::OpenGroundMission(engine::Log& log, int idMision, std::string descripcion,
                                     std::string palanca, std::string mecanismo, std::string comprobador)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      mecanismo(std::move(mecanismo)),
      comprobador(std::move(comprobador)) {}

void OpenGroundMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                     engine::Ref<engine::SceneObject> target) {
    placement::CheckLever(*this, Log(), tool, target, palanca, mecanismo, "Palanca y seccionador",
                          [](engine::SceneObject& t, engine::SceneObject& g) {
                              placement::PlaceLeverOpening(t, g, {0.0f, 0.0f, 0.1f});
                          });
}

std::string OpenGroundMission::GetComprobador() const { return comprobador; }

}  // namespace maniobra
