#pragma once
// A solid floor whose top is at y = 0, for tests that walk or drop things.
#include <string>

#include "engine/physics/BoxVolume.h"
#include "engine/scene/Scene.h"

namespace testing_support {

inline engine::SceneObject& AddFloor(engine::Scene& scene, float width = 40.0f) {
    engine::SceneObject& floor = scene.CreateObject("Floor");
    floor.SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxVolume>(engine::Vec3(width, 1.0f, width));
    return floor;
}

}  // namespace testing_support
