#pragma once
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/ContinuousMoveProvider.h"

namespace maniobra {

class WaypointMoverVr;

// The head-mounted rider, on the rig's root next to its contact volume. When that volume enters the stop
// (a trigger on an object tagged "Parada") the rider boards: "hi" in the log, the rig becomes a child of
// the train at the seat marker's place, its walking stops, and the train starts.
class PlayerVR : public engine::Component {
public:
    // The rig's root, which boarding seats: the object this component is on.
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> tren;
    // The seat marker, a child of the train.
    engine::Ref<engine::SceneObject> coordenada;
    engine::Ref<engine::ContinuousMoveProvider> locomotionProvider;
    // Aboard: true from boarding until the ride end.
    bool playerDentro = false;
    // May be left unset: boarding then seats the rider without starting the train.
    engine::Ref<WaypointMoverVr> waypointMover;
    // Nothing reads it: the stop is known by its tag.
    engine::Ref<engine::SceneObject> parada;

    void OnStart() override;
    void OnOverlapBegin(engine::ContactVolume& other) override;
};

}  // namespace maniobra
