/*
 * Describes the snap of one key into one lock as a single-row table and hands it to SnapOnContact,
 * which places the key, starts the turns of key and lock through RotateItem, and reports the step;
 * a tag without a row does nothing.
 */
#include "src/maneuver_vr/Key1.h"

#include <array>
#include <utility>

#include "src/common/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

Key1::Key1()
    : keyMission(engine::Euler(-90.0f, -180.0f, -90.0f)),
      cerraduraMission(engine::Euler(0.0f, -90.0f, -90.0f)) {}

void Key1::OnOverlapBegin(engine::ContactVolume& other) {
    // Key 1's body goes kinematic before the key is posed.
    static constexpr std::array<SnapRow<Key1>, 1> kLocks{{
        {"Key1.1",
         &Key1::posKey1,
         {0.0f, -90.0f, -90.0f},
         &Key1::keyMission,
         &Key1::cerradura1,
         &Key1::cerraduraMission},
    }};
    // The table keeps only a span over kLocks, so the rows must have static storage too.
    static constexpr SnapTable<Key1> kTable{&Key1::key, SnapSpace::World, SnapOrder::FreezeThenPose,
                                            &Key1::RotateItem, kLocks};
    SnapOnContact(*this, kTable, other.Object().Tag());
}

engine::Routine Key1::RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
