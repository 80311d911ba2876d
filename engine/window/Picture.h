#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA8 picture, rows from the top. Screenshots and test checks read it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Pixel at column x, row y counted from the top; channels in [0, 1].
    Color At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
};

}  // namespace engine
