#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightKind { Directional, Point };

// A light at its object's pose (directional lights shine along the object's forward).
class Light : public Component {
public:
    Light() = default;
    Light(LightKind kind, Color color, float intensity = 1.0f, float range = 10.0f)
        : kind(kind), color(color), intensity(intensity), range(range) {}

    LightKind kind = LightKind::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    // Reach of a point light, scene units.
    float range = 10.0f;
};

}  // namespace engine
