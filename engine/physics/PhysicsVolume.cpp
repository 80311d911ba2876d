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
    : volume(&volume), order(order), slot(slot), shape(std::move(shape)) {
    for (btCollisionObject* co : {&contactObject, &staticObject}) {
        co->setCollisionShape(this->shape.get());
        co->setUserPointer(this);
    }
    contactObject.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    staticObject.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Static solids never wake: they are posed again only when their object moves.
    staticObject.forceActivationState(ISLAND_SLEEPING);
}

btTransform PhysicsVolume::Pose() const {
    Vec3 position;
    Quat rotation;
    volume->Object().WorldPose(volume->center, position, rotation);
    return btTransform(ToBt(rotation), ToBt(position));
}

void PhysicsVolume::UpdateScale() {
    const Vec3 s = glm::abs(volume->Object().LossyScale());
    if (s == scale) return;
    scale = s;
    if (volume->Shape() == VolumeShape::Sphere) {
        const float m = std::max({s.x, s.y, s.z});
        shape->setLocalScaling(btVector3(m, m, m));
    } else {
        shape->setLocalScaling(ToBt(s));
    }
}

void PhysicsVolume::PoseForJoin(bool contact, bool statics) {
    UpdateScale();
    const btTransform t = Pose();
    if (contact) contactObject.setWorldTransform(t);
    if (statics) staticObject.setWorldTransform(t);
}

}  // namespace engine
