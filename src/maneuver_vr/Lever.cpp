/*
 * Maps sixteen target tags, two mechanisms with two operations each in four cabins, to what the
 * lever and the cabin's indicator must do. A contact hands the touched tag to SnapOnContact, which
 * finds the row, places the lever, starts both turns through ItemRotate and reports the step. A
 * tag outside the table changes nothing.
 */
#include "src/maneuver_vr/Lever.h"

#include <array>
#include <utility>

#include "src/common/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

namespace {

// Snap rotations, about z only, in radians as the lever's model is posed: cabin 1's earthing point differs.
constexpr engine::Vec3 kCabin1GroundSnap{0.0f, 0.0f, 40.0f};
// Whole turns drop out of these angles: 83.80789 less 13 turns (81.68141) leaves about 2.1265 rad,
// or 121.8 degrees.
constexpr engine::Vec3 kSnap{0.0f, 0.0f, 83.80789f};

}  // namespace

// Both mechanisms of a cabin drive the same indicator, so its targets tell the states apart: 125
// after closing the earthing switch, 0 after closing the disconnector, 40 after opening either.
// The lever itself goes to 90 for opening and 40 for closing in both cases.
Lever::Lever()
    : openGround(engine::Euler(0.0f, 0.0f, 90.0f)),
      closeGround(engine::Euler(0.0f, 0.0f, 40.0f)),
      openSec(engine::Euler(0.0f, 0.0f, 90.0f)),
      closeSec(engine::Euler(0.0f, 0.0f, 40.0f)),
      closeGroundComp(engine::Euler(0.0f, 0.0f, 125.0f)),
      closeSecComp(engine::Euler(0.0f, 0.0f, 0.0f)),
      openGroundComp(engine::Euler(0.0f, 0.0f, 40.0f)),
      openSecComp(engine::Euler(0.0f, 0.0f, 40.0f)) {}

// For example, "CloseSec3" puts the lever at posLever5 with kSnap, then turns it to closeSec (z
// 40) and comprobador3 to closeSecComp (z 0).
void Lever::OnOverlapBegin(engine::ContactVolume& other) {
    using L = Lever;
    // Cabin 1's tags carry no digit. The snap position depends on cabin and mechanism only.
    static constexpr std::array<SnapRow<Lever>, 16> kOperations{{
        {"OpenGround", &L::posLever2, kCabin1GroundSnap, &L::openGround, &L::comprobador1,
         &L::openGroundComp},
        {"CloseGround", &L::posLever2, kCabin1GroundSnap, &L::closeGround, &L::comprobador1,
         &L::closeGroundComp},
        {"OpenSec", &L::posLever, kSnap, &L::openSec, &L::comprobador1, &L::openSecComp},
        {"CloseSec", &L::posLever, kSnap, &L::closeSec, &L::comprobador1, &L::closeSecComp},
        {"OpenGround2", &L::posLever4, kSnap, &L::openGround, &L::comprobador2, &L::openGroundComp},
        {"CloseGround2", &L::posLever4, kSnap, &L::closeGround, &L::comprobador2, &L::closeGroundComp},
        {"OpenSec2", &L::posLever3, kSnap, &L::openSec, &L::comprobador2, &L::openSecComp},
        {"CloseSec2", &L::posLever3, kSnap, &L::closeSec, &L::comprobador2, &L::closeSecComp},
        {"OpenGround3", &L::posLever6, kSnap, &L::openGround, &L::comprobador3, &L::openGroundComp},
        {"CloseGround3", &L::posLever6, kSnap, &L::closeGround, &L::comprobador3, &L::closeGroundComp},
        {"OpenSec3", &L::posLever5, kSnap, &L::openSec, &L::comprobador3, &L::openSecComp},
        {"CloseSec3", &L::posLever5, kSnap, &L::closeSec, &L::comprobador3, &L::closeSecComp},
        {"OpenGround4", &L::posLever8, kSnap, &L::openGround, &L::comprobador4, &L::openGroundComp},
        {"CloseGround4", &L::posLever8, kSnap, &L::closeGround, &L::comprobador4, &L::closeGroundComp},
        {"OpenSec4", &L::posLever7, kSnap, &L::openSec, &L::comprobador4, &L::openSecComp},
        {"CloseSec4", &L::posLever7, kSnap, &L::closeSec, &L::comprobador4, &L::closeSecComp},
    }};
    static constexpr SnapTable<Lever> kTable{&L::lever, SnapSpace::Local, SnapOrder::PoseThenFreeze,
                                             &L::ItemRotate, kOperations};
    SnapOnContact(*this, kTable, other.Object().Tag());
}

// Called twice per snap, once for the lever and once for the indicator, so each gets its own
// routine and they turn side by side.
engine::Routine Lever::ItemRotate(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
