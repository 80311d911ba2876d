/*
 * Converts between screen pixels and world space for a perspective camera at its object's position
 * and rotation, and picks the scene's main camera. Both conversions pass through a -1 to 1 screen
 * range, scaled by the tangent of half the vertical angle and, for x, the aspect ratio.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {

Ray Camera::ScreenPointToRay(const Vec2& pixel, const Vec2& screenSize) const {
    const float w = screenSize.x > 0.0f ? screenSize.x : 1.0f;
    const float h = screenSize.y > 0.0f ? screenSize.y : 1.0f;
    const float ndcX = 2.0f * pixel.x / w - 1.0f;
    const float ndcY = 2.0f * pixel.y / h - 1.0f;
    const float tanHalf = std::tan(fieldOfView * 0.5f * kPi / 180.0f);
    // At 90 degrees on a 1600 by 800 screen, pixel (1600, 400) gives (1, 0) and so the local
    // direction (2, 0, 1).
    const Vec3 local(ndcX * tanHalf * (w / h), ndcY * tanHalf, 1.0f);
    const SceneObject& o = Object();
    return {o.Position(), glm::normalize(o.Rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
    const float w = screenSize.x > 0.0f ? screenSize.x : 1.0f;
    const float h = screenSize.y > 0.0f ? screenSize.y : 1.0f;
    const SceneObject& o = Object();
    const Vec3 local = glm::inverse(o.Rotation()) * (world - o.Position());
    const float tanHalf = std::tan(fieldOfView * 0.5f * kPi / 180.0f);
    // Keeps the divisions finite for a point in the camera's own plane. Behind the camera x and y
    // come out mirrored, so callers need the sign of the returned z.
    const float depth = std::abs(local.z) > 1e-9f ? local.z : 1e-9f;
    const float ndcX = local.x / (depth * tanHalf * (w / h));
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h, local.z};
}

Ref<Camera> Camera::Main(const Scene& scene) {
    for (Camera* camera : scene.ComponentsOf<Camera>()) {
        if (camera->isMain && camera->ActiveAndEnabled() && !camera->Object().DestroyPending()) {
            return Ref<Camera>(camera);
        }
    }
    return {};
}

}  // namespace engine
