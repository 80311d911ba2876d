#pragma once
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Switching the general breaker off (phase 0 step 0, phase 1 step 0): completes whatever it is given.
class DisactiveAutomaticMission : public MISION {
public:
    using MISION::MISION;
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
};

}  // namespace maniobra
