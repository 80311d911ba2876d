/*
 * Supplies LeverMission with the opening move and a 0.2 offset, twice that of OpenGroundMission.
 * The inherited check reads seccionador through Part() to match the target.
 */
#include "src/maneuver_desktop/missions/OpenSwitchMission.h"

#include <utility>

namespace maniobra {

OpenSwitchMission::OpenSwitchMission(engine::Log& log, int idMision, std::string descripcion,
                                     std::string palanca, std::string seccionador, std::string comprobador)
    : LeverMission(log, idMision, std::move(descripcion), std::move(palanca), std::move(comprobador),
                   placement::LeverMove::Opening, {0.0f, 0.0f, 0.2f}),
      seccionador(std::move(seccionador)) {}

}  // namespace maniobra
