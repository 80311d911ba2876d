#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Opening or closing cabin 2's breaker (phase 0 step 4, phase 2 step 4): completes, with the line
// "Transform Disyuntor", when the first object (the pointed one) is named `disyuntor`; the second is
// ignored.
class MisionDisyuntor : public MISION {
public:
    MisionDisyuntor(engine::Log& log, int idMision, std::string descripcion, std::string disyuntor);
    void CheckMission(engine::Ref<engine::SceneObject> pointed,
                      engine::Ref<engine::SceneObject> ignored) override;

    // The breaker's name.
    std::string disyuntor;
};

}  // namespace maniobra
