/*
 * Turns a surface's box into world-space corners and keeps the surface registered with the scene's
 * navigation world between its creation and destruction.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void NavSurface::Corners(Vec3 (&out)[8]) const {
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose +x, +y and +z, so the +y corners are 2, 3, 6 and 7, which
        // GatherSurfaces relies on.
        const Vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        out[i] = Object().TransformPoint(center + local);
    }
}

void NavSurface::OnCreate() { Navigation(GetEngine()).AddSurface(*this); }
void NavSurface::OnDestroy() { Navigation(GetEngine()).RemoveSurface(*this); }

}  // namespace engine
