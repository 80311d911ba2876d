#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/routine/RoutineHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Ref.h"

namespace engine {

class ContactVolume;
class Engine;
class Routine;
class Scene;
class SceneObject;

// Behaviour attached to a scene object. The engine calls the hooks through its guard (Engine::Guard):
// an exception thrown inside one is logged with the object's and the component's names and ends that
// call only. Inactive objects and disabled components receive no calls.
//
// Call order for one component: OnCreate when its scene is loaded (or when it is added to a loaded scene;
// deferred while its object is inactive), OnStart once before its first frame, then OnFrame each frame.
class Component : public Lifetime {
public:
    virtual ~Component() = default;

    SceneObject& Object() const { return *owner; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool ActiveAndEnabled() const;

    // Its creation hook has run; it is marked for destruction at the end of the frame.
    bool Created() const { return created; }
    bool DestroyPending() const { return destroyPending; }
    // Creation order within the scene (the order of every pass over components).
    std::uint64_t Order() const { return order; }

    // Name of the concrete class, for log lines.
    const std::string& TypeName() const;

    // Starts a routine owned by this component; its first step runs inside this call. The handle stops
    // that one routine (StopRoutine) for as long as it runs; once it has ended the handle is stale.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one running routine of this component, also from inside it (it ends at its next wait). A stale
    // handle, or one of another component's routine, stops nothing.
    void StopRoutine(RoutineHandle handle);
    bool RoutineRunning(RoutineHandle handle) const;
    // Stops every running routine of this component, also when called from inside one of them (that one
    // ends at its next wait).
    void StopAllRoutines();

    // Engine hooks.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnDestroy() {}
    // A contact volume of this object began or ended to overlap `other` (at least one is a trigger).
    virtual void OnOverlapBegin(ContactVolume& /*other*/) {}
    virtual void OnOverlapEnd(ContactVolume& /*other*/) {}
    // A solid contact volume of this object began to touch the solid `other`.
    virtual void OnCollisionBegin(ContactVolume& /*other*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    SceneObject* owner = nullptr;
    std::uint64_t order = 0;  // creation order within the scene
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool startQueued = false;  // on the scene's list of pending start hooks
    bool hasFrameHook = true;  // its class overrides OnFrame (or might: see SceneObject::AddComponent)
    bool destroyPending = false;
    bool destroyHookRun = false;
    mutable std::string typeName;
};

// Whether components of class T need the per-frame pass. A class in which nothing between Component and
// T declares OnFrame (so &T::OnFrame is still Component's) has no per-frame hook; any declaration, or
// one that cannot be seen from here (not public), counts as a hook.
template <class T>
constexpr bool kHasFrameHook = !requires {
    requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
};

}  // namespace engine
