#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A horizontal bar of the interface that shows `value` between `minValue` and `maxValue`, placed by its
// UiElement fields. The window draws the `fill` image (if set) over the left part of the slider's own
// rectangle, (value - minValue) / (maxValue - minValue) of its width, clamped to [0, 1] (none when the
// range is empty), in the fill image's colour; the fill image's own placement is not used. The fields are
// plain: nothing clamps `value` when it is written.
//
// Moved by the trainee (SetValue, from InterfacePointer's mouse drag or RayPress's ray), it raises
// `onValueChanged` with the new value on every change. On the screen (the default) it is dragged by its
// rectangle; in the scene (`inWorld`) by the ray's hit point along its object's x axis, the object's
// local -0.5 to 0.5 running from `minValue` to `maxValue`. In the scene the window draws nothing of it:
// its look is its object's, and `fillPart` (a child of its object, its look a unit box) is stretched every
// frame over the filled fraction of that length, from local x -0.5; `handlePart` (a child too) stands at
// the filled end.
class Slider : public UiElement {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Ref<Image> fill;
    Ref<SceneObject> fillPart;
    Ref<SceneObject> handlePart;
    bool interactable = true;
    bool inWorld = false;
    Event<float> onValueChanged;

    void OnFrame() override;

    bool Usable() const { return interactable && ActiveAndEnabled(); }
    // Sets the value and, if it changed, raises onValueChanged with it.
    void SetValue(float newValue) {
        if (newValue == value) return;
        value = newValue;
        onValueChanged.Raise(*this, value);
    }
    // The value at `fraction` (clamped to [0, 1]) of the range.
    float ValueAt(float fraction) const {
        const float f = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
        return minValue + f * (maxValue - minValue);
    }

    // The filled fraction that the window draws, in [0, 1].
    float FilledFraction() const {
        const float range = maxValue - minValue;
        if (range <= 0.0f) return 0.0f;
        const float f = (value - minValue) / range;
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    }
};

}  // namespace engine
