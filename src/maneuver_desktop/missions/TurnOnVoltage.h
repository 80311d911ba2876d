#pragma once
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Switching the panel's outputs on (phase 2 step 9): completes whatever it is given; the controller checks it
// only once all twelve fuse-holder bases are on.
class TurnOnVoltage : public MISION {
public:
    using MISION::MISION;
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
};

}  // namespace maniobra
