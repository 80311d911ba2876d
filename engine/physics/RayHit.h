#pragma once
#include "engine/math/Math.h"

namespace engine {

class ContactVolume;
class SceneObject;

struct RayHit {
    ContactVolume* volume = nullptr;
    SceneObject* object = nullptr;  // the volume's object
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
