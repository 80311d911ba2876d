#pragma once
#include "engine/core/Log.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The riders' stop test: the other volume's object is tagged exactly "Parada". A stop writes "hi".
inline bool EntersStop(engine::ContactVolume& other, engine::Log& log) {
    if (other.Object().Tag() != "Parada") return false;
    log.Info("hi");
    return true;
}

}  // namespace maniobra
