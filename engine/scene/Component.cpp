/*
 * Passes a component's calls on to its scene and to the engine's routine runner, both reached
 * through the owner pointer. That pointer is null until SceneObject::AttachComponent sets it, so
 * routine calls and scene access need an attached component.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Scene& Component::GetScene() const { return owner->GetScene(); }

Engine& Component::GetEngine() const { return owner->GetScene().GetEngine(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner) return;
    owner->GetScene().ActivityChanged();
    // The start pass drops components that are switched off, so enabling has to queue again;
    // QueueStart ignores one already started.
    if (value) owner->GetScene().QueueStart(*this);
}

bool Component::ActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }

const std::string& Component::TypeName() const {
    // Cached at the first call; inside a base constructor typeid would still give the base class.
    if (typeName.empty()) typeName = DemangledName(typeid(*this).name());
    return typeName;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(*this, handle); }

bool Component::RoutineRunning(RoutineHandle handle) const { return GetEngine().Routines().Running(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

}  // namespace engine
