/*
 * Selects the variant of the key check that keeps the key with the trainee, so a later step can
 * ask for the same key again.
 */
#include "src/maneuver_desktop/missions/KeyMission.h"

#include <utility>

namespace maniobra {

KeyMission::KeyMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                       std::string cabina)
    : KeyLockMission(log, idMision, std::move(descripcion), std::move(llave), std::move(cabina),
                     placement::KeyStays::WithTrainee, {0.15f, 0.18f, 0.18f}) {}

}  // namespace maniobra
