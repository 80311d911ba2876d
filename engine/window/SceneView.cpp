#include "engine/window/SceneView.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/scene/Scene.h"
#include "engine/window/ShapeMesh.h"

namespace engine {

namespace {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPosition[16];  // w = 0: xyz is the direction toward the light; w = 1: a point light
uniform vec3 uLightColor[16];     // colour x intensity
uniform float uLightRange[16];
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Planes are seen from both sides.
    if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
    vec3 light = mix(vec3(0.16), vec3(0.30), n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l = uLightPosition[i].xyz;
        float reach = 1.0;
        if (uLightPosition[i].w > 0.5) {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float x = clamp(dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            reach = (1.0 - x * x) * (1.0 - x * x);
        }
        light += uLightColor[i] * reach * max(dot(n, l), 0.0);
    }
    // Soft roll-off instead of a hard clip where several lights overlap.
    vec3 lit = uColor.rgb * light;
    lit = lit / (1.0 + max(lit - 0.7, 0.0) * 0.8);
    fragColor = vec4(min(lit + uEmission, vec3(1.0)), uColor.a);
}
)";

const char* const kFlatFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kFullScreenVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For each pixel: the distance in pixels to the nearest silhouette pixel of its row, within the width.
const char* const kDistanceAcrossFragment = R"(#version 330 core
uniform sampler2D uMask;
uniform int uWidth;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int last = textureSize(uMask, 0).x - 1;
    float best = 1e4;
    for (int dx = -uWidth; dx <= uWidth; ++dx) {
        int x = clamp(p.x + dx, 0, last);
        if (x == p.x + dx && texelFetch(uMask, ivec2(x, p.y), 0).r > 0.5) best = min(best, float(abs(dx)));
    }
    fragColor = vec4(best, 0.0, 0.0, 1.0);
}
)";

// Outside the silhouette and within `uWidth` pixels of it (round distance): the outline's colour.
const char* const kOutlineRingFragment = R"(#version 330 core
uniform sampler2D uMask;
uniform sampler2D uAcross;
uniform int uWidth;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    if (texelFetch(uMask, p, 0).r > 0.5) discard;
    int last = textureSize(uAcross, 0).y - 1;
    float best = 1e8;
    for (int dy = -uWidth; dy <= uWidth; ++dy) {
        int y = p.y + dy;
        if (y < 0 || y > last) continue;
        float dx = texelFetch(uAcross, ivec2(p.x, y), 0).r;
        best = min(best, dx * dx + float(dy * dy));
    }
    float coverage = clamp(float(uWidth) + 0.5 - sqrt(best), 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

glm::mat4 ModelMatrix(const Renderer& renderer, Vec3& shapeScale, float& capsuleHeight) {
    const Vec3 size = renderer.size;
    shapeScale = size;
    capsuleHeight = 1.0f;
    if (renderer.shape == MeshShape::Plane) shapeScale.y = 1.0f;
    if (renderer.shape == MeshShape::Capsule) {
        const float across = std::max({std::abs(size.x), std::abs(size.z), 1e-6f});
        capsuleHeight = std::abs(size.y) / across;
        shapeScale.y = across * (size.y < 0.0f ? -1.0f : 1.0f);
    }
    const SceneObject& o = renderer.Object();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    m = glm::scale(m, o.LossyScale());
    m = glm::translate(m, renderer.offset);
    return m;
}

int CapsuleKey(float height) { return static_cast<int>(std::lround(std::max(height, 1.0f) * 20.0f)); }

void MakeTarget(unsigned& framebuffer, unsigned& texture, unsigned* depth, GLint format, GLenum channels,
                GLenum type, int width, int height) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
}

void FreeTarget(unsigned& framebuffer, unsigned& texture, unsigned& depth) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = texture = depth = 0;
}

}  // namespace

