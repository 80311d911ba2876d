#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeSlot.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Engine;

// The components of one type in a scene's type index, in creation order, as T pointers.
template <class T>
class ComponentsOfType {
public:
    explicit ComponentsOfType(const std::vector<Component*>& list) : list(&list) {}
    struct Iterator {
        std::vector<Component*>::const_iterator at;
        T* operator*() const { return static_cast<T*>(*at); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {list->begin()}; }
    Iterator end() const { return {list->end()}; }
    std::size_t size() const { return list->size(); }
    bool empty() const { return list->empty(); }
    T* operator[](std::size_t i) const { return static_cast<T*>((*list)[i]); }

private:
    const std::vector<Component*>* list;
};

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
    // Every component of type T (or derived from it), in creation order, whatever its state, until the end
    // of the frame in which it is destroyed. The first call for a type builds its index with one walk over
    // the components; from then on adding and destroying components keep it up to date, so the lookups that
    // run every frame (cameras, renderers, lights, interface elements, bodies) never walk them all. Adding a
    // component of type T while walking the result invalidates it.
    template <class T>
    ComponentsOfType<T> ComponentsOf() const {
        static_assert(std::is_base_of_v<Component, T>);
        return ComponentsOfType<T>(IndexOf(TypeSlots::Of<T>(), [](const Component* c) {
                                       return dynamic_cast<const T*>(c) != nullptr;
                                   }).members);
    }
    // Every component of any of the types Ts, in creation order (one index for the set of types).
    template <class... Ts>
    ComponentsOfType<Component> ComponentsOfAny() const {
        return ComponentsOfType<Component>(IndexOf(TypeSlots::Of<TypeSet<Ts...>>(), [](const Component* c) {
                                               return (... || (dynamic_cast<const Ts*>(c) != nullptr));
                                           }).members);
    }

    std::size_t ObjectCount() const { return objects.size(); }
    // Grows with every change that can change which components are active and enabled: a component added,
    // switched on or off or marked for destruction; an object activated, deactivated, re-parented or marked
    // for destruction. Equal versions, the same components taking part.
    std::uint64_t ActivityVersion() const { return activityVersion; }
    void ActivityChanged() { ++activityVersion; }
    // Hands over the objects whose local pose or parent changed since the last call, each once, in the
    // order of their first change (what lies below them moved too). For the physics world, which re-poses
    // only what moved.
    void TakeMovedObjects(std::vector<SceneObject*>& out);
    // Every component in creation order.
    const std::vector<Component*>& AllComponents() const { return components; }
    // The components whose class has a per-frame hook (kHasFrameHook), in creation order, whatever their
    // state, until the end of the frame in which they are destroyed: the per-frame pass's list.
    const std::vector<Component*>& FrameHookComponents() const { return frameHooks; }

    // --- Engine side.
    // Runs pending creation hooks (in creation order) of components on active objects.
    void RunPendingCreates();
    // Runs the start hook of every active, enabled component that has not started yet, in creation order;
    // components made during the pass, or switched on behind the pass's place, start next frame. Only the
    // components queued since the last pass are looked at (QueueStart).
    void RunPendingStarts();
    // Puts a created component that has not started on the list the next start pass looks at. Called when
    // its creation hook runs, when it is enabled and when its object becomes active in the hierarchy; the
    // pass drops what is still switched off, and the next of these calls brings it back.
    void QueueStart(Component& component);
    // Deletes what Destroy marked: first the destroy hooks, repeated until nothing more is pending (a hook
    // may destroy other objects, add components or activate objects), then the memory.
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
    template <class... Ts>
    struct TypeSet {};
    struct TypeIndex {
        bool (*matches)(const Component*);
        std::vector<Component*> members;
    };
    const TypeIndex& IndexOf(std::size_t slot, bool (*matches)(const Component*)) const;
    void OnComponentAttached(Component* component);
    // Queues the start hooks of the created, not yet started components at and below an object that has
    // just become active in the hierarchy (inactive branches stay out).
    void QueueStartsBelow(SceneObject& object);
    void MarkDestroyed(SceneObject& object);
    // A component or a child joined an object marked for destruction: it goes with it (logged).
    void JoinedDestroyed(Component& component);
    void JoinedDestroyed(SceneObject& child);

    Engine* engine;
    std::string name;
    int buildIndex;
    bool loaded = false;
    std::uint64_t nextId = 1;
    std::uint64_t nextComponentOrder = 0;
    std::vector<SceneObject*> movedObjects;
    std::uint64_t activityVersion = 0;

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<Component*> components;
    std::vector<Component*> pendingCreate;
    std::vector<Component*> pendingStart;
    bool pendingStartSorted = true;  // pendingStart is in creation order
    std::vector<Component*> frameHooks;
    bool destroyQueued = false;
    Index byName;
    Index byTag;
    mutable std::vector<std::unique_ptr<TypeIndex>> typeIndexes;  // by type slot; built on first ask
    mutable std::vector<TypeIndex*> builtIndexes;
};

template <class T>
Ref<T> Scene::FindComponent() const {
    for (T* t : ComponentsOf<T>()) {
        if (t->ActiveAndEnabled()) return Ref<T>(t);
    }
    return {};
}

}  // namespace engine
