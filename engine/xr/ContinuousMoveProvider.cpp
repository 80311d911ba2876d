/*
 * Turns the stick's reading into a level step each frame and applies it to the character body or,
 * when there is none, straight to the object's position. OnStart looks up that body once and
 * exempts the volumes it may pass through.
 */
#include "engine/xr/ContinuousMoveProvider.h"

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/xr/Grabbable.h"

namespace engine {

namespace {

// Every volume on `object` and below it.
void CollectVolumes(const SceneObject& object, std::vector<ContactVolume*>& out) {
    for (ContactVolume* volume : object.GetComponents<ContactVolume>())
        out.push_back(volume);
    for (const SceneObject* child : object.Children())
        CollectVolumes(*child, out);
}

}  // namespace

void ContinuousMoveProvider::OnStart() {
    body = Object().GetComponent<CharacterController>();
    if (!body) return;
    std::vector<ContactVolume*> passable;
    CollectVolumes(Object(), passable);
    for (Grabbable* item : GetScene().ComponentsOf<Grabbable>())
        CollectVolumes(item->Object(), passable);
    PhysicsWorld& physics = GetEngine().Physics();
    // The body can turn up among its own object's volumes, so it is left out here.
    for (ContactVolume* volume : passable)
        if (volume != &body.Get()) physics.IgnoreContacts(*body, *volume);
}

void ContinuousMoveProvider::OnRigUpdate() {
    const Input& input = GetEngine().GetInput();
    Vec2 stick{moveX.ReadValue(input), moveY.ReadValue(input)};
    const float push = glm::length(stick);
    if (push == 0.0f) return;
    // A diagonal (1, 1) has length 1.41 and becomes (0.71, 0.71); shorter pushes keep their
    // length, so half a push walks at half speed.
    if (push > 1.0f) stick /= push;
    Vec3 forward = head->Forward();
    forward.y = 0.0f;
    // Looking straight up or down gives no heading.
    if (glm::dot(forward, forward) < 1e-8f) return;
    forward = glm::normalize(forward);
    // Forward along +z gives right along +x; both are level and of unit length.
    const Vec3 right = glm::cross(kUp, forward);
    const Vec3 step = (right * stick.x + forward * stick.y) * (moveSpeed * GetEngine().FrameTime());
    if (body) {
        body->Move(step);
    } else {
        Object().SetPosition(Object().Position() + step);
    }
}

}  // namespace engine
