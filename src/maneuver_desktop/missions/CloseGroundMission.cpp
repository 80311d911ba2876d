/*
 * Configures the shared lever check for closing an earthing, supplying the closing move and a zero
 * offset.
 */
#include "src/maneuver_desktop/missions/CloseGroundMission.h"

#include <utility>

namespace maniobra {

// The mechanism's name is stored after the base is built, so Part() can serve it only once
// construction is over.
CloseGroundMission::CloseGroundMission(engine::Log& log, int idMision, std::string descripcion,
                                       std::string palanca, std::string mecanismo, std::string comprobador)
    : LeverMission(log, idMision, std::move(descripcion), std::move(palanca), std::move(comprobador),
                   placement::LeverMove::Closing, {0.0f, 0.0f, 0.0f}),
      mecanismo(std::move(mecanismo)) {}

}  // namespace maniobra
