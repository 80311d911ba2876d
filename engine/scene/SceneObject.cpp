/*
 * Keeps the object tree and each object's pose relative to its parent. World values are not
 * stored: every read walks the parent chain, and world setters convert into the parent's space
 * before storing. Changes of name, tag, activity and parent are passed to the scene, whose indexes
 * and pending hook lists depend on them.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& owner, std::uint64_t objectId, std::string objectName)
    : movedObjects(&owner.movedObjects),
      scene(&owner),
      id(objectId),
      name(std::move(objectName)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string value) {
    // Must run while name still holds the old key; IndexAdd then sorts by id, so a renamed object
    // keeps its creation-order place.
    scene->IndexRemove(scene->byName, name, this);
    name = std::move(value);
    scene->IndexAdd(scene->byName, name, this);
}

void SceneObject::SetTag(std::string value) {
    scene->IndexRemove(scene->byTag, tag, this);
    tag = std::move(value);
    scene->IndexAdd(scene->byTag, tag, this);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (!o->active) return false;
    }
    return true;
}

void SceneObject::SetActive(bool value) {
    if (active == value) return;
    const bool wasActive = ActiveInHierarchy();
    active = value;
    scene->ActivityChanged();
    // Switching on counts only if every ancestor is active too. Pending creation hooks run first,
    // across the whole scene, because QueueStart refuses components not yet created.
    if (!wasActive && value && ActiveInHierarchy()) {
        scene->RunPendingCreates();
        scene->QueueStartsBelow(*this);
    }
    if (wasActive && !value) {
        // Routines end with their object's activity, for the whole subtree.
        std::vector<SceneObject*> stack{this};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components)
                scene->GetEngine().Routines().StopAll(*c);
            stack.insert(stack.end(), o->children.begin(), o->children.end());
        }
    }
}

Vec3 SceneObject::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void SceneObject::SetPosition(const Vec3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    Moved();
}

Quat SceneObject::Rotation() const {
    return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

void SceneObject::SetRotation(const Quat& world) {
    // World is parent times local, so local is the parent's inverse times world.
    localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : glm::normalize(world);
    Moved();
}

// Multiplies axis by axis and ignores rotation between levels, so it is exact only without turned
// children under uneven scale.
Vec3 SceneObject::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

void SceneObject::Rotate(const Vec3& degrees, bool worldSpace) {
    const Quat turn = Euler(degrees);
    if (worldSpace) {
        // Multiplying on the left turns about world axes, on the right about the object's own.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(localRotation * turn);
    }
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 d = target - Position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, up));
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
    // Scale, then rotate, then move: (1,0,0) with scale 2, a quarter turn about z and position
    // (5,0,0) gives (5,2,0).
    const Vec3 p = localPosition + localRotation * (localScale * local);
    return parent ? parent->TransformPoint(p) : p;
}

void SceneObject::WorldPose(const Vec3& localPoint, Vec3& position, Quat& rotation) const {
    Vec3 p = localPoint;
    Quat q = Identity();
    // One climb yields both results, matching TransformPoint and Rotation without a separate walk
    // for each.
    for (const SceneObject* o = this; o; o = o->parent) {
        p = o->localPosition + o->localRotation * (o->localScale * p);
        q = o->localRotation * q;
    }
    position = p;
    rotation = glm::normalize(q);
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first. A scale axis near zero is
    // divided by 1 instead, keeping the result finite.
    const Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation) * (p - localPosition);
    const auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.0f : s; };
    return unrotated / Vec3(safe(localScale.x), safe(localScale.y), safe(localScale.z));
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    for (const SceneObject* p = newParent; p; p = p->parent) {
        if (p == this) return;  // would make a cycle
    }
    const bool wasActive = ActiveInHierarchy();
    // World values must be read before the parent changes, since they derive from the old chain.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    scene->ActivityChanged();
    Moved();
    if (parent && parent->destroyPending && !destroyPending) scene->JoinedDestroyed(*this);
    // Created components wait for their start from now; pending creation hooks still run at the next frame.
    if (!wasActive && ActiveInHierarchy()) scene->QueueStartsBelow(*this);
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 3 becomes local scale 2.
        const Vec3 ps = parent ? parent->LossyScale() : Vec3(1.0f);
        const auto safe = [](float s) { return std::abs(s) < 1e-12f ? 1.0f : s; };
        localScale = worldScale / Vec3(safe(ps.x), safe(ps.y), safe(ps.z));
        Moved();
    }
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw MissingReference("child " + std::to_string(index) + " of \"" + name + "\" does not exist");
    }
    return *children[static_cast<std::size_t>(index)];
}

int SceneObject::SiblingIndex() const {
    if (!parent) return 0;  // roots are not ordered among themselves
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner must be set and the component stored before the scene is told, as OnCreate may run
    // inside that call.
    component->owner = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    scene->OnComponentAttached(raw);
}

}  // namespace engine
