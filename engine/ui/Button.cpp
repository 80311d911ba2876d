/*
 * Raises a button's click event only while it is usable.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
    if (!Usable()) return false;
    onClick.Raise(*this);
    return true;
}

}  // namespace engine
