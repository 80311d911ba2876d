/*
 * Keeps the rig components of a scene in the order they were added and runs them phase by phase.
 * Add ignores a component already listed, so none runs twice a frame.
 */
#include "engine/xr/RigSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/RigComponent.h"

namespace engine {

RigSystem& Rig(const Engine& engine) { return engine.SceneSystem<RigSystem>(); }

void RigSystem::Add(RigComponent& component) {
    if (std::find(members.begin(), members.end(), &component) == members.end())
        members.emplace_back(component);
}

void RigSystem::Remove(RigComponent& component) {
    std::erase_if(members, [&](const Ref<RigComponent>& m) { return m.Raw() == &component; });
}

void RigSystem::Update() {
    std::erase_if(members, [](const Ref<RigComponent>& m) { return !m.Live(); });
    // An update may create or destroy rig components: run over the list as it stands.
    const std::vector<Ref<RigComponent>> current = members;
    // One pass per phase over the same list, so a hand created before the move provider still runs
    // after it.
    for (const RigPhase phase : {RigPhase::Locomotion, RigPhase::Tracking, RigPhase::Holding}) {
        for (const Ref<RigComponent>& member : current) {
            RigComponent* c = member.TryGet();
            // Checked just before each turn, since a component run earlier in this update may have
            // disabled or destroyed this one.
            if (!c || c->Phase() != phase || !c->ActiveAndEnabled() || c->Object().DestroyPending()) continue;
            engine.Guard(*c, [c] { c->OnRigUpdate(); });
        }
    }
}

}  // namespace engine
