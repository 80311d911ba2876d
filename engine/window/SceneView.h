#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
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
    // Which of a mesh's faces are drawn: both, or those toward the eye (the shape's own winding, or
    // reversed where its model mirrors it).
    enum class Faces { Both, Front, FrontMirrored };
    // The passes that draw renderers: the opaque surfaces (lit, grouped in any order, the curved shapes
    // seen from outside without their faces turned away), the see-through ones (lit, in the given order)
    // and an outline's silhouette (unlit, in the program in use).
    enum class Pass { Opaque, SeeThrough, Silhouette };
    // One instanced draw per mesh, set of lights that reach it and faces drawn (see-through: per run of
    // one in the given order). Lit passes pick each draw's lit program and lights.
    void DrawRenderers(const std::vector<const Renderer*>& renderers, Pass pass);
    // A bit for each of this frame's lights that reaches a shape placed by `model` (its mesh within y of
    // +-halfY): every directional light, and each point light within its range of the shape's box.
    std::uint32_t LightsReaching(const glm::mat4& model, float halfY) const;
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

    // A lit program for curved shapes (lit per pixel) or flat faces (boxes and planes: the normal and the
    // directional lights per vertex), made for a number of lights per draw when first needed.
    struct LitProgram {
        LitProgram(const char* vertex, const char* fragment) : program(vertex, fragment) {}
        GlProgram program;
        int position = -1;  // uniform locations of the draw's lights
        int color = -1;
        bool directionalSet = false;  // this frame's directional lights given to it
    };
    const LitProgram& LitProgramFor(bool flatFaces, int lights);

    std::map<std::pair<bool, int>, std::unique_ptr<LitProgram>> litPrograms;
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
    Vec3 eyePosition{0.0f};
    float nearReach = 0.0f;  // the farthest the near plane's corners lie from the eye
    struct FrameLight {
        Vec3 position;            // a point light's; unused for a directional one
        float range;              // < 0: directional, reaches everything
        float shaderPosition[4];  // as the lit programs read it (see the Frame block)
        float shaderColor[4];
    };
    std::vector<FrameLight> frameLights;  // as uploaded in the frame block
    int directional[kMaxLights] = {};     // the indices of its directional ones
    int directionalCount = 0;
};

}  // namespace engine
