/*
 * Looks the touched lock's tag up in three rows and lets SnapOnContact place the key there, start
 * both turns and report the step; the rows differ in position, snap rotation and lock, but share
 * both turn targets.
 */
#include "src/maneuver_vr/Key2.h"

#include <array>
#include <utility>

#include "src/common/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

Key2::Key2()
    : keyMission(engine::Euler(90.0f, 90.0f, 90.0f)), cerraduraMission(engine::Euler(0.0f, 0.0f, -90.0f)) {}

void Key2::OnOverlapBegin(engine::ContactVolume& other) {
    using K = Key2;
    // Cabin 4's lock is mounted the other way round.
    static constexpr std::array<SnapRow<Key2>, 3> kLocks{{
        {"Key2.2", &K::posKey2, {0.0f, -90.0f, -90.0f}, &K::keyMission, &K::cerradura2, &K::cerraduraMission},
        {"Key2.4", &K::posKey4, {0.0f, 90.0f, 90.0f}, &K::keyMission, &K::cerradura4, &K::cerraduraMission},
        {"Key2.5", &K::posKey5, {0.0f, -90.0f, -90.0f}, &K::keyMission, &K::cerradura5, &K::cerraduraMission},
    }};
    // The snap rotation is written before the body is needed, so a key without a RigidBody stops
    // the snap already posed, with no turn and no advance.
    static constexpr SnapTable<Key2> kTable{&K::key, SnapSpace::World, SnapOrder::PoseThenFreeze,
                                            &K::RotateItem, kLocks};
    SnapOnContact(*this, kTable, other.Object().Tag());
}

engine::Routine Key2::RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
