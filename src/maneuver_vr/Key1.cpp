#include "src/maneuver_vr/Key1.h"

#include <utility>

#include "engine/physics/RigidBody.h"
#include "src/maneuver_vr/EasedRotation.h"
#include "src/maneuver_vr/ToolSnap.h"

namespace maniobra {

Key1::Key1()
    : keyMission(engine::Euler(-90.0f, -180.0f, -90.0f)),
      cerraduraMission(engine::Euler(0.0f, -90.0f, -90.0f)) {}

void Key1::OnOverlapBegin(engine::ContactVolume& other) {
    if (other.Object().Tag() != "Key1.1") return;
    // A missing reference stops here with what was done so far kept, and no advance.
    engine::SceneObject& tool = key.Get();
    tool.SetPosition(posKey1);
    tool.GetComponent<engine::RigidBody>()->SetKinematic(true);
    // Radians, as the key's model is posed in the lock.
    tool.SetRotation(engine::EulerRadians(0.0f, -90.0f, -90.0f));
    FinishToolSnap(*this, RotateItem(key, keyMission), cerradura1, RotateItem(cerradura1, cerraduraMission),
                   gameManager);
}

engine::Routine Key1::RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::Local);
}

}  // namespace maniobra
