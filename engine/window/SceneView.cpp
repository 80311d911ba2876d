#include "engine/window/SceneView.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/scene/Scene.h"
#include "engine/window/ShapeMesh.h"

namespace engine {

namespace {

// Per-frame values, one buffer for every program that draws meshes (std140 layout, see FrameBlock).
#define MANIOBRA_FRAME_BLOCK                                                                            \
    "layout(std140) uniform Frame {\n"                                                                  \
    "    mat4 uViewProjection;\n"                                                                       \
    "    vec4 uCameraPosition;\n"                                                                       \
    "    vec4 uLightPosition[16];\n" /* w = 0: xyz is the direction toward the light; w = 1: a point */ \
    "    vec4 uLightColor[16];\n"    /* colour x intensity; w = 1 / range^2 (0: no fading) */           \
    "};\n"

// One instance per renderer: its model matrix, normal matrix and material. With FLAT_FACES (boxes and
// planes, whose faces are flat) the normal, the ambient and the directional lights are the same at every
// point of a face, so they are worked out here once per vertex and only point lights are left per pixel;
// uDirectionalIndex lists the frame's directional lights. A point light's height above a flat face is the
// same at every point of it too, so with FACE_LIGHTS each of the draw's lights leaves the face its colour
// times that height, and only the fading with distance is left per pixel.
const char* const kMeshVertex = MANIOBRA_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iEmission;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec3 vEmission;
#ifdef FLAT_FACES
uniform int uDirectionalCount;
uniform int uDirectionalIndex[16];
flat out vec3 vAmbient;  // the hemisphere and the directional lights
#ifdef FACE_LIGHTS
uniform vec4 uDrawLightPosition[LIGHTS];
uniform vec4 uDrawLightColor[LIGHTS];
flat out vec3 vFaceLight[LIGHTS];
#else
flat out vec3 vNormal;
#endif
#else
out vec3 vNormal;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
#ifdef FLAT_FACES
    vec3 n = normalize(iNormalMatrix * aNormal);
    // Planes are seen from both sides; on a flat face the side is the same at every point.
    if (dot(n, uCameraPosition.xyz - vWorld) < 0.0) n = -n;
    vec3 light = mix(vec3(0.16), vec3(0.30), n.y * 0.5 + 0.5);
    for (int k = 0; k < uDirectionalCount; ++k) {
        int i = uDirectionalIndex[k];
        vec3 d = uLightPosition[i].xyz;
        light += uLightColor[i].rgb * (max(dot(n, d), 0.0) * inversesqrt(max(dot(d, d), 1e-8)));
    }
    vAmbient = light;
#ifdef FACE_LIGHTS
    for (int k = 0; k < LIGHTS; ++k)
        vFaceLight[k] = uDrawLightColor[k].rgb * max(dot(n, uDrawLightPosition[k].xyz - vWorld), 0.0);
#else
    vNormal = n;
#endif
#else
    vNormal = iNormalMatrix * aNormal;
#endif
}
)";

