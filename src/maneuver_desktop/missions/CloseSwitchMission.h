#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Closing a disconnector with the lever (phase 2 steps 0, 2 and 6). Logs "Mision Mecanismo comprobante true"
// on every check; on a match (target named `seccionador`, tool named `palanca`) logs "Transform" and places
// the lever at the target's placement point + (0, 0, 0.3) with world rotation (0, 0, 75), a child of the
// controller's object.
class CloseSwitchMission : public MISION {
public:
    CloseSwitchMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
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
