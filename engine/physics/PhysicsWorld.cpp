#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/core/Prefetch.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/ObjectVolumes.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/VolumeBroadphase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Penetration (negative distance) that counts as touching. Solids rest with a little slop.
constexpr float kTriggerContact = 0.0f;
constexpr float kSolidContact = 0.005f;
constexpr float kSubStep = 1.0f / 120.0f;
constexpr int kMaxSubSteps = 8;
// How far outside a shape's bounds a ray hit may lie, scene units.
constexpr float kRaySlack = 0.01f;
// Cosine below which a sweep counts a surface as met rather than run along.
constexpr float kAlongSurface = 1e-3f;

}  // namespace

struct PhysicsWorld::Impl {
    struct Pair {
        PhysicsVolume* a;  // the earlier volume
        PhysicsVolume* b;
        bool trigger;
        bool operator<(const Pair& o) const {
            return a->order != o.a->order ? a->order < o.a->order : b->order < o.b->order;
        }
        bool Same(const Pair& o) const { return a == o.a && b == o.b; }
    };
    using IgnoredKey = std::pair<const ContactVolume*, const ContactVolume*>;
    static IgnoredKey Key(const ContactVolume* a, const ContactVolume* b) {
        return a < b ? IgnoredKey{a, b} : IgnoredKey{b, a};
    }
    // Contact world filter groups. A solid without a body meets only volumes that can report (triggers
    // and solids of bodies): two of them never give an event, so they never make a pair.
    static constexpr int kReporting = 1;
    static constexpr int kQuiet = 2;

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
    VolumeBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    // Contacts and rays, from the volumes' poses after the dynamics.
    btCollisionDispatcher contactDispatcher{&config};
    VolumeBroadphase contactBroadphase;
    btCollisionWorld contacts{&contactDispatcher, &contactBroadphase, &config};

    Scene* scene = nullptr;
    std::unordered_map<const ContactVolume*, std::unique_ptr<PhysicsVolume>> volumes;
    // Volumes in registration order; removed ones leave a null until the list is compacted.
    std::vector<PhysicsVolume*> list;
    std::size_t holes = 0;
    ObjectVolumes onObject;
    std::unordered_map<const RigidBody*, std::unique_ptr<PhysicsBody>> bodies;
    std::unordered_map<const SceneObject*, PhysicsBody*> bodyOf;
    // Touching pairs of the last step, sorted; and of this one, while it finds them.
    std::vector<Pair> pairs;
    std::vector<Pair> current;
    std::set<IgnoredKey> ignored;
    IgnoreFilter filter;
    std::uint64_t nextOrder = 0;
    std::vector<PhysicsVolume*> awake;
    bool membershipDirty = false;
    std::uint64_t activitySeen = 0;
    std::vector<SceneObject*> moved;
    std::vector<const SceneObject*> walk;
    std::vector<PhysicsVolume*> posing;