const char* const kLitFragment = MANIOBRA_FRAME_BLOCK R"(
in vec3 vWorld;
flat in vec4 vColor;
flat in vec3 vEmission;
// The draw's own lights, LIGHTS of them (each program is made for its count): a loop of a known length
// with fixed indices is unrolled into straight code that reads each light once for the whole draw, where a
// loop to a count read per pixel would fetch every light for each pixel and test the count every time.
#if LIGHTS > 0
uniform vec4 uDrawLightPosition[LIGHTS];
uniform vec4 uDrawLightColor[LIGHTS];
#endif
#ifdef FLAT_FACES
flat in vec3 vAmbient;
#ifdef FACE_LIGHTS
flat in vec3 vFaceLight[LIGHTS];
#else
flat in vec3 vNormal;
#endif
#else
in vec3 vNormal;
#endif
out vec4 fragColor;
void main() {
#ifdef FLAT_FACES
    vec3 light = vAmbient;
#ifndef FACE_LIGHTS
    vec3 n = vNormal;
#endif
#else
    vec3 n = normalize(vNormal);
    // Planes are seen from both sides.
    if (dot(n, uCameraPosition.xyz - vWorld) < 0.0) n = -n;
    vec3 light = mix(vec3(0.16), vec3(0.30), n.y * 0.5 + 0.5);
#endif
#if LIGHTS > 0
    for (int k = 0; k < LIGHTS; ++k) {
        vec4 p = uDrawLightPosition[k];
        vec4 c = uDrawLightColor[k];
        // Toward the light: its direction, or the way to a point light; a point light fades as
        // (1 - (d / range)^2)^2 to nothing at its range. Flat faces have only point lights here.
#ifdef FLAT_FACES
        vec3 d = p.xyz - vWorld;
#else
        vec3 d = p.xyz - vWorld * p.w;
#endif
        float d2 = max(dot(d, d), 1e-8);
        float fade = 1.0 - min(d2 * c.w, 1.0);
#ifdef FACE_LIGHTS
        light += vFaceLight[k] * (fade * fade * inversesqrt(d2));
#else
        light += c.rgb * (fade * fade * max(dot(n, d), 0.0) * inversesqrt(d2));
#endif
    }
#endif
    // Soft roll-off instead of a hard clip where several lights overlap.
    vec3 lit = vColor.rgb * light;
    lit = lit / (1.0 + max(lit - 0.7, 0.0) * 0.8);
    fragColor = vec4(min(lit + vEmission, vec3(1.0)), vColor.a);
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

// The Frame block as std140 lays it out.
struct FrameBlock {
    float viewProjection[16];
    float cameraPosition[4];
    float lightPosition[SceneView::kMaxLights][4];
    float lightColor[SceneView::kMaxLights][4];
};

// The per-instance attributes, as the mesh vertex shader reads them.
struct Instance {
    float model[16];
    float normalMatrix[9];
    float color[4];
    float emission[3];
};
static_assert(SceneView::kMaxLights <= 16, "the lit programs' light lists hold sixteen");

constexpr const char* kVersion = "#version 330 core\n";

std::string Source(const char* head, const char* body) { return std::string(head) + body; }

// Each face light is one more output of the vertex stage: up to this many stay well within the 64
// components that every GL 3.3 driver gives; more are lit through the normal per pixel.
constexpr int kMaxFaceLights = 8;

// The head of a lit program's stages: its faces and its number of lights.
std::string LitHead(bool flatFaces, int lights) {
    const bool faceLights = flatFaces && lights > 0 && lights <= kMaxFaceLights;
    return std::string(kVersion) + (flatFaces ? "#define FLAT_FACES\n" : "") +
           (faceLights ? "#define FACE_LIGHTS\n" : "") + "#define LIGHTS " + std::to_string(lights) + "\n";
}

// Sorts near to far (or far to near), each distance computed once.
template <class Distance>
void SortByDistance(std::vector<const Renderer*>& renderers, Distance distance, bool farFirst) {
    std::vector<std::pair<float, const Renderer*>> keyed;
    keyed.reserve(renderers.size());
    for (const Renderer* r : renderers)
        keyed.emplace_back(farFirst ? -distance(r) : distance(r), r);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        renderers[i] = keyed[i].second;
}

int CapsuleKey(float height) { return static_cast<int>(std::lround(std::max(height, 1.0f) * 20.0f)); }

// Half a capsule mesh's height along y, in diameters (every other shape: 0.5).
float CapsuleHalfHeight(float height) { return static_cast<float>(CapsuleKey(height)) / 40.0f; }

// The winding on the screen of a mesh's faces seen from outside: the meshes wind counter-clockwise about
// their outward normals, and the eye looks along +z with +x right and +y up, which reverses that.
constexpr GLenum kOutsideWinding = GL_CW;
constexpr GLenum kMirroredWinding = GL_CCW;

// The box a shape placed by `model` lies in: its mesh within [-0.5, 0.5] x [-halfY, halfY] x [-0.5, 0.5],
// and the model's columns at right angles (a rotation times a scale).
struct ShapeBox {
    ShapeBox(const glm::mat4& model, float halfY) : centre(model[3]) {
        for (int a = 0; a < 3; ++a) {
            const float length = glm::length(Vec3(model[a]));
            axis[a] = length > 0.0f ? Vec3(model[a]) / length : Vec3(0.0f);
            half[a] = (a == 1 ? halfY : 0.5f) * length;
        }
    }
    // The square of the distance from `point` to the box (0 within it).
    float DistanceSquared(const Vec3& point) const {
        const Vec3 to = point - centre;
        float outside = 0.0f;
        for (int a = 0; a < 3; ++a) {
            const float beyond = std::max(std::abs(glm::dot(to, axis[a])) - half[a], 0.0f);
            outside += beyond * beyond;
        }
        return outside;
    }
    Vec3 centre;
    Vec3 axis[3];
    float half[3];
};

void MakeTarget(unsigned& framebuffer, unsigned& texture, GLint format, GLenum channels, GLenum type,
                int width, int height) {
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void FreeTarget(unsigned& framebuffer, unsigned& texture) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
}

}  // namespace

