#pragma once
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/xr/RayInteractor.h"

namespace engine {

class UiElement;

// A hand's use of the interface in the scene: its ray (`ray`) and its trigger (`trigger`, pressed at
// `threshold` and above). When the trigger is pressed, the button or slider in the scene (`inWorld`)
// whose object the ray hits is taken; a button taken is clicked when the trigger is let go while the ray
// is still on it; a slider taken follows the ray's hit point along it while the trigger is held.
class RayPress : public Component {
public:
    Ref<RayInteractor> ray;
    InputAction trigger;
    float threshold = 0.5f;

    void OnFrame() override;

private:
    // The usable element in the scene on the object the ray hits now, or null.
    UiElement* Pointed(Vec3* point) const;

    Ref<UiElement> taken;
    bool pressed = false;
};

}  // namespace engine
