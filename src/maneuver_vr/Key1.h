#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// Interlock key 1, which fits the transformer cell's lock only. When its contact volume meets the lock
// (tagged "Key1.1"), it snaps the key into the lock, makes its body kinematic, turns key and lock over
// 10 s and reports the step done. It does not look at the current step: the sequencer's gating leaves the
// lock live only in its own step.
class Key1 : public engine::Component {
public:
    Key1();

    // The key that is placed and turned; it must carry a RigidBody.
    engine::Ref<engine::SceneObject> key;
    // The transformer cell's lock.
    engine::Ref<engine::SceneObject> cerradura1;
    // Absolute world targets of the key and of the lock.
    engine::Quat keyMission;
    engine::Quat cerraduraMission;
    // Where the key sits in the lock, world coordinates.
    engine::Vec3 posKey1{0.0f};
    engine::Ref<GameManager> gameManager;

    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    engine::Routine RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation);
};

}  // namespace maniobra
