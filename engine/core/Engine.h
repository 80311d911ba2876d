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
// place where the frame order is written (systems join it at the named phases of FramePhase):
//
//   1. pending creation hooks, then start hooks (components that have not had a frame yet)
//   2. phase BeforeRig
//   3. phase Rig: locomotion, tracked head and hands, held objects (RigSystem)
//   4. phase BeforePhysics
//   5. phase Physics: the physics step over the frame time, then the contact events it gathered
//   6. phase AfterPhysics: navigation, agents walk over the frame time (NavigationSystem)
//   7. per-frame hooks, in creation order
//   8. phase AfterFrameHooks
//   9. routine pass (routines whose wait is over)
//  10. phase EndOfFrame
//  11. end of frame: destruction, a requested scene change, then this frame's key presses are cleared
//  12. completion point: the main-thread completion queue is drained, finished spawned tasks are
//      reported, then phase Completion
//
// The gizmo list is emptied at the start of each frame.
//
// Within a phase the process services run first, then the scene's systems, each in registration order.
// Frame time = real step x time scale; a scale of 0 stops timed work while per-frame hooks still run.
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
    // The process services (the time scale, the input with its cursor state, the shared generator, the
    // gizmo list, later the mixer and the network manager): they outlive every load.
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