SceneView::SceneView()
    : flat(Source(kVersion, kMeshVertex).c_str(), kFlatFragment),
      distanceAcross(kFullScreenVertex, kDistanceAcrossFragment),
      outlineRing(kFullScreenVertex, kOutlineRingFragment) {
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Plane}) {
        meshes[shape] = Upload(shape, 1.0f);
    }
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &frameBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glUniformBlockBinding(flat.Id(), glGetUniformBlockIndex(flat.Id(), "Frame"), kFrameBinding);
    glGenBuffers(1, &instanceBuffer);
}

SceneView::~SceneView() {
    for (auto& [shape, mesh] : meshes)
        Release(mesh);
    for (auto& [key, mesh] : capsules)
        Release(mesh);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &frameBuffer);
    glDeleteBuffers(1, &instanceBuffer);
    for (Target* t : {&mask, &distance})
        FreeTarget(t->framebuffer, t->texture);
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
    // Instance attributes: 2-5 the model matrix's columns, 6-8 the normal matrix's, 9 colour, 10 emission.
    for (GLuint location = 2; location <= 10; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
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
    for (Target* t : {&mask, &distance})
        FreeTarget(t->framebuffer, t->texture);
    width = w;
    height = h;
    MakeTarget(mask.framebuffer, mask.texture, GL_R8, GL_RED, GL_UNSIGNED_BYTE, w, h);
    MakeTarget(distance.framebuffer, distance.texture, GL_R16F, GL_RED, GL_FLOAT, w, h);
}

const SceneView::LitProgram& SceneView::LitProgramFor(bool flatFaces, int lights) {
    std::unique_ptr<LitProgram>& made = litPrograms[{flatFaces, lights}];
    if (!made) {
        const std::string head = LitHead(flatFaces, lights);
        made = std::make_unique<LitProgram>(Source(head.c_str(), kMeshVertex).c_str(),
                                            Source(head.c_str(), kLitFragment).c_str());
        const unsigned id = made->program.Id();
        glUniformBlockBinding(id, glGetUniformBlockIndex(id, "Frame"), kFrameBinding);
        made->position = made->program.Uniform("uDrawLightPosition");
        made->color = made->program.Uniform("uDrawLightColor");
    }
    if (flatFaces && !made->directionalSet) {
        made->program.Use();
        glUniform1i(made->program.Uniform("uDirectionalCount"), directionalCount);
        if (directionalCount > 0)
            glUniform1iv(made->program.Uniform("uDirectionalIndex"), directionalCount, directional);
        made->directionalSet = true;
    }
    return *made;
}

