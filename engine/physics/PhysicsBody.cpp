/*
 * Keeps one Bullet body in step with its component and scene object, in both directions.
 * UpdateShape has to come first, since Configure builds the body and its inertia from the
 * compound; TakeCodeChanges then needs the body that Configure made. The pose last exchanged is
 * remembered, so a different object pose at the next step means that it was changed outside this
 * exchange.
 */
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// The body leaves the world before its compound is freed, and is itself kept. Clearing inWorld
// makes the next Configure join it again, with inertia worked out from the new compound.
void PhysicsBody::ResetShape(btDiscreteDynamicsWorld& dynamics) {
    parts.clear();
    solids.clear();
    if (inWorld) dynamics.removeRigidBody(rigid.get());
    inWorld = false;
    compound.reset();
    if (rigid) rigid->setCollisionShape(nullptr);
}

void PhysicsBody::UpdateShape(const std::vector<PhysicsVolume*>& taking) {
    solids = taking;
    std::vector<btCollisionShape*> next;
    for (PhysicsVolume* v : solids)
        next.push_back(v->shape.get());
    // The same shapes in the same order need no rebuild. Two empty lists match as well, so a
    // compound with only the core is kept.
    if (compound && next == parts) {
        // Offsets follow the object's scale.
        // (Without solids the compound holds only the core, which has no offset.)
        for (std::size_t i = 0; i < solids.size(); ++i) {
            const PhysicsVolume* v = solids[i];
            btTransform t(btQuaternion::getIdentity(), ToBt(v->volume->center * v->scale));
            compound->updateChildTransform(static_cast<int>(i), t, false);
        }
        // The child updates above pass false to put off the bounds, which are worked out once
        // here.
        compound->recalculateLocalAabb();
        return;
    }
    parts = next;
    compound = std::make_unique<btCompoundShape>();
    for (PhysicsVolume* v : solids) {
        // The compound carries no scale of its own, so the offset is scaled here: a centre 0.9 up
        // on an object scaled by 2 sits 1.8 up.
        btTransform t(btQuaternion::getIdentity(), ToBt(v->volume->center * v->scale));
        compound->addChildShape(t, v->shape.get());
    }
    if (solids.empty()) {
        // A body without solid volumes still falls; give it a small core so it can rest.
        static btSphereShape core(0.05f);
        // One static sphere can serve several bodies because a compound does not own its children.
        compound->addChildShape(btTransform::getIdentity(), &core);
    }
    // Assigning the new compound freed the old one, which an existing body still points to until
    // this call.
    if (rigid) rigid->setCollisionShape(compound.get());
}

void PhysicsBody::Configure(btDiscreteDynamicsWorld& dynamics, const Vec3& gravity) {
    RigidBody& rb = *body;
    const bool nowKinematic = rb.IsKinematic();
    // Bullet takes mass 0 to mean a body that forces do not move, so a dynamic body gets at least
    // 0.001 even when the component says 0.
    const float nowMass = nowKinematic ? 0.0f : std::max(rb.mass, 1e-3f);
    if (!rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(nowMass, nullptr, compound.get());
        rigid = std::make_unique<btRigidBody>(info);
        rigid->setActivationState(DISABLE_DEACTIVATION);
        rigid->setUserPointer(this);
        rigid->setUserIndex(kUserIndex);
        rigid->setFriction(0.6f);
    }
    if (nowKinematic != kinematic || nowMass != mass || !inWorld) {
        // addRigidBody sorts a body by its flags at the time of joining, so a change of kind or
        // mass is made while the body is out of the world.
        if (inWorld) dynamics.removeRigidBody(rigid.get());
        btVector3 inertia(0, 0, 0);
        if (!nowKinematic) compound->calculateLocalInertia(nowMass, inertia);
        rigid->setMassProps(nowMass, inertia);
        // Read after setMassProps, which itself sets or clears the static flag according to the
        // mass.
        int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (nowKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid->setCollisionFlags(flags);
        rigid->updateInertiaTensor();
        dynamics.addRigidBody(rigid.get());
        inWorld = true;
        kinematic = nowKinematic;
        mass = nowMass;
        const SceneObject& o = rb.Object();
        rigid->setWorldTransform(btTransform(ToBt(o.Rotation()), ToBt(o.Position())));
        // Recording the joining pose keeps TakeCodeChanges from taking it for a move made by code.
        writtenPosition = o.Position();
        writtenRotation = o.Rotation();
        if (nowKinematic) {
            rigid->setLinearVelocity(btVector3(0, 0, 0));
            rigid->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // Must follow the join, because addRigidBody gives a dynamic body the world's own gravity.
    rigid->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

void PhysicsBody::TakeCodeChanges() {
    RigidBody& rb = *body;
    SceneObject& o = rb.Object();
    // The target goes through the object, so the comparison below picks it up like any other move.
    if (rb.hasMoveTarget) {
        o.SetPosition(rb.moveTarget);
        rb.hasMoveTarget = false;
    }
    const Vec3 p = o.Position();
    const Quat q = o.Rotation();
    // An exact comparison is enough, since the remembered values were read from this same object.
    if (kinematic || p != writtenPosition || q != writtenRotation) {
        btTransform t(ToBt(q), ToBt(p));
        rigid->setWorldTransform(t);
        rigid->setInterpolationWorldTransform(t);
        writtenPosition = p;
        writtenRotation = q;
    }
    if (rb.velocityDirty && !kinematic) {
        rigid->setLinearVelocity(ToBt(rb.velocity));
        rb.velocityDirty = false;
    }
}

void PhysicsBody::GiveResult() {
    const btTransform& t = rigid->getWorldTransform();
    SceneObject& o = body->Object();
    const Vec3 p = FromBt(t.getOrigin());
    const Quat q = glm::normalize(FromBt(t.getRotation()));
    // A body at rest leaves its object (and its volumes' poses) alone.
    if (p != o.Position()) o.SetPosition(p);
    if (q != o.Rotation()) o.SetRotation(q);
    // Read back rather than copied from p and q: should the object return slightly different
    // values, the next comparison still sees no change.
    writtenPosition = o.Position();
    writtenRotation = o.Rotation();
    body->velocity = FromBt(rigid->getLinearVelocity());
}

}  // namespace engine