    Impl() {
        filter.impl = this;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        contacts.getPairCache()->setOverlapFilterCallback(&filter);
        // Bounds change only where something moved; the world updates those itself.
        dynamics.setForceUpdateAllAabbs(false);
        contacts.setForceUpdateAllAabbs(false);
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

    // Calls `f` with each volume behind a collision object (one for a volume's, a body's solids for a
    // body's) until it returns true.
    template <class F>
    static bool AnyVolumeOf(const btCollisionObject* co, F&& f) {
        if (co->getUserIndex() == PhysicsBody::kUserIndex) {
            for (const PhysicsVolume* v : static_cast<const PhysicsBody*>(co->getUserPointer())->solids) {
                if (f(v)) return true;
            }
            return false;
        }
        const auto* v = static_cast<const PhysicsVolume*>(co->getUserPointer());
        return v && f(v);
    }

    bool Ignored(const btCollisionObject* a, const btCollisionObject* b) const {
        if (ignored.empty()) return false;
        return AnyVolumeOf(a, [&](const PhysicsVolume* va) {
            return AnyVolumeOf(
                b, [&](const PhysicsVolume* vb) { return ignored.count(Key(va->volume, vb->volume)) > 0; });
        });
    }

    // The object that stands for a volume in the dynamics world, if it is in it.
    btCollisionObject* DynamicsObject(PhysicsVolume& v) {
        if (v.inStatic) return &v.staticObject;
        PhysicsBody* b = v.body;
        if (b && b->inWorld && std::find(b->solids.begin(), b->solids.end(), &v) != b->solids.end()) {
            return b->rigid.get();
        }
        return nullptr;
    }

    static void DropPair(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
        if (!a || !b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
        world.getPairCache()->removeOverlappingPair(a->getBroadphaseHandle(), b->getBroadphaseHandle(),
                                                    world.getDispatcher());
    }

    void Wake(PhysicsVolume& v) {
        if (v.awake) return;
        v.awake = true;
        v.contactObject.forceActivationState(ACTIVE_TAG);
        awake.push_back(&v);
    }

    // After a contact detection: pairs of two resting volumes keep their contacts without being tested
    // again.
    void SleepAll() {
        const std::size_t count = awake.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 2 * kFetchAhead < count) {
                const PhysicsVolume* ahead = awake[i + 2 * kFetchAhead];
                __builtin_prefetch(ahead, 1);
                ahead->contactObject.PrefetchActivation();
            }
            PhysicsVolume* v = awake[i];
            v->awake = false;
            v->contactObject.forceActivationState(ISLAND_SLEEPING);
        }
        awake.clear();
    }

    // In a walk over `volumes` (nulls skipped), fetches what the volumes a few places after `i` will read:
    // in a large scene none of it is in cache. Each step of the chain (record, then component and shape,
    // then object) is fetched when the one before it has had time to arrive.
    static void FetchAhead(const std::vector<PhysicsVolume*>& volumes, std::size_t i) {
        const std::size_t count = volumes.size();
        if (i + 3 * kFetchAhead < count && volumes[i + 3 * kFetchAhead])
            PrefetchWhole(volumes[i + 3 * kFetchAhead]);
        if (i + 2 * kFetchAhead < count && volumes[i + 2 * kFetchAhead]) {
            const PhysicsVolume* v = volumes[i + 2 * kFetchAhead];
            PrefetchWhole(v->volume);
            PrefetchWhole(v->shape.get());
        }
        if (i + kFetchAhead < count && volumes[i + kFetchAhead])
            PrefetchWhole(&volumes[i + kFetchAhead]->volume->Object());
    }

    // Poses a collision object of `v` at `t`, with the bounds the world's own update would give it (the
    // shape's, widened by the contact threshold), taken from the volume's record instead of its shape.
    static void Place(btCollisionWorld& world, btCollisionObject& co, const PhysicsVolume& v,
                      const btTransform& t) {
        co.setWorldTransform(t);
        btVector3 low, high;
        v.Bounds(t, low, high);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        low -= threshold;
        high += threshold;
        // The world's update keeps a moving object with huge bounds out of its broadphase, and says so.
        if (!co.isStaticObject() && (high - low).length2() >= btScalar(1e12)) {
            world.updateSingleAabb(&co);
            return;
        }
        world.getBroadphase()->setAabb(co.getBroadphaseHandle(), low, high, world.getDispatcher());
    }

    // Poses a volume from its object in the worlds it is in, with new bounds.
    void Pose(PhysicsVolume& v) {
        if (!v.inContact && !v.inStatic) return;
        v.UpdateScale();
        const btTransform t = v.Pose();
        if (v.inContact) {
            Place(contacts, v.contactObject, v, t);
            Wake(v);
        }
        if (v.inStatic) Place(dynamics, v.staticObject, v, t);
    }

