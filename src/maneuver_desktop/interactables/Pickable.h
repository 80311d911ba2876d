#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace maniobra {

// Marker of an object that can be picked up; no behaviour, nothing reads it.
class Pickable : public engine::Component {
public:
    engine::Vec3 grabRotation{0.0f};
};

}  // namespace maniobra
