#pragma once
#include <string>

#include "src/maneuver_desktop/missions/LeverMission.h"

namespace maniobra {

// Opening a disconnector with the lever (phase 0 steps 2, 6 and 8, phase 1 step 2): the lever 0.2 along world
// z from the placement point.
class OpenSwitchMission : public LeverMission {
public:
    OpenSwitchMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                      std::string seccionador, std::string comprobador);

    // The name of the disconnector.
    std::string seccionador;

private:
    const std::string& Part() const override { return seccionador; }
};

}  // namespace maniobra
