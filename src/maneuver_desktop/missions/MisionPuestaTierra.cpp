/*
 * Checks an earthing step by handing both names and a small placement function to
 * placement::CheckLever, which logs, matches and sets completada. The placement only makes the
 * lever a child of the mechanism and writes no position, rotation or scale.
 */
#include "src/maneuver_desktop/missions/MisionPuestaTierra.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

MisionPuestaTierra::MisionPuestaTierra(engine::Log& log, int idMision, std::string descripcion,
                                       std::string palanca, std::string mecanismo)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      mecanismo(std::move(mecanismo)) {}

void MisionPuestaTierra::CheckMission(engine::Ref<engine::SceneObject> tool,
                                      engine::Ref<engine::SceneObject> target) {
    placement::CheckLever(*this, Log(), tool, target, palanca, mecanismo, "Mision Mecanismo comprobante true",
                          [](engine::SceneObject& t, engine::SceneObject& g) { t.SetParent(&g, true); });
}

}  // namespace maniobra
