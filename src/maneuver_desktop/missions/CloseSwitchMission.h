#pragma once
#include <string>

#include "src/maneuver_desktop/missions/LeverMission.h"

namespace maniobra {

// Closing a disconnector with the lever (phase 2 steps 0, 2 and 6): the lever 0.3 along world z from the
// placement point.
class CloseSwitchMission : public LeverMission {
public:
    CloseSwitchMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                       std::string seccionador, std::string comprobador);

    // The name of the disconnector.
    std::string seccionador;

private:
    const std::string& Part() const override { return seccionador; }
};

}  // namespace maniobra
