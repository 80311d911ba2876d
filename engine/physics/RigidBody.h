#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Makes its object a body of the physics world. Dynamic bodies move under gravity and collide with solid
// volumes, and the physics step writes their pose to the object; kinematic bodies follow the object's
// transform and are moved only by code. The body's shape is its object's solid volumes.
class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool useGravity = true;

    bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);

    // Linear velocity, scene units per second.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Moves the body to a world position in the next physics step (kinematic or dynamic).
    void MovePosition(const Vec3& position);

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend struct PhysicsBody;
    bool kinematic = false;
    Vec3 velocity{0.0f};
    bool velocityDirty = false;
    bool hasMoveTarget = false;
    Vec3 moveTarget{0.0f};
};

}  // namespace engine
