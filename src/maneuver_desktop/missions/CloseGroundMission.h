#pragma once
#include <string>

#include "src/maneuver_desktop/missions/LeverMission.h"

namespace maniobra {

// Closing an earthing with the lever (phase 0 steps 3 and 7, phase 1 step 3): the lever at the placement
// point.
class CloseGroundMission : public LeverMission {
public:
    CloseGroundMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                       std::string mecanismo, std::string comprobador);

    // The name of the earthing mechanism.
    std::string mecanismo;
    // Never read or written.
    bool estado = false;

private:
    const std::string& Part() const override { return mecanismo; }
};

}  // namespace maniobra
