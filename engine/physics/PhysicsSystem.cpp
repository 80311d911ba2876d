/*
 * Steps the physics world, then delivers the gathered contact events once the step is over, so
 * component hooks run outside it. Each event goes to the components on side a first, then to those
 * on side b, with the roles of self and other swapped.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Scene.h"

namespace engine {

PhysicsWorld& Physics(const Engine& engine) { return engine.SceneSystem<PhysicsSystem>().World(); }

void PhysicsSystem::Run(FramePhase /*phase*/) {
    world.Step(engine.FrameTime(), events);
    std::vector<ContactEvent> batch;
    // The swap leaves the member empty for the next step and lets the loop walk a list that hooks
    // cannot reach.
    batch.swap(events);
    for (const ContactEvent& e : batch) {
        // Either side may have gone during an earlier event of this step.
        if (!e.a.Live() || !e.b.Live()) continue;
        Deliver(e, *e.a.Raw(), *e.b.Raw());
        // Hooks on the first side may have destroyed either volume.
        if (!e.a.Live() || !e.b.Live()) continue;
        Deliver(e, *e.b.Raw(), *e.a.Raw());
    }
}

void PhysicsSystem::Deliver(const ContactEvent& e, ContactVolume& self, ContactVolume& other) {
    SceneObject& object = self.Object();
    if (object.DestroyPending() || !object.ActiveInHierarchy()) return;
    // A hook may add components: take the count first.
    const auto& list = object.Components();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, as a hook that adds components may reallocate the list.
        // Components added meanwhile lie past count and miss this event.
        Component* c = list[i].get();
        // Tested at each component's turn, so one that an earlier hook switched off is passed
        // over.
        if (!c->Enabled() || c->DestroyPending() || !c->Created()) continue;
        engine.Guard(*c, [&] {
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
}

}  // namespace engine
