/*
 * Selects the variant of the key check that leaves the key in the lock, so after a match the
 * trainee no longer carries it.
 */
#include "src/maneuver_desktop/missions/KeyTransformerMission.h"

#include <utility>

namespace maniobra {

KeyTransformerMission::KeyTransformerMission(engine::Log& log, int idMision, std::string descripcion,
                                             std::string llave, std::string cabina)
    : KeyLockMission(log, idMision, std::move(descripcion), std::move(llave), std::move(cabina),
                     placement::KeyStays::InLock, {0.15f, 0.08f, 0.08f}) {}

}  // namespace maniobra
