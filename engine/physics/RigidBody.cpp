/*
 * Setters here only store what code asks for: a new velocity or target position is kept with a
 * flag raised beside it, while creation and destruction enter and leave the engine's physics.
 */
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

void RigidBody::SetKinematic(bool value) { kinematic = value; }

Vec3 RigidBody::Velocity() const { return velocity; }

void RigidBody::SetVelocity(const Vec3& value) {
    velocity = value;
    velocityDirty = true;
}

void RigidBody::MovePosition(const Vec3& position) {
    moveTarget = position;
    hasMoveTarget = true;
}

void RigidBody::OnCreate() { Physics(GetEngine()).Add(*this); }

void RigidBody::OnDestroy() { Physics(GetEngine()).Remove(*this); }

}  // namespace engine
