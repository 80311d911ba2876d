/*
 * Replaces the prompt label's text; the label has to be assigned before the call.
 */
#include "src/maneuver_desktop/PlayerUI.h"

namespace maniobra {

void PlayerUI::UpdateText(const std::string& promptMessage) { promptText->text = promptMessage; }

}  // namespace maniobra
