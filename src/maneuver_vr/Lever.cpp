#include "src/maneuver_vr/Lever.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/physics/RigidBody.h"
#include "src/maneuver_vr/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

// One lever target point's block: where and how the lever snaps and what it turns.
struct Lever::Operation {
    std::string_view tag;
    engine::Vec3 Lever::*snapPosition;
    // About z, radians.
    float snapAngle;
    engine::Quat Lever::*leverTarget;
    engine::Ref<engine::SceneObject> Lever::*indicator;
    engine::Quat Lever::*indicatorTarget;
};

namespace {

// Snap angles about z, in radians as the lever's model is posed: cabin 1's earthing point differs.
constexpr float kCabin1GroundAngle = 40.0f;
constexpr float kSnapAngle = 83.80789f;

}  // namespace

Lever::Lever()
    : openGround(engine::Euler(0.0f, 0.0f, 90.0f)),
      closeGround(engine::Euler(0.0f, 0.0f, 40.0f)),
      openSec(engine::Euler(0.0f, 0.0f, 90.0f)),
      closeSec(engine::Euler(0.0f, 0.0f, 40.0f)),
      closeGroundComp(engine::Euler(0.0f, 0.0f, 125.0f)),
      closeSecComp(engine::Euler(0.0f, 0.0f, 0.0f)),
      openGroundComp(engine::Euler(0.0f, 0.0f, 40.0f)),
      openSecComp(engine::Euler(0.0f, 0.0f, 40.0f)) {}

void Lever::OnOverlapBegin(engine::ContactVolume& other) {
    using L = Lever;
    // Cabin 1's tags carry no digit. The snap position depends on cabin and mechanism only.
    static constexpr std::array<Operation, 16> kOperations{{
        {"OpenGround", &L::posLever2, kCabin1GroundAngle, &L::openGround, &L::comprobador1,
         &L::openGroundComp},
        {"CloseGround", &L::posLever2, kCabin1GroundAngle, &L::closeGround, &L::comprobador1,
         &L::closeGroundComp},
        {"OpenSec", &L::posLever, kSnapAngle, &L::openSec, &L::comprobador1, &L::openSecComp},
        {"CloseSec", &L::posLever, kSnapAngle, &L::closeSec, &L::comprobador1, &L::closeSecComp},
        {"OpenGround2", &L::posLever4, kSnapAngle, &L::openGround, &L::comprobador2, &L::openGroundComp},
        {"CloseGround2", &L::posLever4, kSnapAngle, &L::closeGround, &L::comprobador2, &L::closeGroundComp},
        {"OpenSec2", &L::posLever3, kSnapAngle, &L::openSec, &L::comprobador2, &L::openSecComp},
        {"CloseSec2", &L::posLever3, kSnapAngle, &L::closeSec, &L::comprobador2, &L::closeSecComp},
        {"OpenGround3", &L::posLever6, kSnapAngle, &L::openGround, &L::comprobador3, &L::openGroundComp},
        {"CloseGround3", &L::posLever6, kSnapAngle, &L::closeGround, &L::comprobador3, &L::closeGroundComp},
        {"OpenSec3", &L::posLever5, kSnapAngle, &L::openSec, &L::comprobador3, &L::openSecComp},
        {"CloseSec3", &L::posLever5, kSnapAngle, &L::closeSec, &L::comprobador3, &L::closeSecComp},
        {"OpenGround4", &L::posLever8, kSnapAngle, &L::openGround, &L::comprobador4, &L::openGroundComp},
        {"CloseGround4", &L::posLever8, kSnapAngle, &L::closeGround, &L::comprobador4, &L::closeGroundComp},
        {"OpenSec4", &L::posLever7, kSnapAngle, &L::openSec, &L::comprobador4, &L::openSecComp},
        {"CloseSec4", &L::posLever7, kSnapAngle, &L::closeSec, &L::comprobador4, &L::closeSecComp},
    }};
    const std::string& tag = other.Object().Tag();
    for (const Operation& operation : kOperations) {
        if (tag == operation.tag) Operate(operation);
    }
}

void Lever::Operate(const Operation& operation) {
    // A missing reference stops here with what was done so far kept, and no advance.
    engine::SceneObject& tool = lever.Get();
    tool.SetLocalPosition(this->*operation.snapPosition);
    tool.SetRotation(engine::EulerRadians(0.0f, 0.0f, operation.snapAngle));
    tool.GetComponent<engine::RigidBody>()->SetKinematic(true);
    const engine::Ref<engine::SceneObject>& indicator = this->*operation.indicator;
    FinishToolSnap(*this, ItemRotate(lever, this->*operation.leverTarget), indicator,
                   ItemRotate(indicator, this->*operation.indicatorTarget), gameManager);
}

engine::Routine Lever::ItemRotate(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
