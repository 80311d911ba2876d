#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Closing an earthing with the lever (phase 0 steps 3 and 7, phase 1 step 3). Logs "Mision Mecanismo
// comprobante true" on every check; on a match (target named `mecanismo`, tool named `palanca`) logs
// "Transform" and places the lever at the target's placement point + (0, 0, 0) with world rotation (0,
// 0, 75), a child of the controller's object.
class CloseGroundMission : public MISION {
public:
    CloseGroundMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                       std::string mecanismo, std::string comprobador);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    // The cabin's position indicator.
    std::string GetComprobador() const override;

    std::string palanca;
    // The name of the earthing mechanism.
    std::string mecanismo;
    std::string comprobador;
    // Never read or written.
    bool estado = false;
};

}  // namespace maniobra
