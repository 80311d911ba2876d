#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

// The objects of one loaded scene. Name and tag lookups go through indexes kept in creation order, so
// "the first" and "all" are stable and never scan every object.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& GetEngine() const { return *engine; }
    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }

    SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
    // Marks the object and its children for destruction at the end of the frame. Their routines stop now.
    void Destroy(SceneObject& object);
    // Marks one component for destruction at the end of the frame.
    void Destroy(Component& component);

    // First active object with this name, or empty.
    Ref<SceneObject> Find(std::string_view objectName) const;
    // First active object with this tag, or empty.
    Ref<SceneObject> FindWithTag(std::string_view tagName) const;
    // Every active object with this tag, in creation order.
    std::vector<SceneObject*> FindAllWithTag(std::string_view tagName) const;
    // First enabled component of type T on an active object, in creation order.
    template <class T>
    Ref<T> FindComponent() const;

    std::size_t ObjectCount() const { return objects.size(); }
    // Grows with every change of any object's local pose or parent: equal versions, equal world poses.
    std::uint64_t TransformVersion() const { return transformVersion; }
    // Grows with every change that can change which components are active and enabled: a component added,
    // switched on or off or marked for destruction; an object activated, deactivated, re-parented or marked
    // for destruction. Equal versions, the same components taking part.
    std::uint64_t ActivityVersion() const { return activityVersion; }
    void ActivityChanged() { ++activityVersion; }
    // Hands over the objects whose local pose or parent changed since the last call, each once, in the
    // order of their first change (what lies below them moved too). For the physics world, which re-poses
    // only what moved.
    void TakeMovedObjects(std::vector<SceneObject*>& out);
    // Every component in creation order (the frame loop's iteration list).
    const std::vector<Component*>& AllComponents() const { return components; }

    // --- Engine side.
    // Runs pending creation hooks (in creation order) of components on active objects.
    void RunPendingCreates();
    // Runs the start hook of every active, enabled component that has not started yet.
    void RunPendingStarts();
    // Deletes what Destroy marked.
    void FlushDestroyed();
    bool Loaded() const { return loaded; }
    void MarkLoaded() { loaded = true; }

private:
    friend class SceneObject;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::vector<SceneObject*>, KeyHash, std::equal_to<>>;

    void IndexAdd(Index& index, const std::string& key, SceneObject* object);
    void IndexRemove(Index& index, const std::string& key, SceneObject* object);
    static SceneObject* FirstActive(const Index& index, std::string_view key);
    void OnComponentAttached(Component* component);
    void MarkDestroyed(SceneObject& object);

    Engine* engine;
    std::string name;
    int buildIndex;
    bool loaded = false;
    std::uint64_t nextId = 1;
    std::uint64_t transformVersion = 0;
    std::vector<SceneObject*> movedObjects;
    std::uint64_t activityVersion = 0;

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components;
    std::vector<Component*> pendingCreate;
    bool destroyQueued = false;
    Index byName;
    Index byTag;
};

template <class T>
Ref<T> Scene::FindComponent() const {
    for (Component* c : components) {
        if (auto* t = dynamic_cast<T*>(c); t && c->ActiveAndEnabled()) return Ref<T>(t);
    }
    return {};
}

}  // namespace engine
