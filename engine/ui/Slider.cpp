#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::OnFrame() {
    if (!inWorld) return;
    if (SceneObject* handle = handlePart.TryGet()) {
        const Vec3 at{-0.5f + FilledFraction(), handle->LocalPosition().y, handle->LocalPosition().z};
        if (at != handle->LocalPosition()) handle->SetLocalPosition(at);
    }
    SceneObject* part = fillPart.TryGet();
    if (!part) return;
    // Never quite flat: a zero scale leaves no frame to draw the box in.
    const float filled = std::max(FilledFraction(), 1e-3f);
    const Vec3 scale{filled, part->LocalScale().y, part->LocalScale().z};
    const Vec3 position{-0.5f + 0.5f * filled, part->LocalPosition().y, part->LocalPosition().z};
    // Only on a change, so that a still slider is not a moved object.
    if (scale != part->LocalScale()) part->SetLocalScale(scale);
    if (position != part->LocalPosition()) part->SetLocalPosition(position);
}

}  // namespace engine
