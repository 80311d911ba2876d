/*
 * Turns the grab action into picking up, carrying and letting go of one object at a time. The
 * overlap events keep a list of touched volumes, which Grab prunes and searches; Follow then
 * re-poses the object from the offsets Grab stored, until Release undoes the hold. The object's
 * holder reference is what keeps a second hand from taking it.
 */
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/xr/GrabInteractor.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void GrabInteractor::OnOverlapBegin(ContactVolume& other) {
    if (std::find(touched.begin(), touched.end(), &other) == touched.end()) touched.emplace_back(other);
}

void GrabInteractor::OnOverlapEnd(ContactVolume& other) {
    std::erase_if(touched, [&](const Ref<ContactVolume>& v) { return v.Raw() == &other; });
}

void GrabInteractor::OnRigUpdate() {
    const bool pressed = grabAction.ReadValue(GetEngine().GetInput()) >= grabThreshold;
    // Only the rising frame grabs: at a threshold of 0.5, readings of 0.2, 0.7, 0.8 try once, at
    // 0.7. A press that finds nothing has to be let go before the next try.
    const bool risen = pressed && !wasPressed;
    wasPressed = pressed;
    if (held && !pressed) {
        Release();
    } else if (!held && risen) {
        Grab();
    }
    if (held) Follow();
}

// Switched-off volumes end their overlaps without exit events: ask the physics what still touches.
bool GrabInteractor::Touching(const ContactVolume& other) const {
    const PhysicsWorld& physics = Physics(GetEngine());
    for (const ContactVolume* mine : Object().GetComponents<ContactVolume>()) {
        if (physics.Overlapping(*mine, other)) return true;
    }
    return false;
}

void GrabInteractor::Grab() {
    std::erase_if(touched, [this](const Ref<ContactVolume>& v) { return !v.Live() || !Touching(*v.Raw()); });
    Grabbable* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Ref<ContactVolume>& volume : touched) {
        Grabbable* candidate = volume->Object().GetComponent<Grabbable>().TryGet();
        if (!candidate || !candidate->Enabled() || candidate->IsHeld()) continue;
        const float distance = glm::distance(candidate->Object().Position(), Object().Position());
        // Distance runs between object origins, not volume surfaces. An object touched through
        // several volumes is simply measured again, and on a tie the first one found stays.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    if (!nearest) return;
    RigidBody& body = nearest->Object().GetComponent<RigidBody>().Get();
    const SceneObject& hand = Object();
    const SceneObject& item = nearest->Object();
    // The pose is stored in the hand's frame. With an unturned hand and the item 0.2 ahead along
    // +z, heldOffset is (0, 0, 0.2); once the hand turns 90 degrees about +y, Follow puts the item
    // 0.2 along +x from it.
    const Quat toHand = glm::inverse(hand.Rotation());
    heldOffset = toHand * (item.Position() - hand.Position());
    heldTurn = toHand * item.Rotation();
    heldGravity = body.useGravity;
    body.useGravity = false;
    body.SetVelocity(Vec3(0.0f));
    held = *nearest;
    nearest->holder = *this;
}

void GrabInteractor::Follow() {
    SceneObject& item = held->Object();
    RigidBody& body = item.GetComponent<RigidBody>().Get();
    if (body.IsKinematic()) return;
    const SceneObject& hand = Object();
    item.SetPosition(hand.Position() + hand.Rotation() * heldOffset);
    item.SetRotation(hand.Rotation() * heldTurn);
    body.SetVelocity(Vec3(0.0f));
}

void GrabInteractor::Release() {
    Grabbable& item = held.Get();
    // Both links are cleared before the bound operations run, so these already find the item free.
    held = {};
    item.holder = {};
    if (auto body = item.Object().GetComponent<RigidBody>()) body->useGravity = heldGravity;
    item.Released();
}

}  // namespace engine
