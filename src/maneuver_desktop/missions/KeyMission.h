#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Key 2 into a lock (phase 0 steps 1 and 5, phase 1 step 1, phase 2 steps 3 and 7). On a match it logs
// "Transform", puts the key at the lock's placement point and makes it a child of the controller's object,
// so that it follows the trainee, with local scale (0.15, 0.18, 0.18) and a kinematic body.
// On no match: "no completado " with both names, and not complete.
class KeyMission : public MISION {
public:
    KeyMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
               std::string cabina);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;

private:
    // The key's name and the lock target's name.
    std::string llave;
    std::string cabina;
};

}  // namespace maniobra
