#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class RigidBody;
struct PhysicsVolume;

// A rigid body as the physics world holds it: one library body whose compound shape is made of its
// object's solid volumes. The world calls, each step: UpdateShape, Configure, TakeCodeChanges, then after
// the integration GiveResult.
struct PhysicsBody {
    // User index of a body's collision object (a volume's objects keep the default, -1).
    static constexpr int kUserIndex = 1;

    explicit PhysicsBody(RigidBody& body) : body(&body) {}
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // Drops the compound, so that the next step builds it again from its solids.
    void ResetShape(btDiscreteDynamicsWorld& dynamics);
    // Builds the compound from the solids when they changed; otherwise their offsets follow the object's
    // scale.
    void UpdateShape(const std::vector<PhysicsVolume*>& taking);
    // Mass, kind and gravity from the component; joins the world again when kind or mass changed.
    void Configure(btDiscreteDynamicsWorld& dynamics, const Vec3& gravity);
    // What code did since the last step: a move target, a pose, a velocity.
    void TakeCodeChanges();
    // After the integration: the pose to the object (a body at rest leaves it alone), the velocity to the
    // component.
    void GiveResult();

    RigidBody* body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<btCollisionShape*> parts;
    std::unique_ptr<btRigidBody> rigid;
    // The object's solid volumes that make up the compound.
    std::vector<PhysicsVolume*> solids;
    // This step's taking-part solid volumes, gathered by the membership pass.
    std::vector<PhysicsVolume*> nextSolids;
    bool inWorld = false;
    bool kinematic = false;
    float mass = 0.0f;
    Vec3 writtenPosition{0.0f};
    Quat writtenRotation = Identity();
};

}  // namespace engine
