/*
 * Drives the frame order and swaps scenes. RunFrame advances the clocks, runs the loaded scene's
 * phases, hooks and routines, then applies a waiting load and drains the completion queue. A load
 * requested while busy is set goes into pendingLoad, a single slot where the latest request wins,
 * and ReplaceScene does the swap once the running scene code has returned. Exceptions from phase
 * systems, per-frame hooks and spawned tasks become failure lines in the log.
 */
#include "engine/core/Engine.h"

#include <typeinfo>

#include "engine/core/Prefetch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// An exception_ptr can't be inspected directly, so it is rethrown to reach what(); a thrown int,
// say, has no text to give.
std::string FailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

Engine::Engine(SceneList scenes)
    : sceneList(std::move(scenes)),
      timeScale(&services.Emplace<TimeScale>()),
      input(&services.Emplace<Input>()),
      random(&services.Emplace<Random>()),
      gizmos(&services.Emplace<Gizmos>()),
      routines(std::make_unique<RoutineScheduler>(*this)) {}

Engine::~Engine() {
    // Left to the members' reverse declaration order, the scene systems would go before the
    // routines and spawned tasks; clearing by hand ends those first.
    routines->Clear();
    spawned.clear();
    scene.reset();
    DropSceneSystems();
}

int Engine::ActiveSceneIndex() const { return scene ? scene->BuildIndex() : -1; }

Scene& Engine::ActiveScene() const {
    if (!scene) throw MissingReference("no scene is loaded");
    return *scene;
}

void Engine::ReportFailure(const Component& component, std::exception_ptr error) {
    log.Failure(component.Object().Name() + "/" + component.TypeName() + ": " + FailureText(error), realTime);
}

void Engine::ReportTaskFailure(std::exception_ptr error) {
    log.Failure("task: " + FailureText(error), realTime);
}

void Engine::MakeSceneSystems() {
    for (const SystemRegistry::Entry& entry : registry.Entries()) {
        sceneSystems.push_back(entry.make(*this));
        System* system = sceneSystems.back().get();
        // Slots need not arrive in order, so the table grows on demand: at size 2, slot 5 makes it
        // 6 and leaves 2 to 4 null.
        if (sceneSystemBySlot.size() <= entry.slot) sceneSystemBySlot.resize(entry.slot + 1, nullptr);
        sceneSystemBySlot[entry.slot] = system;
        for (FramePhase phase : entry.phases)
            scenePhases[static_cast<std::size_t>(phase)].push_back(system);
    }
}

void Engine::DropSceneSystems() {
    for (auto& list : scenePhases)
        list.clear();
    // Nulled before the systems die, so a lookup made during their destruction gets null rather
    // than a dangling pointer.
    std::fill(sceneSystemBySlot.begin(), sceneSystemBySlot.end(), nullptr);
    // Last made, first gone.
    while (!sceneSystems.empty())
        sceneSystems.pop_back();
}

void Engine::ReplaceScene(const std::string& name, const SceneList::Builder& builder, int buildIndex) {
    // Only the outermost call clears busy: when a frame applies the load, its completion point is
    // still to come, and loads requested there must stay deferred.
    const bool outer = !busy;
    busy = true;
    routines->Clear();
    // The objects go before the systems they registered with, and their tasks with them.
    scene.reset();
    DropOrphanedTasks();
    DropSceneSystems();
    MakeSceneSystems();
    scene = std::make_unique<Scene>(*this, name, buildIndex);
    builder(*scene);
    scene->MarkLoaded();
    scene->RunPendingCreates();
    // E.g. the navigation mesh of the walkable floors and obstacles, as they stand after creation.
    for (const auto& system : sceneSystems)
        system->OnSceneLoaded();
    if (outer) busy = false;
}

bool Engine::LoadSceneNow(const std::string& name) {
    const auto index = sceneList.IndexOf(name);
    if (!index) return false;
    if (busy) {
        // True here means the load was accepted, not done; the current scene stays until
        // ApplySceneChange runs.
        LoadScene(*index);
        return true;
    }
    ReplaceScene(name, sceneList.Build(*index), *index);
    return true;
}

Scene& Engine::LoadSceneNow(const std::string& name, const SceneList::Builder& builder, int buildIndex) {
    if (busy) {
        pendingLoad = PendingLoad{name, builder, buildIndex};
        return ActiveScene();
    }
    ReplaceScene(name, builder, buildIndex);
    return *scene;
}

