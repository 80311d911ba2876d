#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/window/GlProgram.h"

namespace engine {

class Outline;
class Scene;

// Draws a scene through its main camera into the current window's back buffer: every active, enabled
// renderer as its shape with its material's colour, lit by the scene's active lights; then, over
// everything, each active, enabled Outline as a ring of its width in pixels and its colour around the
// silhouette of its object's renderers (its own and its children's). Needs a current GL 3.3 context for its
// whole life.
//
// The projection agrees with Camera::ScreenPointToRay: the camera looks along its object's +z with +x to
// the right and +y up, so the pointer ray through a pixel hits what is drawn at that pixel.
class SceneView {
public:
    SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    ~SceneView();

    // `screen` is the drawable size in pixels.
    void Draw(const Scene& scene, const Vec2& screen);

    static constexpr int kMaxLights = 16;

private:
    struct Mesh {
        unsigned vao = 0;
        unsigned buffers[2] = {0, 0};
        int indexCount = 0;
    };
    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
    };

    Mesh Upload(MeshShape shape, float capsuleHeight) const;
    static void Release(Mesh& mesh);
    const Mesh& MeshFor(MeshShape shape, float capsuleHeight);
    void Resize(int width, int height);
    // With the program in use: one instanced draw per mesh (per run of one mesh with keepOrder).
    void DrawRenderers(const std::vector<const Renderer*>& renderers, bool keepOrder);
    // The count and packed indices of this frame's lights that reach a shape placed by `model` (its mesh
    // within y of +-halfY), as the lit program reads them.
    void ListLights(const glm::mat4& model, float halfY, std::uint32_t lights[3]) const;
    void DrawOutline(const Outline& outline, const std::vector<const Renderer*>& all);
    // Pixels from the bottom-left corner; `empty` when nothing of it is on the screen.
    struct ScreenRect {
        int x, y, width, height;
        bool empty;
    };
    // The screen rectangle that holds the renderers' shapes (the whole screen when one reaches behind the
    // eye).
    ScreenRect SilhouetteRect(const std::vector<const Renderer*>& renderers) const;
    ScreenRect Grown(const ScreenRect& rect, int across, int up) const;

    GlProgram lit;
    GlProgram flat;
    GlProgram distanceAcross;
    GlProgram outlineRing;
    std::map<MeshShape, Mesh> meshes;
    std::map<int, Mesh> capsules;  // by height in twentieths of the diameter
    unsigned emptyVao = 0;         // full-screen passes make their triangle from the vertex index
    unsigned frameBuffer = 0;      // the per-frame uniform block
    unsigned instanceBuffer = 0;   // this pass's instances
    static constexpr unsigned kFrameBinding = 0;

    int width = 0;
    int height = 0;
    Target mask;      // the outlined silhouette
    Target distance;  // horizontal distance to the silhouette, pixels

    glm::mat4 viewProjection{1.0f};
    struct FrameLight {
        Vec3 position;  // a point light's; unused for a directional one
        float range;    // < 0: directional, reaches everything
    };
    std::vector<FrameLight> frameLights;  // as uploaded in the frame block
};

}  // namespace engine