void SceneView::DrawRenderers(const std::vector<const Renderer*>& renderers, Pass pass) {
    const bool keepOrder = pass == Pass::SeeThrough;
    const bool lighting = pass != Pass::Silhouette;
    const bool cullHidden = pass == Pass::Opaque;
    // Instances grouped by mesh and the lights that reach them: in the given order, each group's place that
    // of its first member (opaque: the nearest first); with keepOrder only runs of one group are joined
    // (see-through, far to near).
    struct Item {
        const Mesh* mesh;
        bool flatFaces;
        std::uint32_t lights;  // a bit for each of the frame's lights that reaches it
        Faces faces;
        std::size_t group;
        Instance instance;
    };
    std::vector<Item> items;
    items.reserve(renderers.size());
    std::map<std::tuple<const Mesh*, std::uint32_t, Faces>, std::size_t> groupOf;
    for (const Renderer* r : renderers) {
        Vec3 shapeScale;
        float capsuleHeight = 1.0f;
        const glm::mat4 m = glm::scale(ModelMatrix(*r, shapeScale, capsuleHeight), shapeScale);
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
        const Material fallback;
        const Material& material = r->GetMaterial() ? *r->GetMaterial() : fallback;
        const bool flatFaces = r->shape == MeshShape::Box || r->shape == MeshShape::Plane;
        Item item{&MeshFor(r->shape, capsuleHeight), flatFaces, 0, Faces::Both, 0, {}};
        std::memcpy(item.instance.model, glm::value_ptr(m), sizeof item.instance.model);
        std::memcpy(item.instance.normalMatrix, glm::value_ptr(n), sizeof item.instance.normalMatrix);
        const Color& c = material.color;
        const Color& e = material.emission;
        std::copy_n(std::data({c.r, c.g, c.b, c.a}), 4, item.instance.color);
        std::copy_n(std::data({e.r, e.g, e.b}), 3, item.instance.emission);
        const float halfY = r->shape == MeshShape::Capsule ? CapsuleHalfHeight(capsuleHeight) : 0.5f;
        if (lighting) item.lights = LightsReaching(m, halfY);
        // The curved shapes are closed: seen from outside, their faces turned away lie behind their own, so
        // they need not be drawn (not where the near plane could cut one open). Boxes keep theirs: where a
        // face turned away meets one toward the eye, the one drawn first shows on the shared edge.
        const bool curved = r->shape == MeshShape::Sphere || r->shape == MeshShape::Capsule ||
                            r->shape == MeshShape::Cylinder;
        if (cullHidden && curved && ShapeBox(m, halfY).DistanceSquared(eyePosition) > nearReach * nearReach) {
            item.faces = glm::determinant(glm::mat3(m)) < 0.0f ? Faces::FrontMirrored : Faces::Front;
        }
        if (keepOrder) {
            const bool joins = !items.empty() && items.back().mesh == item.mesh &&
                               items.back().lights == item.lights && items.back().faces == item.faces;
            item.group = joins ? items.back().group : items.size();
        } else {
            item.group =
                groupOf.emplace(std::tuple(item.mesh, item.lights, item.faces), groupOf.size()).first->second;
        }
        items.push_back(item);
    }
    if (items.empty()) return;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.group < b.group; });

    std::vector<Instance> instances;
    instances.reserve(items.size());
    for (const Item& item : items)
        instances.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const GlProgram* inUse = nullptr;
    Faces culled = Faces::Both;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t last = first + 1;
        while (last < items.size() && items[last].group == items[first].group)
            ++last;
        if (items[first].faces != culled) {
            culled = items[first].faces;
            if (culled == Faces::Both) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
                glFrontFace(culled == Faces::Front ? kOutsideWinding : kMirroredWinding);
            }
        }
        if (lighting) {
            const Item& item = items[first];
            // Flat faces have their directional lights from the vertex stage: only point lights are left.
            float position[kMaxLights][4];
            float colour[kMaxLights][4];
            int count = 0;
            for (std::size_t i = 0; i < frameLights.size(); ++i) {
                const bool point = frameLights[i].range >= 0.0f;
                if (!(item.lights >> i & 1u) || (!point && item.flatFaces)) continue;
                std::copy_n(frameLights[i].shaderPosition, 4, position[count]);
                std::copy_n(frameLights[i].shaderColor, 4, colour[count]);
                ++count;
            }
            const LitProgram& program = LitProgramFor(item.flatFaces, count);
            if (inUse != &program.program) program.program.Use();
            inUse = &program.program;
            if (count > 0) {
                glUniform4fv(program.position, count, &position[0][0]);
                glUniform4fv(program.color, count, &colour[0][0]);
            }
        }
        const Mesh& mesh = *items[first].mesh;
        glBindVertexArray(mesh.vao);
        const std::size_t base = first * sizeof(Instance);
        const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + column * 4 * sizeof(float)));
        }
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normalMatrix) + column * 3 * sizeof(float)));
        }
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emission)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(last - first));
        first = last;
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

