#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A horizontal bar of the interface that shows `value` between `minValue` and `maxValue`, placed by its
// UiElement fields. The window draws the `fill` image (if set) over the left part of the slider's own
// rectangle, (value - minValue) / (maxValue - minValue) of its width, clamped to [0, 1] (none when the
// range is empty), in the fill image's colour; the fill image's own placement is not used. The fields are
// plain: nothing clamps `value` when it is written.
class Slider : public UiElement {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    Ref<Image> fill;

    // The filled fraction that the window draws, in [0, 1].
    float FilledFraction() const {
        const float range = maxValue - minValue;
        if (range <= 0.0f) return 0.0f;
        const float f = (value - minValue) / range;
        return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    }
};

}  // namespace engine
