#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/physics/ContactVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Penetration (negative distance) that counts as touching. Solids rest with a little slop.
constexpr float kTriggerContact = 0.0f;
constexpr float kSolidContact = 0.005f;
constexpr float kSubStep = 1.0f / 120.0f;
constexpr int kMaxSubSteps = 8;
// User index of a body's collision object (a volume's objects keep the default, -1).
constexpr int kBodyObject = 1;
// Cosine below which a sweep counts a surface as met rather than run along.
constexpr float kAlongSurface = 1e-3f;

bool Usable(const Component& c) {
    return c.Alive() && c.Enabled() && !c.Object().DestroyPending() && c.Object().ActiveInHierarchy();
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Volume {
        ContactVolume* volume;
        std::uint64_t order;
        std::unique_ptr<btCollisionShape> shape;
        Vec3 scale{1.0f};
        btCollisionObject contactObject;  // in the contact world
        btCollisionObject staticObject;   // in the dynamics world, for solids without a body
        bool inContact = false;
        bool inStatic = false;
    };
    struct Body {
        RigidBody* body;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<btCollisionShape*> parts;
        std::unique_ptr<btRigidBody> rigid;
        // The object's solid volumes that make up the compound.
        std::vector<Volume*> solids;
        bool inWorld = false;
        bool kinematic = false;
        float mass = 0.0f;
        Vec3 writtenPosition{0.0f};
        Quat writtenRotation = Identity();
    };
    struct PairKey {
        Volume* a;
        Volume* b;
        bool operator<(const PairKey& o) const {
            return a->order != o.a->order ? a->order < o.a->order : b->order < o.b->order;
        }
    };
    struct PairState {
        bool trigger;
    };
    using IgnoredKey = std::pair<const ContactVolume*, const ContactVolume*>;
    static IgnoredKey Key(const ContactVolume* a, const ContactVolume* b) {
        return a < b ? IgnoredKey{a, b} : IgnoredKey{b, a};
    }
    // Keeps ignored pairs out of both broadphases.
    struct IgnoreFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                                  (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
            return collides && !impl->Ignored(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                              static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    // Dynamics.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Contacts and rays, from the volumes' poses after the dynamics.
    btCollisionDispatcher contactDispatcher{&config};
    btDbvtBroadphase contactBroadphase;
    btCollisionWorld contacts{&contactDispatcher, &contactBroadphase, &config};

    std::unordered_map<const ContactVolume*, std::unique_ptr<Volume>> volumes;
    std::unordered_map<const RigidBody*, std::unique_ptr<Body>> bodies;
    std::map<PairKey, PairState> pairs;
    std::set<IgnoredKey> ignored;
    IgnoreFilter filter;
    std::uint64_t nextOrder = 0;
    bool posed = false;
    std::uint64_t posedVersion = 0;

    Impl() {
        filter.impl = this;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        contacts.getPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        for (auto& [_, v] : volumes) {
            if (v->inContact) contacts.removeCollisionObject(&v->contactObject);
            if (v->inStatic) dynamics.removeCollisionObject(&v->staticObject);
        }
        for (auto& [_, b] : bodies) {
            if (b->inWorld) dynamics.removeRigidBody(b->rigid.get());
        }
    }

    // The volumes behind a collision object: one for a volume's, a body's solids for a body's.
    static std::vector<const Volume*> VolumesOf(const btCollisionObject* co) {
        if (co->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const Body*>(co->getUserPointer());
            return {b->solids.begin(), b->solids.end()};
        }
        if (const auto* v = static_cast<const Volume*>(co->getUserPointer())) return {v};
        return {};
    }

    bool Ignored(const btCollisionObject* a, const btCollisionObject* b) const {
        if (ignored.empty()) return false;
        for (const Volume* va : VolumesOf(a)) {
            for (const Volume* vb : VolumesOf(b)) {
                if (ignored.count(Key(va->volume, vb->volume))) return true;
            }
        }
        return false;
    }

    // The object that stands for a volume in the dynamics world, if it is in it.
    btCollisionObject* DynamicsObject(Volume& v) {
        if (v.inStatic) return &v.staticObject;
        for (auto& [_, b] : bodies) {
            if (b->inWorld && std::find(b->solids.begin(), b->solids.end(), &v) != b->solids.end()) {
                return b->rigid.get();
            }
        }
        return nullptr;
    }

    static void DropPair(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
        if (!a || !b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
        world.getPairCache()->removeOverlappingPair(a->getBroadphaseHandle(), b->getBroadphaseHandle(),
                                                    world.getDispatcher());
    }

    // Poses every volume in the contact world as its object now stands, for rays and sweeps.
    // Poses the contact world's volumes from their objects. Skipped while no transform of the scene has
    // changed since the last time (rays and sweeps between two steps are then cheap); `force` after the
    // step has changed which volumes take part.
    void PoseContactObjects(bool force = false) {
        if (volumes.empty()) return;
        const std::uint64_t version = volumes.begin()->second->volume->GetScene().TransformVersion();
        if (!force && posed && version == posedVersion) return;
        for (auto& [_, v] : volumes) {
            if (!v->inContact) continue;
            UpdateScale(*v);
            v->contactObject.setWorldTransform(VolumePose(*v->volume));
        }
        contacts.updateAabbs();
        posed = true;
        posedVersion = version;
    }

    static RigidBody* BodyOf(const ContactVolume& v) {
        auto body = v.Object().GetComponent<RigidBody>();
        return body.TryGet();
    }

    void DropPairs(Volume* v) {
        std::erase_if(pairs, [v](const auto& p) { return p.first.a == v || p.first.b == v; });
    }

    void SetContactMember(Volume& v, bool on) {
        if (on == v.inContact) return;
        if (on) {
            contacts.addCollisionObject(&v.contactObject, btBroadphaseProxy::AllFilter,
                                        btBroadphaseProxy::AllFilter);
        } else {
            contacts.removeCollisionObject(&v.contactObject);
            DropPairs(&v);
        }
        v.inContact = on;
    }

    void SetStaticMember(Volume& v, bool on) {
        if (on == v.inStatic) return;
        if (on) {
            dynamics.addCollisionObject(&v.staticObject, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            dynamics.removeCollisionObject(&v.staticObject);
        }
        v.inStatic = on;
    }

    static btTransform VolumePose(const ContactVolume& volume) {
        Vec3 position;
        Quat rotation;
        volume.Object().WorldPose(volume.center, position, rotation);
        return btTransform(ToBt(rotation), ToBt(position));
    }

    void UpdateScale(Volume& v) {
        const Vec3 s = glm::abs(v.volume->Object().LossyScale());
        if (s == v.scale) return;
        v.scale = s;
        if (v.volume->Shape() == VolumeShape::Sphere) {
            const float m = std::max({s.x, s.y, s.z});
            v.shape->setLocalScaling(btVector3(m, m, m));
        } else {
            v.shape->setLocalScaling(ToBt(s));
        }
    }

    // Rebuilds a body's compound from its object's solid volumes when they changed.
    void UpdateBodyShape(Body& b, std::vector<Volume*>& solids) {
        b.solids = solids;
        std::vector<btCollisionShape*> parts;
        for (Volume* v : solids)
            parts.push_back(v->shape.get());
        if (b.compound && parts == b.parts) {
            // Offsets follow the object's scale.
            // (Without solids the compound holds only the core, which has no offset.)
            for (std::size_t i = 0; i < solids.size(); ++i) {
                const Volume* v = solids[i];
                btTransform t(btQuaternion::getIdentity(), ToBt(v->volume->center * v->scale));
                b.compound->updateChildTransform(static_cast<int>(i), t, false);
            }
            b.compound->recalculateLocalAabb();
            return;
        }
        b.parts = parts;
        b.compound = std::make_unique<btCompoundShape>();
        for (Volume* v : solids) {
            btTransform t(btQuaternion::getIdentity(), ToBt(v->volume->center * v->scale));
            b.compound->addChildShape(t, v->shape.get());
        }
        if (solids.empty()) {
            // A body without solid volumes still falls; give it a small core so it can rest.
            static btSphereShape core(0.05f);
            b.compound->addChildShape(btTransform::getIdentity(), &core);
        }
        if (b.rigid) b.rigid->setCollisionShape(b.compound.get());
    }

    void ConfigureBody(Body& b, const Vec3& gravity) {
        RigidBody& rb = *b.body;
        const bool kinematic = rb.IsKinematic();
        const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
        if (!b.rigid) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get());
            b.rigid = std::make_unique<btRigidBody>(info);
            b.rigid->setActivationState(DISABLE_DEACTIVATION);
            b.rigid->setUserPointer(&b);
            b.rigid->setUserIndex(kBodyObject);
            b.rigid->setFriction(0.6f);
        }
        if (kinematic != b.kinematic || mass != b.mass || !b.inWorld) {
            if (b.inWorld) dynamics.removeRigidBody(b.rigid.get());
            btVector3 inertia(0, 0, 0);
            if (!kinematic) b.compound->calculateLocalInertia(mass, inertia);
            b.rigid->setMassProps(mass, inertia);
            int flags = b.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            b.rigid->setCollisionFlags(flags);
            b.rigid->updateInertiaTensor();
            dynamics.addRigidBody(b.rigid.get());
            b.inWorld = true;
            b.kinematic = kinematic;
            b.mass = mass;
            const SceneObject& o = rb.Object();
            b.rigid->setWorldTransform(btTransform(ToBt(o.Rotation()), ToBt(o.Position())));
            b.writtenPosition = o.Position();
            b.writtenRotation = o.Rotation();
            if (kinematic) {
                b.rigid->setLinearVelocity(btVector3(0, 0, 0));
                b.rigid->setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        b.rigid->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) { impl->dynamics.setGravity(ToBt(gravity)); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& value) {
    gravity = value;
    impl->dynamics.setGravity(ToBt(value));
}

void PhysicsWorld::Add(ContactVolume& volume) {
    auto& slot = impl->volumes[&volume];
    if (slot) return;
    slot = std::make_unique<Impl::Volume>();
    Impl::Volume& v = *slot;
    v.volume = &volume;
    v.order = impl->nextOrder++;
    v.shape = volume.MakeShape();
    for (btCollisionObject* co : {&v.contactObject, &v.staticObject}) {
        co->setCollisionShape(v.shape.get());
        co->setUserPointer(&v);
    }
    v.contactObject.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
    v.contactObject.setActivationState(DISABLE_DEACTIVATION);
    v.staticObject.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    v.scale = Vec3(1.0f);
}

void PhysicsWorld::Remove(ContactVolume& volume) {
    auto it = impl->volumes.find(&volume);
    if (it == impl->volumes.end()) return;
    Impl::Volume& v = *it->second;
    impl->SetContactMember(v, false);
    impl->SetStaticMember(v, false);
    std::erase_if(impl->ignored,
                  [&](const auto& key) { return key.first == &volume || key.second == &volume; });
    // A body that used this shape rebuilds its compound next step.
    for (auto& [_, b] : impl->bodies) {
        if (std::find(b->parts.begin(), b->parts.end(), v.shape.get()) != b->parts.end()) {
            b->parts.clear();
            b->solids.clear();
            if (b->inWorld) impl->dynamics.removeRigidBody(b->rigid.get());
            b->inWorld = false;
            b->compound.reset();
            if (b->rigid) b->rigid->setCollisionShape(nullptr);
        }
    }
    impl->volumes.erase(it);
}

void PhysicsWorld::Add(RigidBody& body) {
    auto& slot = impl->bodies[&body];
    if (!slot) {
        slot = std::make_unique<Impl::Body>();
        slot->body = &body;
    }
}

void PhysicsWorld::Remove(RigidBody& body) {
    auto it = impl->bodies.find(&body);
    if (it == impl->bodies.end()) return;
    if (it->second->inWorld) impl->dynamics.removeRigidBody(it->second->rigid.get());
    impl->bodies.erase(it);
}

void PhysicsWorld::Step(float dt, std::vector<ContactEvent>& events) {
    Impl& w = *impl;

    // Volumes: membership and scale.
    std::unordered_map<const RigidBody*, std::vector<Impl::Volume*>> solidsOf;
    std::vector<Impl::Volume*> ordered;
    ordered.reserve(w.volumes.size());
    for (auto& [_, v] : w.volumes)
        ordered.push_back(v.get());
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (Impl::Volume* v : ordered) {
        const bool on = Usable(*v->volume);
        w.SetContactMember(*v, on);
        RigidBody* body = on ? Impl::BodyOf(*v->volume) : nullptr;
        const bool bodyOn = body && Usable(*body);
        if (on) w.UpdateScale(*v);
        const bool solid = on && !v->volume->isTrigger;
        if (solid && bodyOn) solidsOf[body].push_back(v);
        w.SetStaticMember(*v, solid && !bodyOn);
        if (v->inStatic) v->staticObject.setWorldTransform(Impl::VolumePose(*v->volume));
    }

    // Bodies: shape, mode, and poses set by code since the last step.
    for (auto& [rb, b] : w.bodies) {
        if (!Usable(*rb)) {
            if (b->inWorld) w.dynamics.removeRigidBody(b->rigid.get());
            b->inWorld = false;
            continue;
        }
        auto& solids = solidsOf[rb];
        const bool hadShape = b->compound != nullptr;
        w.UpdateBodyShape(*b, solids);
        if (!hadShape && b->inWorld) {
            w.dynamics.removeRigidBody(b->rigid.get());
            b->inWorld = false;
        }
        w.ConfigureBody(*b, gravity);
        SceneObject& o = rb->Object();
        RigidBody& body = *b->body;
        if (body.hasMoveTarget) {
            o.SetPosition(body.moveTarget);
            body.hasMoveTarget = false;
        }
        const Vec3 p = o.Position();
        const Quat q = o.Rotation();
        if (b->kinematic || p != b->writtenPosition || q != b->writtenRotation) {
            btTransform t(ToBt(q), ToBt(p));
            b->rigid->setWorldTransform(t);
            b->rigid->setInterpolationWorldTransform(t);
            b->writtenPosition = p;
            b->writtenRotation = q;
        }
        if (body.velocityDirty && !b->kinematic) {
            b->rigid->setLinearVelocity(ToBt(body.velocity));
            body.velocityDirty = false;
        }
    }

    if (dt > 0.0f) {
        w.dynamics.stepSimulation(dt, kMaxSubSteps, kSubStep);
        for (auto& [_, b] : w.bodies) {
            if (!b->inWorld || b->kinematic) continue;
            const btTransform& t = b->rigid->getWorldTransform();
            SceneObject& o = b->body->Object();
            o.SetPosition(FromBt(t.getOrigin()));
            o.SetRotation(glm::normalize(FromBt(t.getRotation())));
            b->writtenPosition = o.Position();
            b->writtenRotation = o.Rotation();
            b->body->velocity = FromBt(b->rigid->getLinearVelocity());
        }
    }

    // Contacts from the poses as they now are.
    w.PoseContactObjects(true);
    w.contacts.performDiscreteCollisionDetection();

    std::map<Impl::PairKey, Impl::PairState> current;
    const int manifolds = w.contactDispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = w.contactDispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<Impl::Volume*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<Impl::Volume*>(m->getBody1()->getUserPointer());
        if (!a || !b || &a->volume->Object() == &b->volume->Object()) continue;
        const bool trigger = a->volume->isTrigger || b->volume->isTrigger;
        const float limit = trigger ? kTriggerContact : kSolidContact;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) {
            touching = m->getContactPoint(k).getDistance() <= limit;
        }
        if (!touching) continue;
        if (b->order < a->order) std::swap(a, b);
        current[{a, b}] = {trigger};
    }

    for (const auto& [key, state] : current) {
        if (w.pairs.count(key)) continue;
        if (state.trigger) {
            events.push_back({ContactEvent::Kind::OverlapBegin, key.a->volume, key.b->volume});
        } else if (Impl::BodyOf(*key.a->volume) || Impl::BodyOf(*key.b->volume)) {
            events.push_back({ContactEvent::Kind::CollisionBegin, key.a->volume, key.b->volume});
        }
    }
    for (const auto& [key, state] : w.pairs) {
        if (current.count(key) || !state.trigger) continue;
        events.push_back({ContactEvent::Kind::OverlapEnd, key.a->volume, key.b->volume});
    }
    w.pairs = std::move(current);
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                            float maxDistance) const {
    if (glm::dot(direction, direction) < 1e-12f) return std::nullopt;
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* v = static_cast<Impl::Volume*>(co->getUserPointer());
            return v && v->volume->hitByRays && Usable(*v->volume);
        }
    } callback(from, to);
    // Rays see the poses as they are now, not as the last step left them.
    impl->PoseContactObjects();
    impl->contacts.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    auto* v = static_cast<Impl::Volume*>(callback.m_collisionObject->getUserPointer());
    RayHit hit;
    hit.volume = v->volume;
    hit.object = &v->volume->Object();
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld);
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return hit;
}

