#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Opening a disconnector with the lever (phase 0 steps 2, 6 and 8, phase 1 step 2). Logs "Palanca y
// seccionador" on every check; on a match (target named `seccionador`, tool named `palanca`) logs "Transform"
// and places the lever at the target's placement point + (0, 0, 0.2) with world rotation (0, 0, -45), a
// child of the controller's object.
class OpenSwitchMission : public MISION {
public:
    OpenSwitchMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                      std::string seccionador, std::string comprobador);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    // The cabin's position indicator.
    std::string GetComprobador() const override;

    std::string palanca;
    // The name of the disconnector.
    std::string seccionador;
    std::string comprobador;
};

}  // namespace maniobra
