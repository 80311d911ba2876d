#pragma once
#include <string>

#include "src/maneuver_desktop/missions/KeyLockMission.h"

namespace maniobra {

// Key 1 into the transformer cell's lock (phase 1 step 5): no "Transform" line, and the key stays in the
// lock, a child of the lock's target at local scale (0.15, 0.08, 0.08).
class KeyTransformerMission : public KeyLockMission {
public:
    KeyTransformerMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                          std::string cabina);
};

}  // namespace maniobra
