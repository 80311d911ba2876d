/*
 * Keeps the state shared by the desktop missions: a check sets completada, and NextMission turns
 * that into the next number.
 */
#include "src/maneuver_desktop/missions/MISION.h"

#include <utility>

namespace maniobra {

MISION::MISION(engine::Log& log, int idMision, std::string descripcion)
    : idMision(idMision), descripcion(std::move(descripcion)), log(log) {}

void MISION::CheckMission(engine::Ref<engine::SceneObject> /*tool*/,
                          engine::Ref<engine::SceneObject> /*target*/) {
    completada = true;
}

std::string MISION::GetComprobador() const { return {}; }

std::string MISION::ToolName() const { return {}; }

void MISION::CompletarMision() {
    log.Info("Misión completada: " + descripcion);
    completada = true;
}

// With idMision 3 and completada true this returns 3 and stores 4. completada is not cleared, so
// another call without a new check returns 4 and stores 5.
int MISION::NextMission() {
    const int current = idMision;
    if (completada) idMision = current + 1;
    return current;
}

}  // namespace maniobra
