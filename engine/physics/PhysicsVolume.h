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
// in the contact world and (a solid without a body) in the dynamics world. In a large scene the posing of
// the moved volumes fetches each record from memory: what it reads of the record lies at its start, and of
// each collision object only the lines it touches are fetched.
struct PhysicsVolume {
    // A collision object that knows where the fields a pose touches lie.
    struct PosedObject : btCollisionObject {
        // Asks for the lines of what a pose reads and writes: the transform and its revision, the broadphase
        // handle, the flags, the kind and the activation state.
        void Prefetch() const {
            __builtin_prefetch(&m_worldTransform);
            __builtin_prefetch(reinterpret_cast<const char*>(&m_worldTransform + 1) - 1);
            __builtin_prefetch(&m_broadphaseHandle);
            __builtin_prefetch(&m_collisionFlags);
            __builtin_prefetch(&m_activationState1);
            __builtin_prefetch(&m_internalType);
            __builtin_prefetch(&m_updateRevision);
        }
        // Asks for the line of the activation state, to be written.
        void PrefetchActivation() const { __builtin_prefetch(&m_activationState1, 1); }
    };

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
    // The shape's bounds posed at `t`, as the shape computes them: a sphere's and a box's from the numbers
    // kept with the scale, without a visit to the shape; other kinds' by the shape.
    void Bounds(const btTransform& t, btVector3& low, btVector3& high) const;

    ContactVolume* volume;
    std::unique_ptr<btCollisionShape> shape;
    Vec3 scale{1.0f};
    bool inContact = false;
    bool inStatic = false;
    bool awake = false;  // re-posed or joined since the last contact detection
    // How Bounds finds them: the library's shape type, of a sphere, a box or another kind.
    enum class Bounding : std::uint8_t { Sphere, Box, Shape } bounding = Bounding::Shape;
    int group = 0;        // filter group in the contact world
    std::uint64_t order;  // registration order, which sorts pairs
    // A box's half extents without its margin; the margin, or a sphere's radius (both scaled).
    Vec3 halfExtents{0.0f};
    float margin = 0.0f;
    std::size_t slot;  // index in the world's registration list
    // The body of the volume's object, while it has one.
    PhysicsBody* body = nullptr;
    PosedObject contactObject;  // in the contact world
    PosedObject staticObject;   // in the dynamics world, for solids without a body

private:
    // Takes the numbers of Bounds from the shape, as it is now scaled.
    void KeepBounds();
};

}  // namespace engine
