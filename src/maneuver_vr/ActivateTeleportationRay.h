#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/xr/RayInteractor.h"

namespace maniobra {

// Holds the rig's two ray interactors (set by the scene); it has no behaviour of its own.
class ActivateTeleportationRay : public engine::Component {
public:
    engine::Ref<engine::RayInteractor> leftRay;
    engine::Ref<engine::RayInteractor> rightRay;
};

}  // namespace maniobra