std::optional<RayHit> PhysicsWorld::Sweep(const ContactVolume& volume, const Vec3& motion) const {
    auto it = impl->volumes.find(&volume);
    const float length = glm::length(motion);
    if (it == impl->volumes.end() || length < 1e-7f) return std::nullopt;
    const Impl::Volume& self = *it->second;
    auto* shape = dynamic_cast<btConvexShape*>(self.shape.get());
    if (!shape) return std::nullopt;

    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& from, const btVector3& to, const Impl& world, const Impl::Volume& self)
            : ClosestConvexResultCallback(from, to), world(world), self(self), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* v = static_cast<Impl::Volume*>(co->getUserPointer());
            return v && !v->volume->isTrigger && &v->volume->Object() != &self.volume->Object() &&
                   Usable(*v->volume) && !world.ignored.count(Impl::Key(v->volume, self.volume));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            const btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            // A surface that the move leaves or runs along does not stop it.
            if (normal.dot(motion) > -kAlongSurface * motion.length()) return 1.0f;
            return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        const Impl& world;
        const Impl::Volume& self;
        btVector3 motion;
    };
    impl->PoseContactObjects();
    const btTransform from = Impl::VolumePose(volume);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(motion));
    Callback callback(from.getOrigin(), to.getOrigin(), *impl, self);
    impl->contacts.convexSweepTest(shape, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RayHit hit;
    hit.volume = static_cast<const Impl::Volume*>(callback.m_hitCollisionObject->getUserPointer())->volume;
    hit.object = &hit.volume->Object();
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld.normalized());
    hit.distance = callback.m_closestHitFraction * length;
    return hit;
}

