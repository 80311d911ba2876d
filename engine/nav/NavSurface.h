#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Marks a box of its object as navigation data for the scene's navigation mesh, which is built once when
// the scene loads: a walkable floor (the box's top face is walked on) or an obstacle (nothing is walked on
// or through its footprint, and agents keep their radius away from it). The box is `size` (full edge
// lengths) around `center`, in the object's local frame, posed by the object's world transform at load.
class NavSurface : public Component {
public:
    explicit NavSurface(bool walkable = true, const Vec3& size = Vec3(1.0f))
        : walkable(walkable), size(size) {}

    bool walkable;
    Vec3 size;
    Vec3 center{0.0f};

    // The eight corners of the box, world coordinates.
    void Corners(Vec3 (&out)[8]) const;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
