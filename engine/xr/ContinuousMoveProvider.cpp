#include "engine/xr/ContinuousMoveProvider.h"

#include "engine/core/Engine.h"

namespace engine {

void ContinuousMoveProvider::OnRigUpdate() {
    const Input& input = GetEngine().GetInput();
    Vec2 stick{moveX.ReadValue(input), moveY.ReadValue(input)};
    const float push = glm::length(stick);
    if (push == 0.0f) return;
    if (push > 1.0f) stick /= push;
    Vec3 forward = head->Forward();
    forward.y = 0.0f;
    // Looking straight up or down gives no heading.
    if (glm::dot(forward, forward) < 1e-8f) return;
    forward = glm::normalize(forward);
    const Vec3 right = glm::cross(kUp, forward);
    const Vec3 step = (right * stick.x + forward * stick.y) * (moveSpeed * GetEngine().FrameTime());
    Object().SetPosition(Object().Position() + step);
}

}  // namespace engine
