/*
 * Saves the panel's children at the start and, on request, paints their lights from the one
 * voltage flag.
 */
#include "src/maneuver_desktop/LightTensionController.h"

#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace maniobra {

void LightTensionController::OnStart() {
    luces.assign(Object().Children().begin(), Object().Children().end());
}

void LightTensionController::CheckVoltageLEDs() {
    const bool present = voltage;
    // The count is live but the list is not: a child added after the start would make at() throw.
    for (int i = 0; i < Object().ChildCount(); ++i) {
        auto light = luces.at(static_cast<std::size_t>(i))->GetComponent<engine::Light>();
        if (light) light->color = present ? engine::Color::Green() : engine::Color::Red();
    }
}

}  // namespace maniobra
