/*
 * Turns an object toward a rotation over several frames as a coroutine. The start is not stored:
 * each pass eases from the rotation the object has now, so other turns made meanwhile are taken
 * in.
 */
#include "src/maneuver_vr/EasedRotation.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

engine::Routine EasedRotation(engine::Ref<engine::SceneObject> item, engine::Quat rotation,
                              RotationWrite mode) {
    float elapsedTime = 0.0f;
    const float rotationDuration = kEasedRotationSeconds;
    while (elapsedTime < rotationDuration) {
        engine::SceneObject& object = item.Get();
        const engine::Quat eased = engine::Slerp(object.Rotation(), rotation, elapsedTime / rotationDuration);
        if (mode == RotationWrite::Local) {
            object.SetLocalRotation(eased);
        } else {
            object.SetRotation(eased);
        }
        elapsedTime += object.GetScene().GetEngine().FrameTime();
        co_await engine::NextFrame{};
    }
    // The loop's last fraction is still below 1, so easing alone would stop short of the exact
    // rotation.
    item->SetRotation(rotation);
}

}  // namespace maniobra