SceneView::SceneView()
    : lit(kMeshVertex, kLitFragment),
      flat(kMeshVertex, kFlatFragment),
      distanceAcross(kFullScreenVertex, kDistanceAcrossFragment),
      outlineRing(kFullScreenVertex, kOutlineRingFragment) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Plane}) {
        meshes[shape] = Upload(shape, 1.0f);
    }
    glGenVertexArrays(1, &emptyVao);
}

SceneView::~SceneView() {
    for (auto& [shape, mesh] : meshes)
        Release(mesh);
    for (auto& [key, mesh] : capsules)
        Release(mesh);
    glDeleteVertexArrays(1, &emptyVao);
    for (Target* t : {&scene, &mask, &distance})
        FreeTarget(t->framebuffer, t->texture, t->depth);
}

SceneView::Mesh SceneView::Upload(MeshShape shape, float capsuleHeight) const {
    const ShapeMesh data = ShapeMesh::Build(shape, capsuleHeight);
    Mesh mesh;
    mesh.indexCount = static_cast<int>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(2, mesh.buffers);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(ShapeMesh::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ShapeMesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ShapeMesh::Vertex, normal)));
    glBindVertexArray(0);
    return mesh;
}

void SceneView::Release(Mesh& mesh) {
    glDeleteBuffers(2, mesh.buffers);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh = {};
}

const SceneView::Mesh& SceneView::MeshFor(MeshShape shape, float capsuleHeight) {
    if (shape != MeshShape::Capsule) return meshes.at(shape);
    const int key = CapsuleKey(capsuleHeight);
    auto it = capsules.find(key);
    if (it == capsules.end())
        it = capsules.emplace(key, Upload(shape, static_cast<float>(key) / 20.0f)).first;
    return it->second;
}

void SceneView::Resize(int w, int h) {
    if (w == width && h == height) return;
    for (Target* t : {&scene, &mask, &distance})
        FreeTarget(t->framebuffer, t->texture, t->depth);
    width = w;
    height = h;
    MakeTarget(scene.framebuffer, scene.texture, &scene.depth, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h);
    MakeTarget(mask.framebuffer, mask.texture, nullptr, GL_R8, GL_RED, GL_UNSIGNED_BYTE, w, h);
    MakeTarget(distance.framebuffer, distance.texture, nullptr, GL_R16F, GL_RED, GL_FLOAT, w, h);
}

