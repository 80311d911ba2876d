#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Removing an earthing with the lever (phase 2 steps 1 and 5). Logs "Palanca y seccionador" on every check;
// on a match (target named `mecanismo`, tool named `palanca`) logs "Transform" and places the lever at the
// target's placement point + (0, 0, 0.1) with world rotation (0, 0, -45), a child of the controller's
// object.
class OpenGroundMission : public MISION {
public:
    OpenGroundMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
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