    // Re-poses the volumes of every object that moved since the last call, and of everything below it.
    void PoseMoved() {
        if (!scene) return;
        scene->TakeMovedObjects(moved);
        // Nothing posed yet (a load): the joins pose what they take.
        if (contacts.getNumCollisionObjects() == 0) return;
        // First the volumes to pose, in the order of the walk (without reading their records, which are the
        // posing's); then the posing, which reads each volume's record, component and object (a sphere's or
        // a box's shape only when the scale changed): in a large scene none of them is in cache, so they are
        // fetched a few volumes ahead, each step of the chain (record, component, object) when the one before
        // it has arrived.
        posing.clear();
        for (std::size_t i = 0; i < moved.size(); ++i) {
            if (i + 4 * kFetchAhead < moved.size()) {
                onObject.Prefetch(*moved[i + 4 * kFetchAhead]);
                moved[i + 4 * kFetchAhead]->Prefetch();
            }
            walk.assign(1, moved[i]);
            while (!walk.empty()) {
                const SceneObject* o = walk.back();
                walk.pop_back();
                onObject.ForEach(*o, [&](PhysicsVolume* v) { posing.push_back(v); });
                walk.insert(walk.end(), o->Children().begin(), o->Children().end());
            }
        }
        const std::size_t count = posing.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 3 * kFetchAhead < count) {
                const PhysicsVolume* v = posing[i + 3 * kFetchAhead];
                __builtin_prefetch(v);
                v->contactObject.Prefetch();
            }
            if (i + 2 * kFetchAhead < count) {
                const PhysicsVolume* v = posing[i + 2 * kFetchAhead];
                if (v->inStatic) v->staticObject.Prefetch();
                PrefetchWhole(v->volume);
                if (v->bounding == PhysicsVolume::Bounding::Shape) PrefetchWhole(v->shape.get());
            }
            if (i + kFetchAhead < count) posing[i + kFetchAhead]->volume->Object().Prefetch();
            Pose(*posing[i]);
        }
        // The new bounds go into the trees now: the dynamics world looks at its pairs only in a step with
        // bodies.
        contactBroadphase.ApplyMoves(&contactDispatcher);
        broadphase.ApplyMoves(&dispatcher);
    }

    void DropPairs(PhysicsVolume* v) {
        std::erase_if(pairs, [v](const Pair& p) { return p.a == v || p.b == v; });
    }

    // Joins (posed by PoseForJoin) or leaves the contact world, or joins again under a new filter group.
    // Leaving for good drops its pairs without exit events; a change of group keeps them, so the next
    // detection decides whether they go on.
    void SetContactMember(PhysicsVolume& v, bool on, int group) {
        if (on && v.inContact && group == v.group) return;
        if (!on && !v.inContact) return;
        if (v.inContact) contacts.removeCollisionObject(&v.contactObject);
        if (!on) {
            DropPairs(&v);
            v.inContact = false;
            return;
        }
        const int mask = group == kQuiet ? kReporting : kReporting | kQuiet;
        contacts.addCollisionObject(&v.contactObject, group, mask);

        v.inContact = true;
        v.group = group;
        Wake(v);
    }

    void SetStaticMember(PhysicsVolume& v, bool on) {
        if (on == v.inStatic) return;
        if (on) {
            dynamics.addCollisionObject(&v.staticObject, btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            dynamics.removeCollisionObject(&v.staticObject);
        }
        v.inStatic = on;
    }

    // Which volumes take part, and as what. Runs when the scene's activity or the registrations changed.
    // Volumes join posed where their objects stand, in registration order; the broadphases take a large
    // join in bulk. Solids without a body stand in the dynamics world only for bodies to meet: while no
    // body takes part they stay out of it (nor are they posed there), and join it when one does.
    void UpdateMembership() {
        membershipDirty = false;
        activitySeen = scene->ActivityVersion();
        bool bodyTakesPart = false;
        for (auto& [rb, b] : bodies) {
            b->nextSolids.clear();
            bodyTakesPart = bodyTakesPart || TakesPart(*rb);
        }
        contactBroadphase.BeginJoin();
        broadphase.BeginJoin();
        for (std::size_t i = 0; i < list.size(); ++i) {
            FetchAhead(list, i);
            PhysicsVolume* v = list[i];
            if (!v) continue;
            const bool on = TakesPart(*v->volume);
            PhysicsBody* body = on ? v->body : nullptr;
            const bool bodyOn = body && TakesPart(*body->body);
            const bool trigger = v->volume->isTrigger;
            const bool solid = on && !trigger;
            const bool inStatic = solid && !bodyOn && bodyTakesPart;
            const bool joinsContact = on && !v->inContact;
            const bool joinsStatic = inStatic && !v->inStatic;
            if (joinsContact || joinsStatic) v->PoseForJoin(joinsContact, joinsStatic);
            // Only triggers and the solids of an object with a body can ever report a contact.
            SetContactMember(*v, on, trigger || v->body ? kReporting : kQuiet);
            if (solid && bodyOn) body->nextSolids.push_back(v);
            SetStaticMember(*v, inStatic);
        }
        contactBroadphase.EndJoin();
        broadphase.EndJoin();
    }

    void Compact() {
        if (holes < 64 || holes * 2 < list.size()) return;
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->slot = i;
        holes = 0;
    }

    // Links the volumes of a body's object to it (or to nothing), and moves them to their new filter group
    // at the next step.
    void LinkVolumes(const SceneObject& object, PhysicsBody* body) {
        onObject.ForEach(object, [body](PhysicsVolume* v) { v->body = body; });
    }

    // Step stages.

    // What code moved or switched since the last step: membership in registration order, so a volume
    // joins a world posed where its object stands (after PoseMoved).
    void RefreshMembership() {
        if (scene && (membershipDirty || scene->ActivityVersion() != activitySeen)) UpdateMembership();
    }

    // Bodies: shape, mode, and poses set by code since the last step. Whether any body takes part.
    bool PrepareBodies(const Vec3& gravity) {
        bool anyBody = false;
        for (auto& [rb, b] : bodies) {
            if (!TakesPart(*rb)) {
                if (b->inWorld) dynamics.removeRigidBody(b->rigid.get());
                b->inWorld = false;
                continue;
            }
            anyBody = true;
            const bool hadShape = b->compound != nullptr;
            b->UpdateShape(b->nextSolids);
            if (!hadShape && b->inWorld) {
                dynamics.removeRigidBody(b->rigid.get());
                b->inWorld = false;
            }
            b->Configure(dynamics, gravity);
            b->TakeCodeChanges();
        }
        return anyBody;
    }

    // Dynamic bodies integrate in fixed sub-steps; their poses go to their objects.
    void Integrate(float dt) {
        dynamics.stepSimulation(dt, kMaxSubSteps, kSubStep);
        for (auto& [_, b] : bodies) {
            if (b->inWorld && !b->kinematic) b->GiveResult();
        }
    }

    // Contacts from the poses as they now are, into `current`, sorted: only pairs with a volume that
    // moved or joined are tested again. Bounds are kept by Pose and on joining, so the world's own pass
    // over every object's bounds is skipped.
    void FindTouchingPairs() {
        PoseMoved();
        contacts.computeOverlappingPairs();
        contactDispatcher.dispatchAllCollisionPairs(contacts.getPairCache(), contacts.getDispatchInfo(),
                                                    &contactDispatcher);
        SleepAll();
        current.clear();
        const int manifolds = contactDispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = contactDispatcher.getManifoldByIndexInternal(i);
            auto* a = static_cast<PhysicsVolume*>(m->getBody0()->getUserPointer());
            auto* b = static_cast<PhysicsVolume*>(m->getBody1()->getUserPointer());
            if (!a || !b || &a->volume->Object() == &b->volume->Object()) continue;
            const bool trigger = a->volume->isTrigger || b->volume->isTrigger;
            const float limit = trigger ? kTriggerContact : kSolidContact;
            bool touching = false;
            for (int k = 0; k < m->getNumContacts() && !touching; ++k) {
                touching = m->getContactPoint(k).getDistance() <= limit;
            }
            if (!touching) continue;
            if (b->order < a->order) std::swap(a, b);
            current.push_back({a, b, trigger});
        }
        std::sort(current.begin(), current.end());
    }

    // Compares `current` with the last step's pairs, appends what began and ended to `events`, and keeps
    // `current` as the pairs.
    void ReportChanges(std::vector<ContactEvent>& events) {
        // Both lists are sorted: one walk finds what began, one what ended.
        const auto contains = [](const std::vector<Pair>& sorted, const Pair& p) {
            auto it = std::lower_bound(sorted.begin(), sorted.end(), p);
            return it != sorted.end() && it->Same(p);
        };
        for (const Pair& p : current) {
            if (contains(pairs, p)) continue;
            if (p.trigger) {
                events.push_back({ContactEvent::Kind::OverlapBegin, p.a->volume, p.b->volume});
            } else if (p.a->body || p.b->body) {
                events.push_back({ContactEvent::Kind::CollisionBegin, p.a->volume, p.b->volume});
            }
        }
        for (const Pair& p : pairs) {
            if (!p.trigger || contains(current, p)) continue;
            events.push_back({ContactEvent::Kind::OverlapEnd, p.a->volume, p.b->volume});
        }
        pairs.swap(current);
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) { impl->dynamics.setGravity(ToBt(gravity)); }

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vec3& value) {
    gravity = value;
    impl->dynamics.setGravity(ToBt(value));
}