void Engine::LoadScene(const std::string& name) {
    const auto index = sceneList.IndexOf(name);
    if (!index) {
        log.Error("scene \"" + name + "\" is not in the build list");
        return;
    }
    LoadScene(*index);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneList.Count()) {
        log.Error("scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    pendingLoad = PendingLoad{sceneList.Name(buildIndex), sceneList.Build(buildIndex), buildIndex};
}

void Engine::RunFrame(float realStep) {
    busy = true;
    ++frameIndex;
    // A real step of 0.02 s at scale 0.5 adds 0.01 to game time and 0.02 to real time.
    frameTime = realStep * GetTimeScale();
    gameTime += frameTime;
    realTime += realStep;
    gizmos->Clear();
    if (scene) {
        scene->RunPendingCreates();
        scene->RunPendingStarts();
        RunPhase(FramePhase::BeforeRig);
        // The rig is posed before physics, so that this frame's contacts see it where the devices put it.
        RunPhase(FramePhase::Rig);
        RunPhase(FramePhase::BeforePhysics);
        RunPhase(FramePhase::Physics);
        RunPhase(FramePhase::AfterPhysics);
        RunFrameHooks();
        RunPhase(FramePhase::AfterFrameHooks);
        routines->ResumeDue(frameIndex, gameTime);
        RunPhase(FramePhase::EndOfFrame);
        scene->FlushDestroyed();
    }
    // Runs before EndFrame, so creation hooks of a new scene still see this frame's key presses.
    ApplySceneChange();
    input->EndFrame();
    RunCompletionPoint();
    RunPhase(FramePhase::Completion);
    log.Tick(realTime);
    busy = false;
}

void Engine::RunPhase(FramePhase phase) {
    const std::size_t index = static_cast<std::size_t>(phase);
    for (auto* list : {&servicePhases[index], &scenePhases[index]}) {
        // A system's own failure is engine trouble, but it ends only that call, like a hook's.
        for (std::size_t i = 0; i < list->size(); ++i) {
            System* system = (*list)[i];
            try {
                system->Run(phase);
            } catch (...) {
                log.Failure(
                    DemangledName(typeid(*system).name()) + ": " + FailureText(std::current_exception()),
                    realTime);
            }
        }
    }
}

void Engine::RunFrameHooks() {
    // Only the components whose class has a per-frame hook. Components added during the pass wait for the
    // next frame. In a large scene the components and their objects lie scattered in memory: each is
    // fetched a few components ahead, the object once its component has arrived.
    const auto& components = scene->FrameHookComponents();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 * kFetchAhead < count) {
            // The class's own fields follow the base's.
            const Component* ahead = components[i + 4 * kFetchAhead];
            PrefetchWhole(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Component) + 63);
        }
        if (i + 2 * kFetchAhead < count) components[i + 2 * kFetchAhead]->owner->Prefetch();
        Component* c = components[i];
        // Tested at each component's turn, so a hook can disable or destroy a later component and
        // that one is skipped in this same pass.
        if (!c->started || c->destroyPending || !c->ActiveAndEnabled()) continue;
        Guard(*c, [c] { c->OnFrame(); });
    }
}

void Engine::Keep(std::unique_ptr<SpawnedBase> run) {
    // Start may run the task to its end at once; such a task is reported here and never enters the
    // list.
    run->Start();
    if (run->Done()) {
        if (auto failure = run->Failure()) ReportTaskFailure(failure);
        return;
    }
    spawned.push_back(std::move(run));
}

void Engine::DropOrphanedTasks() {
    std::erase_if(spawned, [](const std::unique_ptr<SpawnedBase>& run) { return run->Orphaned(); });
}

void Engine::RunCompletionPoint() {
    // Before anything resumes: a task never wakes into its destroyed owner.
    DropOrphanedTasks();
    for (const std::exception_ptr& failure : completions.Drain())
        ReportTaskFailure(failure);
    // Swept after the drain, since a drained call may finish a waiting task, which is then
    // reported this frame.
    std::erase_if(spawned, [this](const std::unique_ptr<SpawnedBase>& run) {
        if (!run->Done()) return false;
        if (auto failure = run->Failure()) ReportTaskFailure(failure);
        return true;
    });
}

void Engine::ApplySceneChange() {
    if (!pendingLoad) return;
    const PendingLoad load = std::move(*pendingLoad);
    // Emptied before the replacement, so a load requested while the new scene is being built lands
    // in a free slot and waits for the next frame instead of being wiped.
    pendingLoad.reset();
    ReplaceScene(load.name, load.builder, load.buildIndex);
}

}  // namespace engine
