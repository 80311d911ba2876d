#pragma once
#include "engine/math/Math.h"
#include "engine/physics/ContactVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The floor of the head-mounted exercise. Whenever a solid body begins to collide with it, every tool
// tagged "Suelo" goes back to its home position, whichever body it was: the tools stay within reach. Only
// the position changes; rotation, velocity and kinematic state stay as they are.
class Suelo : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lever;
    engine::Ref<engine::SceneObject> key1;
    engine::Ref<engine::SceneObject> key2;

    // Home positions, relative to each tool's parent, scene units. Fixed: the scene cannot move them.
    const engine::Vec3 posLever{-0.492f, 0.352f, -0.895f};
    const engine::Vec3 posKey1{-0.57f, 0.306f, -1.025f};
    const engine::Vec3 posKey2{-0.664f, 0.299f, -0.823f};

    void OnCollisionBegin(engine::ContactVolume& other) override;
};

}  // namespace maniobra
