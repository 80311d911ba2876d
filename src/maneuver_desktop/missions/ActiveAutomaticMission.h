#pragma once
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Switching the general breaker on (phase 2 step 8): completes whatever it is given.
class ActiveAutomaticMission : public MISION {
public:
    using MISION::MISION;
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
};

}  // namespace maniobra