void PhysicsWorld::Add(ContactVolume& volume) {
    Impl& w = *impl;
    if (w.volumes.count(&volume)) return;
    // The shape first: a geometry the library cannot take leaves nothing half registered.
    auto shape = MakeCollisionShape(volume.Geometry());
    auto& slot = w.volumes[&volume];
    slot = std::make_unique<PhysicsVolume>(volume, w.nextOrder++, w.list.size(), std::move(shape));
    PhysicsVolume& v = *slot;
    w.list.push_back(&v);
    w.onObject.Add(volume.Object(), v);
    if (auto it = w.bodyOf.find(&volume.Object()); it != w.bodyOf.end()) v.body = it->second;
    w.scene = &volume.GetScene();
    w.membershipDirty = true;
}

void PhysicsWorld::Remove(ContactVolume& volume) {
    Impl& w = *impl;
    auto it = w.volumes.find(&volume);
    if (it == w.volumes.end()) return;
    PhysicsVolume& v = *it->second;
    w.SetContactMember(v, false, v.group);
    w.SetStaticMember(v, false);
    std::erase_if(w.ignored, [&](const auto& key) { return key.first == &volume || key.second == &volume; });
    // A body that used this shape rebuilds its compound next step.
    if (v.body &&
        std::find(v.body->parts.begin(), v.body->parts.end(), v.shape.get()) != v.body->parts.end()) {
        v.body->ResetShape(w.dynamics);
    }
    if (v.body) std::erase(v.body->nextSolids, &v);
    if (v.awake) std::erase(w.awake, &v);
    w.onObject.Remove(volume.Object(), v);
    w.membershipDirty = true;
    w.list[v.slot] = nullptr;
    ++w.holes;
    w.volumes.erase(it);
    w.Compact();
}

