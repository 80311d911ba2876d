/*
 * Decides the breaker step by one name match on the pointed object and moves nothing. A failed
 * check clears completada, so a mission that had completed goes back to not complete and
 * NextMission keeps its number.
 */
#include "src/maneuver_desktop/missions/MisionDisyuntor.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

MisionDisyuntor::MisionDisyuntor(engine::Log& log, int idMision, std::string descripcion,
                                 std::string disyuntor)
    : MISION(log, idMision, std::move(descripcion)), disyuntor(std::move(disyuntor)) {}

void MisionDisyuntor::CheckMission(engine::Ref<engine::SceneObject> pointed,
                                   engine::Ref<engine::SceneObject> /*ignored*/) {
    if (placement::Named(pointed, disyuntor)) {
        Log().Info("Transform Disyuntor");
        CompletarMision();
    } else {
        completada = false;
    }
}

}  // namespace maniobra
