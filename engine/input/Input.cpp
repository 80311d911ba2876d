/*
 * Implements the lookups by name and the rules that tell a new press from a held one. The lookups
 * use find, so reading an unset name adds no entry to the maps. Presses set a held state, which
 * lasts until release, and a per-frame one, which EndFrame clears.
 */
#include "engine/input/Input.h"

namespace engine {

float Input::Axis(std::string_view name) const {
    auto it = axes.find(std::string(name));
    return it == axes.end() ? 0.0f : it->second;
}

float Input::ActionValue(std::string_view action) const {
    auto it = actions.find(std::string(action));
    return it == actions.end() ? 0.0f : it->second;
}

std::optional<TrackedPose> Input::DevicePose(std::string_view device) const {
    auto it = devices.find(std::string(device));
    if (it == devices.end()) return std::nullopt;
    return it->second;
}

void Input::PressKey(Key key) {
    // insert reports false for a key already held, so repeated presses without a release do not
    // count as new ones.
    if (held.insert(key).second) down.insert(key);
}

void Input::PressMouseButton(MouseButton button) {
    if (Has(buttonsHeld, button)) return;
    buttonsHeld |= Bit(button);
    buttonsDown |= Bit(button);
}

void Input::ReleaseMouseButton(MouseButton button) {
    if (!Has(buttonsHeld, button)) return;
    buttonsHeld &= ~Bit(button);
    buttonsUp |= Bit(button);
}

}  // namespace engine
