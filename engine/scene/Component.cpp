#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::string DemangledName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    std::string full = status == 0 && name ? name.get() : mangled;
    // Keep the class name without its namespaces.
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

Scene& Component::GetScene() const { return owner->GetScene(); }

Engine& Component::GetEngine() const { return owner->GetScene().GetEngine(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!owner) return;
    owner->GetScene().ActivityChanged();
    if (value) owner->GetScene().QueueStart(*this);
}

bool Component::ActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }

const std::string& Component::TypeName() const {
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
