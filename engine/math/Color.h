/*
 * A plain color value with a few named constants; a default one is opaque white.
 */
#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    // Compares the channels exactly, with no tolerance, so a computed color can differ from a
    // constant it nearly equals.
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
