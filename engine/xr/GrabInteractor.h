#pragma once
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Ref.h"
#include "engine/xr/Grabbable.h"
#include "engine/xr/RigComponent.h"

namespace engine {

// A hand's grab. The hand's contact volume finds what it touches; in the frame in which `grabAction` rises
// to `grabThreshold` or more, the hand picks up the nearest touched Grabbable that no other hand holds.
// The object keeps the pose relative to the hand it had when it was picked up and follows the hand each
// frame (see Grabbable for kinematic bodies); when the action falls below the threshold the hand lets go.
// Runs after the tracked hands have been posed, before physics.
class GrabInteractor : public RigComponent {
public:
    InputAction grabAction;
    float grabThreshold = 0.5f;

    const Ref<Grabbable>& Held() const { return held; }

    RigPhase Phase() const override { return RigPhase::Holding; }
    void OnRigUpdate() override;
    void OnOverlapBegin(ContactVolume& other) override;
    void OnOverlapEnd(ContactVolume& other) override;

private:
    void Grab();
    void Follow();
    void Release();
    bool Touching(const ContactVolume& other) const;

    std::vector<Ref<ContactVolume>> touched;
    Ref<Grabbable> held;
    Vec3 heldOffset{0.0f};
    Quat heldTurn = Identity();
    bool heldGravity = true;
    bool wasPressed = false;
};

}  // namespace engine
