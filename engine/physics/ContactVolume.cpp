#include "engine/physics/ContactVolume.h"

#include "engine/core/Engine.h"

namespace engine {

void ContactVolume::OnCreate() { GetEngine().Physics().Add(*this); }

void ContactVolume::OnDestroy() { GetEngine().Physics().Remove(*this); }

}  // namespace engine