std::uint32_t SceneView::LightsReaching(const glm::mat4& model, float halfY) const {
    const ShapeBox box(model, halfY);
    std::uint32_t lights = 0;
    for (std::size_t i = 0; i < frameLights.size(); ++i) {
        const FrameLight& l = frameLights[i];
        if (l.range >= 0.0f) {
            // A point light gives nothing beyond its range: left out where the box is farther.
            if (box.DistanceSquared(l.position) >= l.range * l.range) continue;
        }
        lights |= 1u << i;
    }
    return lights;
}

void SceneView::Draw(const Scene& drawn, const Vec2& screen) {
    Resize(std::max(1, static_cast<int>(screen.x)), std::max(1, static_cast<int>(screen.y)));
    glDisable(GL_SCISSOR_TEST);
    // Straight into the window's back buffer: a target of its own would cost a full-screen copy a frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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

        eyePosition = eye.Position();
        const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        nearReach = camera.nearPlane * std::sqrt(1.0f + tanHalf * tanHalf * (1.0f + aspect * aspect));

        // Everything the frame's programs share, in one upload.
        FrameBlock frame{};
        std::memcpy(frame.viewProjection, glm::value_ptr(viewProjection), sizeof frame.viewProjection);
        std::copy_n(std::data({eyePosition.x, eyePosition.y, eyePosition.z, 1.0f}), 4, frame.cameraPosition);
        frameLights.clear();
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const Light& l = *lights[i];
            const bool point = l.kind == LightKind::Point;
            const Vec3 p = point ? l.Object().Position() : -l.Object().Forward();
            const float range = std::max(l.range, 1e-4f);
            std::copy_n(std::data({p.x, p.y, p.z, point ? 1.0f : 0.0f}), 4, frame.lightPosition[i]);
            std::copy_n(std::data({l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                                   point ? 1.0f / (range * range) : 0.0f}),
                        4, frame.lightColor[i]);
            FrameLight& added = frameLights.emplace_back();
            added.position = p;
            added.range = point ? range : -1.0f;
            std::copy_n(frame.lightPosition[i], 4, added.shaderPosition);
            std::copy_n(frame.lightColor[i], 4, added.shaderColor);
        }
        glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof frame, &frame);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameBuffer);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // Opaque surfaces front to back, so that most hidden fragments fail the depth test before they are
        // lit. (A depth pass first would light each pixel once, but on a software renderer the second pass
        // over every vertex and triangle costs more than the little overdraw left.)
        const auto distanceTo = [&](const Renderer* r) {
            Vec3 shapeScale;
            float capsuleHeight = 1.0f;
            const glm::mat4 m = ModelMatrix(*r, shapeScale, capsuleHeight);
            return glm::distance(Vec3(m[3]), eyePosition);
        };
        SortByDistance(opaque, distanceTo, false);
        directionalCount = 0;
        for (std::size_t i = 0; i < frameLights.size(); ++i)
            if (frameLights[i].range < 0.0f) directional[directionalCount++] = static_cast<int>(i);
        for (auto& [key, program] : litPrograms)
            program->directionalSet = false;
        DrawRenderers(opaque, Pass::Opaque);
        // The software renderer starts on queued work only at a flush: here it draws the opaque surfaces
        // while this thread goes on with the rest of the frame (more flushes, one a draw, gained nothing).
        glFlush();
        // See-through surfaces after the opaque ones, far to near, without hiding what lies behind.
        SortByDistance(
            seeThrough, [&](const Renderer* r) { return glm::distance(r->Object().Position(), eyePosition); },
            true);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRenderers(seeThrough, Pass::SeeThrough);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);

        std::vector<const Renderer*> all = opaque;
        all.insert(all.end(), seeThrough.begin(), seeThrough.end());
        for (const Outline* outline : outlines)
            DrawOutline(*outline, all);
        glDisable(GL_BLEND);
    }
}

