#pragma once
#include "engine/input/InputAction.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/RayInteractor.h"

namespace engine {

class UiElement;

// A hand's use of the interface in the scene: its ray (`ray`) and its trigger (`trigger`, pressed at
// `threshold` and above). The ray takes the usable button or slider in the scene (`inWorld`) on the object
// that its first hit belongs to, or on one of that object's parents (a slider's handle). When the trigger
// is pressed, the element pointed at is taken; a button taken is clicked when the trigger is let go while
// the ray is still on it; a slider taken follows the ray's hit point along its x axis while the trigger is
// held and the ray is on it.
//
// While the ray points at such an element, the element is lit (RayHighlight) and the
// `line` object (a child of the hand, unscaled, its look a box of unit length along z) is stretched from
// the hand to the point the ray meets; otherwise the line is hidden.
class RayPress : public Component {
public:
    Ref<RayInteractor> ray;
    InputAction trigger;
    float threshold = 0.5f;
    Ref<SceneObject> line;

    void OnFrame() override;
    void OnDestroy() override;

    // The element this ray pointed at or dragged in its last frame, or null.
    UiElement* Pointing() const { return pointing.TryGet(); }

private:
    struct Aim {
        UiElement* element = nullptr;
        Vec3 point{0.0f};
    };
    // The usable element in the scene that the ray meets now, and where.
    Aim Pointed() const;
    void ShowLine(const Aim& aim);
    void PointAt(UiElement* element);

    Ref<UiElement> taken;
    Ref<UiElement> pointing;
    bool pressed = false;
};

}  // namespace engine
