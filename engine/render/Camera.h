#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// A perspective camera looking along its object's forward (+z), up along its object's up.
class Camera : public Component {
public:
    // Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    float nearPlane = 0.05f;
    float farPlane = 200.0f;
    // The main camera is the one that draws the screen and casts pointer rays.
    bool isMain = true;

    // The ray from the camera through a screen point (pixels from the bottom-left corner).
    Ray ScreenPointToRay(const Vec2& pixel, const Vec2& screenSize) const;
    // Where a world point appears: x and y in pixels from the bottom-left corner, z its distance in front
    // of the camera along its forward (negative behind it). The inverse of ScreenPointToRay.
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;

    // The first enabled main camera on an active object, or empty.
    static Ref<Camera> Main(const Scene& scene);
};

}  // namespace engine
