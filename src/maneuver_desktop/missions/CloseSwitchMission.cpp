/*
 * Configures the shared lever check for closing a disconnector, supplying the closing move and an
 * offset along z.
 */
#include "src/maneuver_desktop/missions/CloseSwitchMission.h"

#include <utility>

namespace maniobra {

// With a placement point at z 1.0, the offset puts the lever at z 1.3.
CloseSwitchMission::CloseSwitchMission(engine::Log& log, int idMision, std::string descripcion,
                                       std::string palanca, std::string seccionador, std::string comprobador)
    : LeverMission(log, idMision, std::move(descripcion), std::move(palanca), std::move(comprobador),
                   placement::LeverMove::Closing, {0.0f, 0.0f, 0.3f}),
      seccionador(std::move(seccionador)) {}

}  // namespace maniobra
