#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/RayHit.h"

namespace engine {

class ContactVolume;
class RigidBody;

// The physics of one scene, on Bullet. Volumes and bodies register themselves on creation.
//
// Step: dynamic bodies integrate over dt (none at dt = 0), their poses go to their objects; then the
// volumes whose objects moved since they were last posed (code, parents or the integration) are posed
// again from their objects' world transforms, and contacts are found from those poses. Compared with the
// previous step's contacts this gives:
//   overlap begin / end  for pairs in which at least one volume is a trigger;
//   collision begin      for solid pairs in which at least one object has a rigid body.
class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void Add(ContactVolume& volume);
    void Remove(ContactVolume& volume);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    Vec3 Gravity() const { return gravity; }
    void SetGravity(const Vec3& value);

    // Appends the contact events of this step to `events`.
    void Step(float dt, std::vector<ContactEvent>& events);

    // First volume hit by the ray (triggers included unless they opt out), within maxDistance.
    std::optional<RayHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = 1e6f) const;

    // First solid volume that `volume` (a convex shape, as it is posed now) would touch if it moved by
    // `motion` without turning; `distance` is how far it gets along the motion. Passed through: triggers,
    // volumes of its own object, volumes whose contacts with it are ignored, and surfaces that the motion
    // leaves or runs along (facing away from it). Used by CharacterController.
    std::optional<RayHit> Sweep(const ContactVolume& volume, const Vec3& motion) const;

    // From now on `a` and `b` make no contacts with each other for the rest of their lives: no overlap or
    // collision events, no pushing between their bodies, no stop in a Sweep. A contact they have now
    // ends without an exit event. Rays are not affected.
    void IgnoreContacts(const ContactVolume& a, const ContactVolume& b);
    bool ContactsIgnored(const ContactVolume& a, const ContactVolume& b) const;

    // Volumes whose current pairs are overlapping (for tests and tools).
    bool Overlapping(const ContactVolume& a, const ContactVolume& b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
