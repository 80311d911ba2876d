/*
 * Polls the controller's phase each frame, so the counter follows a phase change without being
 * told of it.
 */
#include "src/maneuver_desktop/CounterBesideBar.h"

#include "src/maneuver_desktop/DetectarClic.h"

namespace maniobra {

void CounterBesideBar::OnFrame() {
    const int phase = controller->currentPhase;
    if (phase < 0 || phase >= static_cast<int>(bars.size())) return;
    counter->anchor = {anchorX, bars[static_cast<std::size_t>(phase)]->anchor.y};
}

}  // namespace maniobra