void SceneView::DrawRenderers(const std::vector<const Renderer*>& renderers, const GlProgram& program,
                              bool withMaterial) {
    const int model = program.Uniform("uModel");
    const int normalMatrix = program.Uniform("uNormalMatrix");
    const int color = program.Uniform("uColor");
    const int emission = program.Uniform("uEmission");
    for (const Renderer* r : renderers) {
        Vec3 shapeScale;
        float capsuleHeight = 1.0f;
        const glm::mat4 placed = ModelMatrix(*r, shapeScale, capsuleHeight);
        const glm::mat4 m = glm::scale(placed, shapeScale);
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
        if (withMaterial) {
            const Material fallback;
            const Material& material = r->GetMaterial() ? *r->GetMaterial() : fallback;
            glUniform4f(color, material.color.r, material.color.g, material.color.b, material.color.a);
            glUniform3f(emission, material.emission.r, material.emission.g, material.emission.b);
        }
        const Mesh& mesh = MeshFor(r->shape, capsuleHeight);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

void SceneView::Draw(const Scene& drawn, const Vec2& screen) {
    Resize(std::max(1, static_cast<int>(screen.x)), std::max(1, static_cast<int>(screen.y)));
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(0.58f, 0.64f, 0.70f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    std::vector<const Renderer*> opaque;
    std::vector<const Renderer*> seeThrough;
    std::vector<const Light*> lights;
    std::vector<const Outline*> outlines;
    const auto shown = [](const Component* c) {
        return c->ActiveAndEnabled() && !c->Object().DestroyPending();
    };
    for (const Renderer* r : drawn.ComponentsOf<Renderer>()) {
        if (!shown(r)) continue;
        const bool clear = r->GetMaterial() && r->GetMaterial()->color.a < 1.0f;
        (clear ? seeThrough : opaque).push_back(r);
    }
    for (const Light* l : drawn.ComponentsOf<Light>()) {
        if (shown(l) && lights.size() < kMaxLights) lights.push_back(l);
    }
    for (const Outline* o : drawn.ComponentsOf<Outline>()) {
        if (shown(o)) outlines.push_back(o);
    }

    const Ref<Camera> main = Camera::Main(drawn);
    if (main) {
        const Camera& camera = *main;
        const SceneObject& eye = camera.Object();
        const glm::mat4 cameraToWorld =
            glm::translate(glm::mat4(1.0f), eye.Position()) * glm::mat4_cast(eye.Rotation());
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        viewProjection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearPlane,
                                               camera.farPlane) *
                         glm::inverse(cameraToWorld);

        lit.Use();
        glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        const Vec3 eyePosition = eye.Position();
        glUniform3f(lit.Uniform("uCameraPosition"), eyePosition.x, eyePosition.y, eyePosition.z);
        std::vector<float> positions;
        std::vector<float> colors;
        std::vector<float> ranges;
        for (const Light* l : lights) {
            const bool point = l->kind == LightKind::Point;
            const Vec3 p = point ? l->Object().Position() : -l->Object().Forward();
            positions.insert(positions.end(), {p.x, p.y, p.z, point ? 1.0f : 0.0f});
            colors.insert(colors.end(),
                          {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity});
            ranges.push_back(l->range);
        }
        const auto count = static_cast<GLsizei>(lights.size());
        glUniform1i(lit.Uniform("uLightCount"), count);
        if (count > 0) {
            glUniform4fv(lit.Uniform("uLightPosition"), count, positions.data());
            glUniform3fv(lit.Uniform("uLightColor"), count, colors.data());
            glUniform1fv(lit.Uniform("uLightRange"), count, ranges.data());
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        DrawRenderers(opaque, lit, true);
        // See-through surfaces after the opaque ones, far to near, without hiding what lies behind.
        std::sort(seeThrough.begin(), seeThrough.end(), [&](const Renderer* a, const Renderer* b) {
            return glm::distance(a->Object().Position(), eyePosition) >
                   glm::distance(b->Object().Position(), eyePosition);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRenderers(seeThrough, lit, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);

        std::vector<const Renderer*> all = opaque;
        all.insert(all.end(), seeThrough.begin(), seeThrough.end());
        for (const Outline* outline : outlines)
            DrawOutline(*outline, all);
        glDisable(GL_BLEND);
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneView::DrawOutline(const Outline& outline, const std::vector<const Renderer*>& all) {
    if (outline.width <= 0.0f) return;
    const SceneObject* outlined = &outline.Object();
    std::vector<const Renderer*> own;
    for (const Renderer* r : all) {
        for (const SceneObject* o = &r->Object(); o; o = o->Parent()) {
            if (o == outlined) {
                own.push_back(r);
                break;
            }
        }
    }
    if (own.empty()) return;
    const int pixels = std::clamp(static_cast<int>(std::lround(outline.width)), 1, 64);

    // 1. The silhouette, whole, whatever stands in front of it.
    glBindFramebuffer(GL_FRAMEBUFFER, mask.framebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    DrawRenderers(own, flat, false);

    // 2. Distance along each row to the silhouette.
    glBindFramebuffer(GL_FRAMEBUFFER, distance.framebuffer);
    distanceAcross.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mask.texture);
    glUniform1i(distanceAcross.Uniform("uMask"), 0);
    glUniform1i(distanceAcross.Uniform("uWidth"), pixels);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // 3. The ring around the silhouette, blended over the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    outlineRing.Use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, distance.texture);
    glUniform1i(outlineRing.Uniform("uMask"), 0);
    glUniform1i(outlineRing.Uniform("uAcross"), 1);
    glUniform1i(outlineRing.Uniform("uWidth"), pixels);
    glUniform4f(outlineRing.Uniform("uColor"), outline.color.r, outline.color.g, outline.color.b,
                outline.color.a);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
