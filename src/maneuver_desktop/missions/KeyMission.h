#pragma once
#include <string>

#include "src/maneuver_desktop/missions/KeyLockMission.h"

namespace maniobra {

// Key 2 into a lock (phase 0 steps 1 and 5, phase 1 step 1, phase 2 steps 3 and 7): "Transform", then the
// key goes on with the trainee, a child of the controller's object at local scale (0.15, 0.18, 0.18).
class KeyMission : public KeyLockMission {
public:
    KeyMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
               std::string cabina);
};

}  // namespace maniobra
