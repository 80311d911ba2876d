#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// An object of a scene: name, tag, active flag, transform (local pose relative to the parent), children
// and components. Created and destroyed only through its Scene.
class SceneObject : public Lifetime {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    Scene& GetScene() const { return *scene; }
    // Creation order within the scene; lookups return objects in this order.
    std::uint64_t Id() const { return id; }

    const std::string& Name() const { return name; }
    void SetName(std::string value);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    // Deactivating stops the routines of every component below this object.
    void SetActive(bool value);

    // --- Transform. Rotations are unit quaternions; positions in scene units.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& value) {
        localPosition = value;
        Moved();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& value) {
        localRotation = glm::normalize(value);
        Moved();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& value) {
        localScale = value;
        Moved();
    }
    // Local rotation as Euler angles in degrees.
    Vec3 LocalEulerAngles() const { return EulerAngles(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // Product of the scales up the hierarchy (exact without rotated, non-uniformly scaled parents).
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }

    // Turns by Euler angles in degrees: about the object's own axes (local) or the scene's (world).
    void Rotate(const Vec3& degrees, bool worldSpace = false);
    // Turns so that forward points at `target`.
    void LookAt(const Vec3& target, const Vec3& up = kUp);

    Vec3 TransformPoint(const Vec3& local) const;
    // The world rotation and the world position of a local point, in one walk up the hierarchy.
    void WorldPose(const Vec3& localPoint, Vec3& position, Quat& rotation) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // --- Hierarchy.
    SceneObject* Parent() const { return parent; }
    // With keepWorldPose the object stays where it is in the scene; without it its local pose is kept.
    // A null parent detaches it.
    void SetParent(SceneObject* newParent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    // Raises MissingReference past the last child.
    SceneObject& Child(int index) const;
    const std::vector<SceneObject*>& Children() const { return children; }
    int SiblingIndex() const;

    // --- Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    // First component of type T (or derived from it), or an empty reference.
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // First T on this object or below it (active objects only, depth first).
    template <class T>
    Ref<T> GetComponentInChildren() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool DestroyPending() const { return destroyPending; }

    // Asks for the cache lines of the activity, the local pose and the hierarchy links: for walks over
    // many objects scattered in memory, a few objects ahead.
    void Prefetch() const { PrefetchSpan(&active, &children + 1); }

private:
    friend class Scene;
    SceneObject(Scene& scene, std::uint64_t id, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void EndLife() { EndLifetime(); }
    // Every change of a local pose or of the hierarchy puts the object (once) on the scene's list of
    // moved objects.
    void Moved() {
        if (!onMovedList) {
            onMovedList = true;
            movedObjects->push_back(this);
        }
    }

    // What the passes over many objects read (activity, the moved list, the local pose, the hierarchy)
    // lies together, from `active` to `children` (see Prefetch).
    bool active = true;
    bool destroyPending = false;
    bool onMovedList = false;
    std::vector<SceneObject*>* movedObjects;
    Vec3 localPosition{0.0f};
    Quat localRotation = Identity();
    Vec3 localScale{1.0f};
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;

    Scene* scene;
    std::uint64_t id;
    std::string name;
    std::string tag = "Untagged";
    std::vector<std::unique_ptr<Component>> components;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hasFrameHook = kHasFrameHook<T>;
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
    }
    return {};
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
Ref<T> SceneObject::GetComponentInChildren() const {
    if (!ActiveInHierarchy()) return {};
    if (auto own = GetComponent<T>()) return own;
    for (SceneObject* child : children) {
        if (auto found = child->GetComponentInChildren<T>()) return found;
    }
    return {};
}

}  // namespace engine