void PhysicsWorld::Add(RigidBody& body) {
    Impl& w = *impl;
    auto& slot = w.bodies[&body];
    if (slot) return;
    slot = std::make_unique<PhysicsBody>(body);
    // The first body of an object is the one its volumes belong to.
    if (w.bodyOf.emplace(&body.Object(), slot.get()).second) w.LinkVolumes(body.Object(), slot.get());
    w.membershipDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
    Impl& w = *impl;
    auto it = w.bodies.find(&body);
    if (it == w.bodies.end()) return;
    PhysicsBody* gone = it->second.get();
    if (gone->inWorld) w.dynamics.removeRigidBody(gone->rigid.get());
    const SceneObject& object = body.Object();
    if (auto own = w.bodyOf.find(&object); own != w.bodyOf.end() && own->second == gone) {
        w.bodyOf.erase(own);
        // Another body of the same object takes its volumes over.
        PhysicsBody* next = nullptr;
        for (auto& [rb, b] : w.bodies) {
            if (b.get() != gone && &rb->Object() == &object) next = b.get();
        }
        if (next) w.bodyOf.emplace(&object, next);
        w.LinkVolumes(object, next);
    }
    w.bodies.erase(it);
    w.membershipDirty = true;
}

// The stages are the Impl's, in this order; each says what it leaves for the next.
void PhysicsWorld::Step(float dt, std::vector<ContactEvent>& events) {
    Impl& w = *impl;
    w.PoseMoved();
    w.RefreshMembership();
    const bool anyBody = w.PrepareBodies(gravity);
    // Without a body nothing integrates: the static solids are not even visited.
    if (dt > 0.0f && anyBody) w.Integrate(dt);
    w.FindTouchingPairs();
    w.ReportChanges(events);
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
            auto* v = static_cast<PhysicsVolume*>(co->getUserPointer());
            return v && v->volume->hitByRays && TakesPart(*v->volume);
        }
        // The library's cast of a very long ray can report a hit far beyond a shape whose bounds the ray
        // only crosses; a hit must lie within the shape's bounds.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const btCollisionObject* co = result.m_collisionObject;
            btVector3 low, high;
            co->getCollisionShape()->getAabb(co->getWorldTransform(), low, high);
            const btVector3 point = m_rayFromWorld.lerp(m_rayToWorld, result.m_hitFraction);
            const btVector3 slack(kRaySlack, kRaySlack, kRaySlack);
            low -= slack;
            high += slack;
            if (point.x() < low.x() || point.y() < low.y() || point.z() < low.z() || point.x() > high.x() ||
                point.y() > high.y() || point.z() > high.z()) {
                return m_closestHitFraction;
            }
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } callback(from, to);
    // Rays see the poses as they are now, not as the last step left them.
    impl->PoseMoved();
    impl->contacts.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    auto* v = static_cast<PhysicsVolume*>(callback.m_collisionObject->getUserPointer());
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
    const PhysicsVolume& self = *it->second;
    auto* shape = dynamic_cast<btConvexShape*>(self.shape.get());
    if (!shape) return std::nullopt;

    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& from, const btVector3& to, const Impl& world, const PhysicsVolume& self)
            : ClosestConvexResultCallback(from, to), world(world), self(self), motion(to - from) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* co = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* v = static_cast<PhysicsVolume*>(co->getUserPointer());
            return v && !v->volume->isTrigger && &v->volume->Object() != &self.volume->Object() &&
                   TakesPart(*v->volume) && !world.ignored.count(Impl::Key(v->volume, self.volume));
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
        const PhysicsVolume& self;
        btVector3 motion;
    };
    impl->PoseMoved();
    const btTransform from = self.Pose();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(motion));
    Callback callback(from.getOrigin(), to.getOrigin(), *impl, self);
    impl->contacts.convexSweepTest(shape, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RayHit hit;
    hit.volume = static_cast<const PhysicsVolume*>(callback.m_hitCollisionObject->getUserPointer())->volume;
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
    PhysicsVolume& va = *ia->second;
    PhysicsVolume& vb = *ib->second;
    std::erase_if(impl->pairs, [&](const Impl::Pair& p) {
        return (p.a == &va && p.b == &vb) || (p.a == &vb && p.b == &va);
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
    PhysicsVolume* va = ia->second.get();
    PhysicsVolume* vb = ib->second.get();
    if (vb->order < va->order) std::swap(va, vb);
    const Impl::Pair key{va, vb, false};
    auto it = std::lower_bound(impl->pairs.begin(), impl->pairs.end(), key);
    return it != impl->pairs.end() && it->Same(key);
}

}  // namespace engine