SceneView::ScreenRect SceneView::SilhouetteRect(const std::vector<const Renderer*>& renderers) const {
    float low[2] = {1e30f, 1e30f};
    float high[2] = {-1e30f, -1e30f};
    for (const Renderer* r : renderers) {
        Vec3 shapeScale;
        float capsuleHeight = 1.0f;
        const glm::mat4 m =
            viewProjection * glm::scale(ModelMatrix(*r, shapeScale, capsuleHeight), shapeScale);
        // Every shape lies within its unit cube (a capsule within its height along y).
        const float halfY = r->shape == MeshShape::Capsule ? CapsuleHalfHeight(capsuleHeight) : 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 p = m * glm::vec4((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfY : -halfY,
                                              (corner & 4) ? 0.5f : -0.5f, 1.0f);
            // A corner at or behind the eye: the silhouette may cover any part of the screen.
            if (p.w <= 1e-4f) return {0, 0, width, height, false};
            for (int axis = 0; axis < 2; ++axis) {
                const float size = static_cast<float>(axis == 0 ? width : height);
                const float pixel = (p[axis] / p.w * 0.5f + 0.5f) * size;
                low[axis] = std::min(low[axis], pixel);
                high[axis] = std::max(high[axis], pixel);
            }
        }
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(low[0])));
    const int y0 = std::max(0, static_cast<int>(std::floor(low[1])));
    const int x1 = std::min(width, static_cast<int>(std::ceil(high[0])) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(high[1])) + 1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0, true};
    return {x0, y0, x1 - x0, y1 - y0, false};
}

SceneView::ScreenRect SceneView::Grown(const ScreenRect& r, int across, int up) const {
    if (r.empty) return r;
    const int x0 = std::max(0, r.x - across);
    const int y0 = std::max(0, r.y - up);
    const int x1 = std::min(width, r.x + r.width + across);
    const int y1 = std::min(height, r.y + r.height + up);
    return {x0, y0, x1 - x0, y1 - y0, false};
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
    // The ring lies within the silhouette's screen rectangle grown by the width; the passes below touch
    // only that (the row pass a width more up and down, since the ring pass reads those rows).
    const ScreenRect ring = Grown(SilhouetteRect(own), pixels + 1, pixels + 1);
    if (ring.empty) return;
    const ScreenRect rows = Grown(ring, 0, pixels);

    // 1. The silhouette, whole, whatever stands in front of it.
    glBindFramebuffer(GL_FRAMEBUFFER, mask.framebuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    flat.Use();
    DrawRenderers(own, Pass::Silhouette);

    // 2. Distance along each row to the silhouette.
    glBindFramebuffer(GL_FRAMEBUFFER, distance.framebuffer);
    distanceAcross.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mask.texture);
    glUniform1i(distanceAcross.Uniform("uMask"), 0);
    glUniform1i(distanceAcross.Uniform("uWidth"), pixels);
    glBindVertexArray(emptyVao);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rows.x, rows.y, rows.width, rows.height);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // 3. The ring around the silhouette, blended over the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    glScissor(ring.x, ring.y, ring.width, ring.height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
