#pragma once
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Component.h"
#include "engine/xr/HeadTrackingDriver.h"

namespace maniobra {

// The wall guard, on the trainee's head with a trigger volume: while it overlaps a volume tagged "Pared",
// head tracking on the main camera follows only the headset's rotation, so leaning does not carry the view
// into the wall. It keeps no count: the first exit from any wall restores full tracking.
class Pared : public engine::Component {
public:
    void OnOverlapBegin(engine::ContactVolume& other) override;
    void OnOverlapEnd(engine::ContactVolume& other) override;

private:
    void SetTracking(engine::TrackingMode mode) const;
};

}  // namespace maniobra
