/*
 * Joins the shared check in placement::CheckLever to the lever pose in placement::PlaceLever.
 * Derived missions fix the move and the offset at construction and name the operated part through
 * Part(), which is asked again on each check.
 */
#include "src/maneuver_desktop/missions/LeverMission.h"

#include <utility>

namespace maniobra {

LeverMission::LeverMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                           std::string comprobador, placement::LeverMove move, engine::Vec3 offset)
    : MISION(log, idMision, std::move(descripcion)),
      palanca(std::move(palanca)),
      comprobador(std::move(comprobador)),
      move(move),
      offset(offset) {}

void LeverMission::CheckMission(engine::Ref<engine::SceneObject> tool,
                                engine::Ref<engine::SceneObject> target) {
    const char* line =
        move == placement::LeverMove::Opening ? "Palanca y seccionador" : "Mision Mecanismo comprobante true";
    // The lambda may hold this because CheckLever runs it before returning, or not at all, and
    // keeps no copy.
    placement::CheckLever(*this, Log(), tool, target, palanca, Part(), line,
                          [this](engine::SceneObject& t, engine::SceneObject& g) {
                              placement::PlaceLever(t, g, move, offset);
                          });
}

std::string LeverMission::GetComprobador() const { return comprobador; }

}  // namespace maniobra
