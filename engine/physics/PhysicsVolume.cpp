/*
 * Ties a contact volume to one Bullet shape shared by two collision objects, one for detecting
 * contacts and one for standing as a static solid. Scale lives in the shape and never in the pose,
 * so UpdateScale has to run before a rescaled object's bounds are right. KeepBounds copies the
 * numbers that Bounds needs out of the shape and must follow each change of scaling.
 */
#include "engine/physics/PhysicsVolume.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool TakesPart(const Component& c) {
    return c.Alive() && c.Enabled() && !c.Object().DestroyPending() && c.Object().ActiveInHierarchy();
}

PhysicsVolume::PhysicsVolume(ContactVolume& volume, std::uint64_t order, std::size_t slot,
                             std::unique_ptr<btCollisionShape> shape)
    : volume(&volume), shape(std::move(shape)), order(order), slot(slot) {
    // Both objects point back to this record, which is why the record cannot be copied or moved.
    for (btCollisionObject* co : {&contactObject, &staticObject}) {
        co->setCollisionShape(this->shape.get());
        co->setUserPointer(this);
    }
    // Contacts with this object are found but push nothing, whether the volume is a trigger or a
    // solid.
    contactObject.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    staticObject.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Static solids never wake: they are posed again only when their object moves.
    staticObject.forceActivationState(ISLAND_SLEEPING);
    const int type = this->shape->getShapeType();
    bounding = type == SPHERE_SHAPE_PROXYTYPE ? Bounding::Sphere
               : type == BOX_SHAPE_PROXYTYPE  ? Bounding::Box
                                              : Bounding::Shape;
    KeepBounds();
}

void PhysicsVolume::KeepBounds() {
    if (bounding == Bounding::Box) {
        const auto& box = static_cast<const btBoxShape&>(*shape);
        // btTransformAabb adds the margin itself, so it must not be counted in here: a box of size
        // 2 with margin 0.04 keeps 0.96 and still reaches 1.
        halfExtents = FromBt(box.getHalfExtentsWithoutMargin());
        margin = box.getMargin();
    } else if (bounding == Bounding::Sphere) {
        // Bullet reports a sphere's scaled radius as its margin.
        margin = shape->getMargin();
    }
}

void PhysicsVolume::Bounds(const btTransform& t, btVector3& low, btVector3& high) const {
    switch (bounding) {
        case Bounding::Sphere: {
            const btVector3 reach(margin, margin, margin);
            low = t.getOrigin() - reach;
            high = t.getOrigin() + reach;
            return;
        }
        case Bounding::Box:
            btTransformAabb(ToBt(halfExtents), margin, t, low, high);
            return;
        case Bounding::Shape:
            // Capsules and meshes end up here, at the cost of a call into the shape.
            shape->getAabb(t, low, high);
            return;
    }
}

btTransform PhysicsVolume::Pose() const {
    Vec3 position;
    Quat rotation;
    volume->Object().WorldPose(volume->center, position, rotation);
    return btTransform(ToBt(rotation), ToBt(position));
}

void PhysicsVolume::UpdateScale() {
    // A mirrored object has negative scale, while the shape needs positive sizes.
    const Vec3 s = glm::abs(volume->Object().LossyScale());
    // The initial scale of 1 matches a freshly made shape, so an unscaled object stops here.
    if (s == scale) return;
    scale = s;
    if (volume->Shape() == VolumeShape::Sphere) {
        // A sphere has to stay round, so it takes the largest axis: scale (1, 3, 2) gives 3 on
        // each.
        const float m = std::max({s.x, s.y, s.z});
        shape->setLocalScaling(btVector3(m, m, m));
    } else {
        shape->setLocalScaling(ToBt(s));
    }
    KeepBounds();
}

void PhysicsVolume::PoseForJoin(bool contact, bool statics) {
    // The scale comes first because it changes the shape that both objects share; only the objects
    // about to join are then posed.
    UpdateScale();
    const btTransform t = Pose();
    if (contact) contactObject.setWorldTransform(t);
    if (statics) staticObject.setWorldTransform(t);
}

}  // namespace engine
