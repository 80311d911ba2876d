#include "src/maneuver_vr/Key2.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/physics/RigidBody.h"
#include "src/maneuver_vr/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

// One lock's block: where the key snaps, how it is posed there and which lock it turns.
struct Key2::Lock {
    std::string_view tag;
    engine::Vec3 Key2::*snapPosition;
    // Euler angles in radians, as the key's model is posed in that lock.
    engine::Vec3 snapRadians;
    engine::Ref<engine::SceneObject> Key2::*lock;
};

Key2::Key2()
    : keyMission(engine::Euler(90.0f, 90.0f, 90.0f)), cerraduraMission(engine::Euler(0.0f, 0.0f, -90.0f)) {}

void Key2::OnOverlapBegin(engine::ContactVolume& other) {
    // Cabin 4's lock is mounted the other way round.
    static constexpr std::array<Lock, 3> kLocks{{
        {"Key2.2", &Key2::posKey2, {0.0f, -90.0f, -90.0f}, &Key2::cerradura2},
        {"Key2.4", &Key2::posKey4, {0.0f, 90.0f, 90.0f}, &Key2::cerradura4},
        {"Key2.5", &Key2::posKey5, {0.0f, -90.0f, -90.0f}, &Key2::cerradura5},
    }};
    const std::string& tag = other.Object().Tag();
    for (const Lock& lock : kLocks) {
        if (tag == lock.tag) Insert(lock);
    }
}

void Key2::Insert(const Lock& block) {
    // A missing reference stops here with what was done so far kept, and no advance.
    engine::SceneObject& tool = key.Get();
    tool.SetPosition(this->*block.snapPosition);
    tool.SetRotation(engine::EulerRadians(block.snapRadians.x, block.snapRadians.y, block.snapRadians.z));
    tool.GetComponent<engine::RigidBody>()->SetKinematic(true);
    const engine::Ref<engine::SceneObject>& lock = this->*block.lock;
    FinishToolSnap(*this, RotateItem(key, keyMission), lock, RotateItem(lock, cerraduraMission), gameManager);
}

engine::Routine Key2::RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
