#pragma once
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// An older general-breaker mission, not built by the exercise: completes whatever it is given.
class MisionAutomaticoGeneral : public MISION {
public:
    using MISION::MISION;
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
};

}  // namespace maniobra
