/*
 * Turns an object in small per-frame steps: the step function holds the arithmetic and the routine
 * only repeats it until it returns false.
 */
#include "src/common/EasedRotation.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

bool EasedRotationStep(const engine::Ref<engine::SceneObject>& item, const engine::Quat& rotation,
                       RotationWrite mode, float& elapsedTime, float duration) {
    engine::SceneObject& object = item.Get();
    // Tested before the division below, so a zero duration writes the target at once.
    if (!(elapsedTime < duration)) {
        object.SetRotation(rotation);
        return false;
    }
    // Starting from the current rotation makes the turn front-loaded: at 60 frames per second and
    // 10 seconds, about 5 percent of the angle is left after one second.
    const engine::Quat eased = engine::Slerp(object.Rotation(), rotation, elapsedTime / duration);
    if (mode == RotationWrite::Local) {
        object.SetLocalRotation(eased);
    } else {
        object.SetRotation(eased);
    }
    elapsedTime += object.GetScene().GetEngine().FrameTime();
    return true;
}

engine::Routine EasedRotation(engine::Ref<engine::SceneObject> item, engine::Quat rotation,
                              RotationWrite mode, float duration) {
    float elapsedTime = 0.0f;
    while (EasedRotationStep(item, rotation, mode, elapsedTime, duration))
        co_await engine::NextFrame{};
}

}  // namespace maniobra
