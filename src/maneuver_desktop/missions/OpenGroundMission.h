#pragma once
#include <string>

#include "src/maneuver_desktop/missions/LeverMission.h"

namespace maniobra {

// Removing an earthing with the lever (phase 2 steps 1 and 5): the lever 0.1 along world z from the placement
// point.
class OpenGroundMission : public LeverMission {
public:
    OpenGroundMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                      std::string mecanismo, std::string comprobador);

    // The name of the earthing mechanism.
    std::string mecanismo;
    // Never read or written.
    bool estado = false;

private:
    const std::string& Part() const override { return mecanismo; }
};

}  // namespace maniobra
