#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace maniobra {

// Marker of an operable machine part; no behaviour, nothing reads it.
class InteractableMachine : public engine::Component {
public:
    engine::Vec3 grabRotation{0.0f};
};

}  // namespace maniobra
