#pragma once
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

// Draws its object as a simple shape of `size` (full extents, local units, scaled by the object) with a
// material. Drawn only while enabled and active.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(MeshShape shape, const Vec3& size, MaterialRef material)
        : shape(shape), size(size), material(std::move(material)) {}

    MeshShape shape = MeshShape::Box;
    Vec3 size{1.0f};
    Vec3 offset{0.0f};

    const MaterialRef& GetMaterial() const { return material; }
    void SetMaterial(MaterialRef value) { material = std::move(value); }

private:
    MaterialRef material;
};

}  // namespace engine
