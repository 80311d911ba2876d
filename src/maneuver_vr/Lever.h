#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// The removable operating lever. When its contact volume meets a lever target point (tagged by cabin,
// mechanism and operation), it snaps the lever to that cabin's operating point, makes its body
// kinematic, turns the lever and the cabin's position indicator over 10 s and reports the step done.
// It does not look at the current step: the sequencer's gating leaves only the current target live.
class Lever : public engine::Component {
public:
    Lever();

    // The lever that is placed and turned; it must carry a RigidBody.
    engine::Ref<engine::SceneObject> lever;
    // Position indicators of cabins 1 to 4.
    engine::Ref<engine::SceneObject> comprobador1, comprobador2, comprobador3, comprobador4;

    // Absolute world targets, about z: the lever's after each operation, then the indicator's.
    engine::Quat openGround;
    engine::Quat closeGround;
    engine::Quat openSec;
    engine::Quat closeSec;
    engine::Quat closeGroundComp;
    engine::Quat closeSecComp;
    engine::Quat openGroundComp;
    engine::Quat openSecComp;

    // Snap positions relative to the lever's parent, scene units: odd numbers the disconnector, even
    // numbers the earthing switch, two per cabin (posLever/posLever2 cabin 1 ... posLever7/posLever8 cabin
    // 4).
    engine::Vec3 posLever{0.0f}, posLever2{0.0f}, posLever3{0.0f}, posLever4{0.0f};
    engine::Vec3 posLever5{0.0f}, posLever6{0.0f}, posLever7{0.0f}, posLever8{0.0f};

    engine::Ref<GameManager> gameManager;

    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    engine::Routine ItemRotate(engine::Ref<engine::SceneObject> item, engine::Quat rotation);
};

}  // namespace maniobra