void PhysicsWorld::IgnoreContacts(const ContactVolume& a, const ContactVolume& b) {
    if (&a == &b) return;
    impl->ignored.insert(Impl::Key(&a, &b));
    auto ia = impl->volumes.find(&a);
    auto ib = impl->volumes.find(&b);
    if (ia == impl->volumes.end() || ib == impl->volumes.end()) return;
    Impl::Volume& va = *ia->second;
    Impl::Volume& vb = *ib->second;
    std::erase_if(impl->pairs, [&](const auto& p) {
        return (p.first.a == &va && p.first.b == &vb) || (p.first.a == &vb && p.first.b == &va);
    });
    Impl::DropPair(impl->contacts, va.inContact ? &va.contactObject : nullptr,
                   vb.inContact ? &vb.contactObject : nullptr);
    Impl::DropPair(impl->dynamics, impl->DynamicsObject(va), impl->DynamicsObject(vb));
}

bool PhysicsWorld::ContactsIgnored(const ContactVolume& a, const ContactVolume& b) const {
    return impl->ignored.count(Impl::Key(&a, &b)) > 0;
}

bool PhysicsWorld::Overlapping(const ContactVolume& a, const ContactVolume& b) const {
    auto ia = impl->volumes.find(&a);
    auto ib = impl->volumes.find(&b);
    if (ia == impl->volumes.end() || ib == impl->volumes.end()) return false;
    Impl::Volume* va = ia->second.get();
    Impl::Volume* vb = ib->second.get();
    if (vb->order < va->order) std::swap(va, vb);
    return impl->pairs.count({va, vb}) > 0;
}

}  // namespace engine
