#include "engine/core/Engine.h"

#include "engine/physics/ContactVolume.h"

namespace engine {

Engine::Engine(SceneList scenes)
    : sceneList(std::move(scenes)),
      routines(std::make_unique<RoutineScheduler>(*this)),
      physics(std::make_unique<PhysicsWorld>()),
      rig(std::make_unique<RigSystem>(*this)),
      navigation(std::make_unique<NavigationWorld>(log)) {}

Engine::~Engine() {
    routines->Clear();
    scene.reset();
}

Scene& Engine::ActiveScene() const {
    if (!scene) throw MissingReference("no scene is loaded");
    return *scene;
}

void Engine::ReportFailure(const Component& component, std::exception_ptr error) {
    std::string what;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown failure";
    }
    log.Error(component.Object().Name() + "/" + component.TypeName() + ": " + what);
}

void Engine::ReplaceScene(const std::string& name, const SceneList::Builder& builder, int buildIndex) {
    routines->Clear();
    contactEvents.clear();
    scene.reset();
    physics = std::make_unique<PhysicsWorld>();
    rig = std::make_unique<RigSystem>(*this);
    navigation = std::make_unique<NavigationWorld>(log);
    scene = std::make_unique<Scene>(*this, name, buildIndex);
    builder(*scene);
    scene->MarkLoaded();
    scene->RunPendingCreates();
    // The navigation mesh of the scene's walkable floors and obstacles, as they stand after creation.
    navigation->Build();
}

bool Engine::LoadSceneNow(const std::string& name) {
    const auto index = sceneList.IndexOf(name);
    if (!index) return false;
    ReplaceScene(name, sceneList.Build(*index), *index);
    return true;
}

Scene& Engine::LoadSceneNow(const std::string& name, const SceneList::Builder& builder, int buildIndex) {
    ReplaceScene(name, builder, buildIndex);
    return *scene;
}

void Engine::LoadScene(const std::string& name) {
    const auto index = sceneList.IndexOf(name);
    if (!index) {
        log.Error("scene \"" + name + "\" is not in the build list");
        return;
    }
    pendingSceneIndex = *index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneList.Count()) {
        log.Error("scene index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    pendingSceneIndex = buildIndex;
}

void Engine::RunFrame(float realStep) {
    ++frameIndex;
    frameTime = realStep * timeScale;
    gameTime += frameTime;
    gizmos.Clear();
    if (scene) {
        // 1. Creation and start hooks.
        scene->RunPendingCreates();
        scene->RunPendingStarts();

        // 2. The rig, posed before physics so that this frame's contacts see it where the devices put it.
        rig->Update();

        // 3. Physics, then its contact events.
        physics->Step(frameTime, contactEvents);
        DispatchContacts();

        // 4. Navigation: agents walk over the frame time; the per-frame hooks read where they are.
        navigation->Update(frameTime);

        // 5. Per-frame hooks; components added during the pass wait for the next frame.
        const auto& components = scene->AllComponents();
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components[i];
            if (!c->started || c->destroyPending || !c->ActiveAndEnabled()) continue;
            Guard(*c, [c] { c->OnFrame(); });
        }

        // 6. Routines.
        routines->ResumeDue(frameIndex, gameTime);

        // 7. End of frame.
        scene->FlushDestroyed();
    }
    ApplySceneChange();
    input.EndFrame();
}

void Engine::DispatchContacts() {
    std::vector<ContactEvent> events;
    events.swap(contactEvents);
    const auto deliver = [this](const ContactEvent& e, ContactVolume& self, ContactVolume& other) {
        SceneObject& object = self.Object();
        if (object.DestroyPending() || !object.ActiveInHierarchy()) return;
        // A hook may add components: take the count first.
        const auto& list = object.Components();
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i].get();
            if (!c->Enabled() || c->destroyPending || !c->created) continue;
            Guard(*c, [&] {
                switch (e.kind) {
                    case ContactEvent::Kind::OverlapBegin:
                        c->OnOverlapBegin(other);
                        break;
                    case ContactEvent::Kind::OverlapEnd:
                        c->OnOverlapEnd(other);
                        break;
                    case ContactEvent::Kind::CollisionBegin:
                        c->OnCollisionBegin(other);
                        break;
                }
            });
        }
    };
    for (const ContactEvent& e : events) {
        // Either side may have gone during an earlier event of this step.
        if (!e.a.Live() || !e.b.Live()) continue;
        deliver(e, *e.a.Raw(), *e.b.Raw());
        if (!e.a.Live() || !e.b.Live()) continue;
        deliver(e, *e.b.Raw(), *e.a.Raw());
    }
}

void Engine::ApplySceneChange() {
    if (!pendingSceneIndex) return;
    const int index = *pendingSceneIndex;
    pendingSceneIndex.reset();
    ReplaceScene(sceneList.Name(index), sceneList.Build(index), index);
}

}  // namespace engine
