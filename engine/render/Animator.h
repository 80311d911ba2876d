#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

// Drives the animation of its object's model through named parameters; the model's animation (drawn by
// the window) blends by them. A parameter never set reads 0.
class Animator : public Component {
public:
    void SetFloat(std::string_view parameter, float value) {
        floats.insert_or_assign(std::string(parameter), value);
    }
    float GetFloat(std::string_view parameter) const {
        auto it = floats.find(parameter);
        return it == floats.end() ? 0.0f : it->second;
    }

    // Every parameter set so far, by name (the network sends them).
    const std::map<std::string, float, std::less<>>& Floats() const { return floats; }

private:
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
