/*
 * Fixes the opening move and its offset for an earthing; LeverMission does the check. Part()
 * returns mecanismo, which is initialised after the base, so the base constructor must not ask for
 * it.
 */
#include "src/maneuver_desktop/missions/OpenGroundMission.h"

#include <utility>

namespace maniobra {

OpenGroundMission::OpenGroundMission(engine::Log& log, int idMision, std::string descripcion,
                                     std::string palanca, std::string mecanismo, std::string comprobador)
    : LeverMission(log, idMision, std::move(descripcion), std::move(palanca), std::move(comprobador),
                   placement::LeverMove::Opening, {0.0f, 0.0f, 0.1f}),
      mecanismo(std::move(mecanismo)) {}

}  // namespace maniobra
