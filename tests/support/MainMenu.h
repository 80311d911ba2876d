#pragma once
// The main menu of a scene that starts on it, pressed as the trainee presses it: through a button's own
// click, so that every operation the scene bound to it runs, in order.
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace testing_support {

// Clicks the scene's button named `name`; false if there is none that can be used now.
inline bool Press(engine::Scene& scene, std::string_view name) {
    const engine::Ref<engine::SceneObject> object = scene.Find(name);
    if (!object) return false;
    const engine::Ref<engine::Button> button = object->GetComponent<engine::Button>();
    return button && button->Click();
}

// "Jugar": from the main menu into the exercise behind it.
inline bool Play(engine::Scene& scene) { return Press(scene, "BotonJugar"); }

}  // namespace testing_support
