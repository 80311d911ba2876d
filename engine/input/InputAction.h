#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/core/MissingReference.h"

namespace engine {

// A reference to a bound action of the controllers (pinch, grip, thumbstick axis), read as a float. `name`
// is the binding that the program feeds with Input::SetActionValue. An action with no binding is a
// configuration error of the scene, like an empty reference.
struct InputAction {
    std::string name;

    // The action's value in this frame; raises MissingReference when no binding is set.
    float ReadValue(const Input& input) const {
        if (name.empty()) throw MissingReference("input action without a binding");
        return input.ActionValue(name);
    }
};

}  // namespace engine
