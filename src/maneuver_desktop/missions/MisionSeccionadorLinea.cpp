/*
 * Leaves the whole check to placement::CheckLever and supplies only the names, the log line and
 * the placement. Unlike placement::PlaceLever, that placement stops at the parenting: the lever is
 * not moved to the placement point, made kinematic or handed to the controller's object.
 */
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
    placement::CheckLever(*this, Log(), tool, target, palanca, seccionador,
                          "Mision Mecanismo comprobante true",
                          [](engine::SceneObject& t, engine::SceneObject& g) { t.SetParent(&g, true); });
}

}  // namespace maniobra
