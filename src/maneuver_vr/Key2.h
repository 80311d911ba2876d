#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// Interlock key 2, which fits three locks: cabin 2's ("Key2.2"), cabin 4's ("Key2.4") and the low-voltage
// general breaker's ("Key2.5"). When its contact volume meets one of them, it snaps the key into that lock,
// makes its body kinematic, turns key and lock over 10 s and reports the step done. Each insertion at a
// live lock repeats the whole operation; the sequencer's gating decides which lock is live.
class Key2 : public engine::Component {
public:
    Key2();

    // The key that is placed and turned; it must carry a RigidBody.
    engine::Ref<engine::SceneObject> key;
    // The locks of cabin 2, cabin 4 and the low-voltage general breaker.
    engine::Ref<engine::SceneObject> cerradura2, cerradura4, cerradura5;
    // Absolute world targets of the key (the same at every lock) and of each lock.
    engine::Quat keyMission;
    engine::Quat cerraduraMission;
    // Where the key sits in locks 2, 4 and 5, world coordinates.
    engine::Vec3 posKey2{0.0f}, posKey4{0.0f}, posKey5{0.0f};
    engine::Ref<GameManager> gameManager;

    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    engine::Routine RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation);
};

}  // namespace maniobra
