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
    placement::CheckLever(*this, Log(), tool, target, palanca, mecanismo, "Mision Mecanismo comprobante true",
                          [](engine::SceneObject& t, engine::SceneObject& g) {
                              placement::PlaceLeverClosing(t, g, {0.0f, 0.0f, 0.0f});
                          });
}

std::string CloseGroundMission::GetComprobador() const { return comprobador; }

}  // namespace maniobra
