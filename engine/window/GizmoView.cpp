/*
 * Projects the gizmo lines and wire spheres with the scene's main camera and adds them to ImGui's
 * foreground draw list. Draw breaks each sphere into short chords, and Segment clips every piece
 * at the near plane and flips it from the camera's bottom-up pixels to ImGui's top-down ones.
 * Nothing is kept between calls.
 */
#include "engine/window/GizmoView.h"

#include <imgui.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 24;

ImU32 Packed(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

void Segment(ImDrawList& list, const Camera& camera, const Vec2& screen, Vec3 a, Vec3 b, ImU32 color) {
    Vec3 sa = camera.WorldToScreenPoint(a, screen), sb = camera.WorldToScreenPoint(b, screen);
    const float near = camera.nearPlane;
    // With both ends in front of the near plane's depth nothing is visible. Past this test at most
    // one end needs cutting, and the two depths differ wherever a cut divides by their difference.
    if (sa.z < near && sb.z < near) return;
    // Cut at the near plane the end that lies behind it.
    if (sa.z < near) {
        // With near 0.1 and depths -0.9 and 1.1 the end moves 1.0 / 2.0, half the way to b, and is
        // then projected again from its new place.
        a += (b - a) * ((near - sa.z) / (sb.z - sa.z));
        sa = camera.WorldToScreenPoint(a, screen);
    } else if (sb.z < near) {
        b += (a - b) * ((near - sb.z) / (sa.z - sb.z));
        sb = camera.WorldToScreenPoint(b, screen);
    }
    list.AddLine(ImVec2(sa.x, screen.y - sa.y), ImVec2(sb.x, screen.y - sb.y), color);
}

}  // namespace

void GizmoView::Draw(const Gizmos& gizmos, const Scene& scene) {
    const Ref<Camera> main = Camera::Main(scene);
    if (!main || (gizmos.Lines().empty() && gizmos.Spheres().empty())) return;
    const Camera& camera = *main;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const Vec2 screen(display.x, display.y);
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    for (const Gizmos::Line& line : gizmos.Lines())
        Segment(list, camera, screen, line.from, line.to, Packed(line.color));
    for (const Gizmos::Sphere& sphere : gizmos.Spheres()) {
        const ImU32 color = Packed(sphere.color);
        for (int axis = 0; axis < 3; ++axis) {
            for (int i = 0; i < kCircleSegments; ++i) {
                // Each chord spans 15 degrees; k = 24 is a full turn, so the last chord closes the
                // circle.
                const auto point = [&](int k) {
                    const float t = 2.0f * kPi * static_cast<float>(k) / kCircleSegments;
                    const float u = std::cos(t) * sphere.radius, v = std::sin(t) * sphere.radius;
                    const Vec3 offset = axis == 0 ? Vec3(0, u, v) : axis == 1 ? Vec3(u, 0, v) : Vec3(u, v, 0);
                    return sphere.center + offset;
                };
                Segment(list, camera, screen, point(i), point(i + 1), color);
            }
        }
    }
}

}  // namespace engine
