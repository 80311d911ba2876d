#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// An outline drawn around every mesh (Renderer) of its object, plain data for the window: drawn while the
// component is enabled (Component::SetEnabled) and its object active, `width` pixels wide in `color`.
// It can be added to an object at run time.
class Outline : public Component {
public:
    Color color = Color::White();
    float width = 2.0f;
};

}  // namespace engine
