#pragma once
#include "engine/render/Gizmos.h"

namespace engine {

class Scene;

// The gizmo list over the frame, seen through the main camera: lines and wire spheres (three great
// circles) drawn one pixel wide on top of everything, in the interface toolkit's foreground layer. Call
// between the toolkit's frame begin and the interface's draw; segments behind the camera are cut at its
// near plane.
class GizmoView {
public:
    static void Draw(const Gizmos& gizmos, const Scene& scene);
};

}  // namespace engine
