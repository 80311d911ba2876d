#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CompletionQueue.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneList.h"
#include "engine/core/Services.h"
#include "engine/core/System.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/TimeScale.h"
#include "engine/input/Input.h"
#include "engine/render/Gizmos.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

namespace engine {

class Component;
class Scene;

// Owns the loaded scene, its systems and the process services, and runs frames. RunFrame is the one
// place where the frame order is written; engine work joins it as systems (System: one Run(phase) call)
// at the named phases of FramePhase:
//
//   1. frame time = real step x time scale; game time += frame time; real time += real step; the gizmo
//      list is emptied
//   2. pending creation hooks, then the start hooks of components that have not had a frame yet, in
//      creation order: an active, enabled component starts in the first frame it is so after its
//      creation; one that a start hook switches on starts in the same pass if it was created after that
//      component, else (or if made during the pass) next frame
//   3. phase BeforeRig
//   4. phase Rig: locomotion, then the tracked head and hands, then held objects (RigSystem)
//   5. phase BeforePhysics
//   6. phase Physics: the physics step over the frame time, then the contact events it gathered, to
//      every enabled component of both volumes' objects (PhysicsSystem)
//   7. phase AfterPhysics: the navigation crowd takes the fixed steps that fall in the frame time and its
//      objects are put between its last two steps, so the per-frame hooks read this frame's positions
//      (NavigationSystem)
//   8. per-frame hooks of started, active, enabled components, in creation order (components added
//      during the pass run next frame)
//   9. phase AfterFrameHooks
//  10. routine pass: routines whose wait is over resume, in start order
//  11. phase EndOfFrame
//  12. end of frame: what Destroy marked goes, a requested scene load replaces the scene, then this
//      frame's key presses are cleared
//  13. completion point: the main-thread completion queue is drained, finished spawned tasks are
//      reported, then phase Completion
//
// Steps 2 to 11 and the destruction run only while a scene is loaded. Within a phase the process
// services run first, then the scene's systems, each in registration order; a system that throws is
// logged under its class name and the frame goes on. A time scale of 0 makes the frame time 0: per-frame
// hooks still run while timed waits, physics and navigation stand still.
class Engine {
public:
    explicit Engine(SceneList scenes = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- Frames.
    // `realStep` in seconds (the wall-clock time since the previous frame, or a fixed test step).
    void RunFrame(float realStep);
    std::uint64_t FrameIndex() const { return frameIndex; }
    // Scaled time of the current frame, seconds.
    float FrameTime() const { return frameTime; }
    // Sum of the scaled frame times, seconds.
    double GameTime() const { return gameTime; }
    // Sum of the real steps, seconds (not scaled: runs on while time stands still).
    double RealTime() const { return realTime; }
    float GetTimeScale() const { return timeScale->Scale(); }
    void SetTimeScale(float scale) { timeScale->SetScale(scale); }

    // --- Scenes.
    const SceneList& Scenes() const { return sceneList; }
    // Replaces the current scene now (program start-up, tests). False if the name is not in the list.
    // Called inside a frame or a load (from a hook, a routine, a bound action) it becomes LoadScene: the
    // scene is replaced at the end of the frame, never under the running code.
    bool LoadSceneNow(const std::string& name);
    // Replaces the current scene now with one built by `builder` (tests, tools). Inside a frame or a load
    // it is deferred to the end of the frame like LoadScene, and returns the current scene.
    Scene& LoadSceneNow(const std::string& name, const SceneList::Builder& builder, int buildIndex = -1);
    // Single-scene loads at the end of the frame. An unknown name or index is logged as an error.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const;
    Scene& ActiveScene() const;
    bool HasScene() const { return scene != nullptr; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // --- Systems and services.
    // What each load makes for the new scene (empty at first: AddBuiltInSystems adds the rig, physics and
    // navigation). Changes take effect at the next load.
    SystemRegistry& Systems() { return registry; }
    // The loaded scene's system of type T, or null.
    template <class T>
    T* FindSceneSystem() const {
        const std::size_t slot = TypeSlots::Of<T>();
        return slot < sceneSystemBySlot.size() ? static_cast<T*>(sceneSystemBySlot[slot]) : nullptr;
    }
    // Raises MissingReference when the scene has no system of type T (no scene is loaded).
    template <class T>
    T& SceneSystem() const {
        if (T* found = FindSceneSystem<T>()) return *found;
        throw MissingReference("no scene system " + DemangledName(typeid(T).name()) +
                               " (no scene is loaded)");
    }
    // The process services: the time scale, the input with its cursor state, the shared generator and the
    // gizmo list, made with the engine, and the sound mixer, the online services and the network manager,
    // made when first needed. They outlive every load.
    Services& GetServices() { return services; }
    // Makes a process service that is also a system and joins it to `phases`.
    template <class T, class... Args>
    T& AddService(const std::vector<FramePhase>& phases, Args&&... args) {
        const bool existed = services.Contains<T>();
        T& service = services.Emplace<T>(std::forward<Args>(args)...);
        if (!existed) {
            for (FramePhase phase : phases)
                servicePhases[static_cast<std::size_t>(phase)].push_back(&service);
        }
        return service;
    }

    Log& GetLog() { return log; }
    Input& GetInput() { return *input; }
    RoutineScheduler& Routines() { return *routines; }
    // The shared uniform generator, a process service.
    Random& GetRandom() { return *random; }
    // Debug lines of this frame; drawn by the window only when enabled. Outlives loads.
    Gizmos& GetGizmos() { return *gizmos; }

    // --- Tasks.
    // Work handed to the main thread; drained at the completion point of each frame.
    CompletionQueue& Completions() { return completions; }
    // Runs `task` on its own (fire and forget): started now, kept until it finishes; a failure that
    // escapes it goes to ReportTaskFailure. Spawned tasks outlive scene loads.
    template <class T>
    void Spawn(Task<T> task) {
        Keep(std::make_unique<Spawned<T>>(std::move(task)));
    }
    // Spawn for a task that belongs to `owner` (a coroutine of the component, using its fields): once the
    // owner is destroyed the task is dropped where it waits and never resumed again, silently.
    template <class T>
    void Spawn(const Lifetime& owner, Task<T> task) {
        auto run = std::make_unique<Spawned<T>>(std::move(task));
        run->owner = owner.Token();
        run->owned = true;
        Keep(std::move(run));
    }
    std::size_t SpawnedCount() const { return spawned.size(); }
    // The one handler of failures that escape spawned tasks and completion calls: an error line.
    void ReportTaskFailure(std::exception_ptr error);

    // Every hook, routine step and bound action runs through here: an exception is logged at error
    // level with the object's and the component's names, and only that call ends.
    template <class F>
    void Guard(const Component& component, F&& call) {
        try {
            call();
        } catch (...) {
            ReportFailure(component, std::current_exception());
        }
    }
    void ReportFailure(const Component& component, std::exception_ptr error);

private:
    struct SpawnedBase {
        virtual ~SpawnedBase() = default;
        virtual void Start() = 0;
        virtual bool Done() const = 0;
        virtual std::exception_ptr Failure() const = 0;
        bool Orphaned() const { return owned && owner.expired(); }
        std::weak_ptr<char> owner;
        bool owned = false;
    };
    template <class T>
    struct Spawned : SpawnedBase {
        explicit Spawned(Task<T> t) : task(std::move(t)) {}
        void Start() override { task.Start(); }
        bool Done() const override { return task.Done(); }
        std::exception_ptr Failure() const override { return task.Failure(); }
        Task<T> task;
    };

    void Keep(std::unique_ptr<SpawnedBase> run);
    // Drops the spawned tasks whose owner is gone; their waits end unanswered.
    void DropOrphanedTasks();

    void ReplaceScene(const std::string& name, const SceneList::Builder& builder, int buildIndex);
    void MakeSceneSystems();
    void DropSceneSystems();
    void RunPhase(FramePhase phase);
    void RunFrameHooks();
    void RunCompletionPoint();
    void ApplySceneChange();

    SceneList sceneList;
    Log log;
    Services services;
    TimeScale* timeScale;
    Input* input;
    Random* random;
    Gizmos* gizmos;
    CompletionQueue completions;
    std::vector<std::unique_ptr<SpawnedBase>> spawned;
    std::unique_ptr<RoutineScheduler> routines;
    SystemRegistry registry;
    std::vector<std::unique_ptr<System>> sceneSystems;
    std::vector<System*> sceneSystemBySlot;
    std::array<std::vector<System*>, kFramePhaseCount> servicePhases;
    std::array<std::vector<System*>, kFramePhaseCount> scenePhases;
    std::unique_ptr<Scene> scene;

    std::uint64_t frameIndex = 0;
    float frameTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;

    struct PendingLoad {
        std::string name;
        SceneList::Builder builder;
        int buildIndex;
    };
    std::optional<PendingLoad> pendingLoad;
    bool busy = false;  // inside RunFrame or a scene replacement
    bool quitRequested = false;
};

}  // namespace engine
