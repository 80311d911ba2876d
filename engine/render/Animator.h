#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Drives the animation of its object's model through named parameters; the model's animation (drawn by
// the window) blends by them. A parameter never set reads 0.
class Animator : public Component {
public:
    void SetFloat(std::string_view parameter, float value) { floats[Slot(parameter)].second = value; }
    float GetFloat(std::string_view parameter) const {
        for (const auto& [name, value] : floats)
            if (name == parameter) return value;
        return 0.0f;
    }

    // A parameter's place, kept for the animator's life (made, reading 0, on first use): for callers
    // that set or read it every frame (the network) without looking the name up.
    std::size_t Slot(std::string_view parameter) {
        for (std::size_t i = 0; i < floats.size(); ++i)
            if (floats[i].first == parameter) return i;
        floats.emplace_back(std::string(parameter), 0.0f);
        return floats.size() - 1;
    }
    float FloatAt(std::size_t slot) const { return floats[slot].second; }
    void SetFloatAt(std::size_t slot, float value) { floats[slot].second = value; }

private:
    std::vector<std::pair<std::string, float>> floats;
};

}  // namespace engine
