#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Gizmos.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneList.h"
#include "engine/xr/RigSystem.h"

namespace engine {

// Owns the loaded scene and runs frames. RunFrame is the one place where the frame order is written:
//
//   1. pending creation hooks, then start hooks (components that have not had a frame yet)
//   2. rig update: locomotion, tracked head and hands, held objects (RigSystem)
//   3. physics step over the frame time, then the contact events it gathered
//   4. navigation: agents walk over the frame time (NavigationWorld)
//   5. per-frame hooks, in creation order
//   6. routine pass (routines whose wait is over)
//   7. end of frame: destruction, a requested scene change, then this frame's key presses are cleared
//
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
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }

    // --- Scenes.
    const SceneList& Scenes() const { return sceneList; }
    // Replaces the current scene now (program start-up, tests). False if the name is not in the list.
    bool LoadSceneNow(const std::string& name);
    // Replaces the current scene now with one built by `builder` (tests, tools).
    Scene& LoadSceneNow(const std::string& name, const SceneList::Builder& builder, int buildIndex = -1);
    // Single-scene loads at the end of the frame. An unknown name or index is logged as an error.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return scene ? scene->BuildIndex() : -1; }
    Scene& ActiveScene() const;
    bool HasScene() const { return scene != nullptr; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // --- Services.
    Log& GetLog() { return log; }
    Input& GetInput() { return input; }
    RoutineScheduler& Routines() { return *routines; }
    PhysicsWorld& Physics() { return *physics; }
    RigSystem& Rig() { return *rig; }
    NavigationWorld& Navigation() { return *navigation; }
    // The shared uniform generator; it outlives scene loads.
    Random& GetRandom() { return random; }
    // Debug lines of this frame; drawn by the window only when enabled.
    Gizmos& GetGizmos() { return gizmos; }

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
    void ReplaceScene(const std::string& name, const SceneList::Builder& builder, int buildIndex);
    void DispatchContacts();
    void ApplySceneChange();

    SceneList sceneList;
    Log log;
    Input input;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<RigSystem> rig;
    std::unique_ptr<NavigationWorld> navigation;
    Random random;
    Gizmos gizmos;
    std::unique_ptr<Scene> scene;
    std::vector<ContactEvent> contactEvents;

    std::uint64_t frameIndex = 0;
    float frameTime = 0.0f;
    double gameTime = 0.0;
    float timeScale = 1.0f;

    std::optional<int> pendingSceneIndex;
    bool quitRequested = false;
};

}  // namespace engine
