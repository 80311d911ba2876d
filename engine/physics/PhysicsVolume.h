#pragma once
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/Math.h"

namespace engine {

class Component;
class ContactVolume;
struct PhysicsBody;

// Whether a volume or a body takes part: alive, enabled, its object active and not being destroyed.
bool TakesPart(const Component& component);

// A contact volume as the physics world holds it: its shape, and the collision objects that stand for it
// in the contact world and (a solid without a body) in the dynamics world.
struct PhysicsVolume {
    PhysicsVolume(ContactVolume& volume, std::uint64_t order, std::size_t slot,
                  std::unique_ptr<btCollisionShape> shape);
    PhysicsVolume(const PhysicsVolume&) = delete;
    PhysicsVolume& operator=(const PhysicsVolume&) = delete;

    // Where the volume stands: its object's world pose, plus `center` scaled by the object.
    btTransform Pose() const;
    // The shape follows its object's scale (a sphere the largest axis).
    void UpdateScale();
    // Poses the collision objects about to join the contact world, the dynamics world or both (while out
    // of a world one is not kept posed).
    void PoseForJoin(bool contact, bool statics);

    ContactVolume* volume;
    std::uint64_t order;  // registration order, which sorts pairs
    std::size_t slot;     // index in the world's registration list
    std::unique_ptr<btCollisionShape> shape;
    Vec3 scale{1.0f};
    btCollisionObject contactObject;  // in the contact world
    btCollisionObject staticObject;   // in the dynamics world, for solids without a body
    // The body of the volume's object, while it has one.
    PhysicsBody* body = nullptr;
    bool inContact = false;
    bool inStatic = false;
    int group = 0;       // filter group in the contact world
    bool awake = false;  // re-posed or joined since the last contact detection
};

}  // namespace engine
