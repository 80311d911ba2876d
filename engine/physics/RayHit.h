#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class ContactVolume;
class SceneObject;

// What a ray or a sweep met. Kept past the frame it is safe to ask: the references go empty when the
// volume or its object is destroyed.
struct RayHit {
    Ref<ContactVolume> volume;
    Ref<SceneObject> object;  // the volume's object
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
