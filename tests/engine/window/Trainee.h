#pragma once
// A scripted trainee for the window tests: walks, looks, points and presses keys only through window
// events (SDL key events and raw mouse motion), as a person at the keyboard and mouse would. The mouse
// turns the view and, while the cursor is free, moves the pointer too; a locked one stays at the centre.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/window/WindowInput.h"

namespace testing_support {

class Trainee {
public:
    // `lookSensitivity`: the scene's mouse-look scale (degrees per unit of axis per second).
    Trainee(DrawnWorld& drawn, float lookSensitivity) : drawn(drawn), sensitivity(lookSensitivity) {}

    engine::Picture Frame() { return last = drawn.Frame(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    void Press(SDL_Scancode key) {
        PushKey(key, true);
        Frame();
        PushKey(key, false);
        Frame();
    }

    // Walks with W toward `point`, steering with the mouse, until it is within `distance` on the floor;
    // false if the body stops short of it.
    bool WalkTo(const engine::Vec3& point, float distance) {
        PushKey(SDL_SCANCODE_W, true);
        float best = 1e9f;
        int stuck = 0;
        for (int i = 0; i < 1200 && stuck < 60 && FloorDistance(point) > distance; ++i) {
            const float d = FloorDistance(point);
            stuck = d < best - 1e-3f ? 0 : stuck + 1;
            best = std::min(best, d);
            Move(Yaw(point) / DegreesPerPixel(), 0.0f);
            Frame();
        }
        PushKey(SDL_SCANCODE_W, false);
        Frame();
        return FloorDistance(point) <= distance;
    }

    // Moves the mouse until the pointer is on the object, as the exercise finds it (the first volume
    // the ray meets): on the middle of its volume, or else nearer the edges of its box (something may
    // stand in front of the middle). False if no point works.
    // A tool the trainee carries may sit in the target it was put in, or in whatever the walk took it
    // into: the trainee steps back until the ray reaches it.
    bool PointAt(const engine::SceneObject& object) {
        const std::vector<engine::Vec3> points =
            drawn.Engine().GetInput().CursorLocked() && Carries(object) ? CentreColumnPoints(object)
                                                                       : AimPoints(object);
        if (Carries(object)) {
            for (int tries = 0; tries < 40; ++tries) {
                if (PointAt(object, points.front(), true) && Pointed() == object.Name()) return true;
                PushKey(SDL_SCANCODE_S, true);
                Frames(3);
                PushKey(SDL_SCANCODE_S, false);
                Frame();
            }
        }
        for (const engine::Vec3& local : points) {
            if (PointAt(object, local, Carries(object)) && Pointed() == object.Name()) return true;
        }
        return false;
    }

    // The object whose contact volume the pointer ray first hits; "" if none.
    std::string Pointed() {
        const engine::Input& input = drawn.Engine().GetInput();
        const engine::Ray ray = Eye().ScreenPointToRay(input.MousePosition(), input.ScreenSize());
        const auto hit = Physics(drawn.Engine()).Raycast(ray.origin, ray.direction);
        return hit ? hit->object->Name() : "";
    }

    // A tool that the trainee carries turns with the body: on the screen it stays where it is.
    bool Carries(const engine::SceneObject& object) {
        for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent()) {
            if (o == &Body()) return true;
        }
        return false;
    }

    // The middle of the object's first contact volume.
    static engine::Vec3 AimPoint(const engine::SceneObject& object) {
        if (auto volume = object.GetComponent<engine::ContactVolume>())
            return object.TransformPoint(volume->center);
        return object.Position();
    }

    const engine::Camera& Eye() { return engine::Camera::Main(drawn.Scene()).Get(); }

private:
    // Points of the object in its own frame: the middle of its first volume, then toward the corners of
    // its box's face.
    static std::vector<engine::Vec3> AimPoints(const engine::SceneObject& object) {
        auto volume = object.GetComponent<engine::ContactVolume>();
        std::vector<engine::Vec3> points{volume ? volume->center : engine::Vec3(0.0f)};
        if (auto box = object.GetComponent<engine::BoxVolume>()) {
            for (float fx : {-0.35f, 0.35f, 0.0f}) {
                for (float fy : {-0.35f, 0.35f, 0.0f}) {
                    points.push_back(box->center + engine::Vec3(fx * box->size.x, fy * box->size.y, 0.0f));
                }
            }
        }
        return points;
    }

    // A carried tool under a locked pointer: the points of its box that stand nearest the screen's middle
    // column, the only ones the view's pitch can bring under the crosshair.
    std::vector<engine::Vec3> CentreColumnPoints(const engine::SceneObject& object) {
        std::vector<engine::Vec3> points = AimPoints(object);
        if (auto box = object.GetComponent<engine::BoxVolume>()) {
            for (float fx = -0.45f; fx <= 0.46f; fx += 0.15f) {
                for (float fy = -0.45f; fy <= 0.46f; fy += 0.15f) {
                    for (float fz = -0.45f; fz <= 0.46f; fz += 0.15f)
                        points.push_back(box->center + engine::Vec3(fx, fy, fz) * box->size);
                }
            }
        }
        const engine::Vec2 screen = drawn.Engine().GetInput().ScreenSize();
        const auto across = [&](const engine::Vec3& local) {
            return std::abs(Eye().WorldToScreenPoint(object.TransformPoint(local), screen).x - screen.x * 0.5f);
        };
        std::stable_sort(points.begin(), points.end(),
                         [&](const engine::Vec3& a, const engine::Vec3& b) { return across(a) < across(b); });
        points.resize(std::min<std::size_t>(points.size(), 8));
        return points;
    }

    // Closes in on the object's point `local` with the pointer: each motion moves the pointer toward it
    // and turns the view, which moves the point on the screen the other way (sideways not, if the trainee
    // carries it).
    bool PointAt(const engine::SceneObject& object, const engine::Vec3& local, bool carried) {
        const engine::Vec2 screen = drawn.Engine().GetInput().ScreenSize();
        const float tanHalf = std::tan(glm::radians(Eye().fieldOfView * 0.5f));
        const float screenPerDegree = screen.y * 0.5f / tanHalf * glm::radians(1.0f);
        // A carried tool turns with the body, not with the camera's pitch; a locked pointer stays at the
        // centre, only the view turns.
        const float gain = DegreesPerPixel() * screenPerDegree;
        const float pointer = drawn.Engine().GetInput().CursorLocked() ? 0.0f : 1.0f;
        const engine::Vec2 response(pointer + (carried ? 0.0f : gain), pointer + gain);
        for (int i = 0; i < 60; ++i) {
            const engine::Vec3 point = object.TransformPoint(local);
            const engine::Vec3 at = Eye().WorldToScreenPoint(point, screen);
            if (at.z <= 0.0f) {
                // Behind the view: turn toward it first; a carried tool turns along, so look down (or up)
                // toward it instead.
                const float below = Eye().Object().Position().y - point.y;
                carried ? Move(0.0f, std::copysign(150.0f, below))
                        : Move(std::copysign(150.0f, Yaw(point)), 0.0f);
                Frame();
                continue;
            }
            const engine::Vec2 pointer = drawn.Engine().GetInput().MousePosition();
            const engine::Vec2 error(at.x - pointer.x, pointer.y - at.y);  // right and down positive
            // Under a locked pointer a carried tool keeps its place across the screen: only its height is
            // aimed at, and the caller sees whether the centre's ray meets it.
            const bool across = response.x != 0.0f;
            if ((!across || std::abs(error.x) < 1.0f) && std::abs(error.y) < 1.0f) return true;
            Move(across ? error.x / response.x : 0.0f, error.y / response.y);
            Frame();
        }
        return false;
    }

    // Mouse motion in pixels (right and down positive), whole pixels as a mouse reports them.
    void Move(float dx, float dy) {
        const auto whole = [](float d) {
            return static_cast<int>(std::lround(std::clamp(d, -150.0f, 150.0f)));
        };
        if (whole(dx) != 0 || whole(dy) != 0) PushMotion(whole(dx), whole(dy));
    }

    // Degrees the view turns per pixel of motion.
    float DegreesPerPixel() const { return engine::WindowInput::kMouseAxisPerPixel * sensitivity; }

    const engine::SceneObject& Body() {
        const engine::SceneObject& eye = Eye().Object();
        return eye.Parent() ? *eye.Parent() : eye;
    }

    float FloorDistance(const engine::Vec3& point) {
        const engine::Vec3 d = point - Body().Position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    // Degrees the body must turn (right positive) to face `point`.
    float Yaw(const engine::Vec3& point) {
        const engine::Vec3 local = glm::inverse(Body().Rotation()) * (point - Body().Position());
        return glm::degrees(std::atan2(local.x, local.z));
    }

    DrawnWorld& drawn;
    float sensitivity;
    engine::Picture last;
};

}  // namespace testing_support
