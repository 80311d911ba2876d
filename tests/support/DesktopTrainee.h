#pragma once
// Plays the desktop maneuver scene through input only, as a trainee does: the mouse axes turn the body and
// the camera, the pointer is put on what is aimed at, E is pressed, the movement axes walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/ContactVolume.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "src/maneuver_desktop/CameraMovement.h"

namespace testing_support {

class DesktopTrainee {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit DesktopTrainee(engine::Engine& engine) : engine(engine) {}

    engine::Scene& Scene() const { return engine.ActiveScene(); }
    engine::Input& Input() const { return engine.GetInput(); }
    engine::SceneObject& Body() const { return Scene().Find("Jugador").Get(); }
    engine::Camera& Eye() const { return engine::Camera::Main(Scene()).Get(); }
    maniobra::CameraMovement& Look() const {
        return Eye().Object().GetComponent<maniobra::CameraMovement>().Get();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.RunFrame(kStep);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    // Moves the mouse for one frame so that the view turns to `point`, then puts the pointer on it. A point
    // that turns with the body (a tool the trainee carries) is only pitched to: turning would carry it along.
    void LookAt(const engine::Vec3& point, bool turnsWithBody = false) {
        const engine::Vec3 eye = Eye().Object().Position();
        const engine::Vec3 d = point - eye;
        const float k = 180.0f / engine::kPi;
        const engine::Vec3 forward = Body().Forward();
        const float yaw = std::atan2(forward.x, forward.z) * k;
        float turn = std::atan2(d.x, d.z) * k - yaw;
        while (turn > 180.0f)
            turn -= 360.0f;
        while (turn < -180.0f)
            turn += 360.0f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * k;
        const float perUnit = kStep * Look().sensitivity;
        Input().SetAxis("Mouse X", turnsWithBody ? 0.0f : turn / perUnit);
        Input().SetAxis("Mouse Y", (Look().camRotation - pitch) / perUnit);
        Step();
        Input().SetAxis("Mouse X", 0.0f);
        Input().SetAxis("Mouse Y", 0.0f);
        PointAt(point);
    }

    // Puts the pointer where `point` appears on the screen.
    void PointAt(const engine::Vec3& point) {
        const engine::Vec3 p = Eye().WorldToScreenPoint(point, Input().ScreenSize());
        Input().SetMousePosition({p.x, p.y});
    }

    // The middle of the object's first volume, then points toward the corners of its face.
    std::vector<engine::Vec3> AimPoints(const engine::SceneObject& object) const {
        std::vector<engine::Vec3> points{VolumeCentre(object)};
        auto box = object.GetComponent<engine::BoxVolume>();
        if (!box) return points;
        for (float fx : {-0.35f, 0.35f, 0.0f}) {
            for (float fy : {-0.35f, 0.35f, 0.0f}) {
                const engine::Vec3 local =
                    box->center + engine::Vec3(fx * box->size.x, fy * box->size.y, 0.0f);
                points.push_back(object.TransformPoint(local));
            }
        }
        return points;
    }

    // The middle of the object's first contact volume.
    engine::Vec3 VolumeCentre(const engine::SceneObject& object) const {
        auto volume = object.GetComponent<engine::ContactVolume>();
        return volume ? object.TransformPoint(volume->center) : object.Position();
    }

    // Looks at the object and puts the pointer on a part of it that the ray reaches first: the middle of
    // its volume, or else a point nearer its edges (something may stand in front of the middle).
    ::testing::AssertionResult AimAt(const std::string& name) {
        auto target = Scene().Find(name);
        if (!target) return ::testing::AssertionFailure() << "no object " << name;
        bool carried = false;
        for (const engine::SceneObject* o = target->Parent(); o; o = o->Parent())
            carried |= o == &Body();
        LookAt(VolumeCentre(*target), carried);
        std::string blocker = "nothing";
        for (const engine::Vec3& point : AimPoints(*target)) {
            const engine::Vec3 p = Eye().WorldToScreenPoint(point, Input().ScreenSize());
            const engine::Vec2 screen = Input().ScreenSize();
            if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) continue;
            Input().SetMousePosition({p.x, p.y});
            const engine::Ray ray = Eye().ScreenPointToRay(Input().MousePosition(), screen);
            const auto hit = Physics(engine).Raycast(ray.origin, ray.direction);
            if (hit && hit->object == target.Raw()) return ::testing::AssertionSuccess();
            if (hit) blocker = hit->object->Name();
        }
        const engine::Vec3 at = Body().Position();
        return ::testing::AssertionFailure() << "the ray toward " << name << " hits " << blocker
                                             << " (trainee at " << at.x << ", " << at.z << ")";
    }

    // E goes down in one frame (and up again), then one more frame.
    void PressE() {
        Input().PressKey(engine::Key::E);
        Step();
        Input().ReleaseKey(engine::Key::E);
        Step();
    }

    ::testing::AssertionResult Operate(const std::string& name) {
        auto aimed = AimAt(name);
        if (aimed) PressE();
        return aimed;
    }

    // Walks backward for `frames` frames.
    void StepBack(int frames) {
        Input().SetAxis("Vertical", -1.0f);
        Step(frames);
        Input().SetAxis("Vertical", 0.0f);
    }

    // Turns toward the floor point and walks there with the "Vertical" axis.
    ::testing::AssertionResult WalkTo(float x, float z, float seconds = 8.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
            const engine::Vec3 at = Body().Position();
            const engine::Vec3 d{x - at.x, 0.0f, z - at.z};
            const float distance = std::sqrt(d.x * d.x + d.z * d.z);
            if (distance < 0.05f) {
                Input().SetAxis("Vertical", 0.0f);
                Input().SetAxis("Mouse X", 0.0f);
                return ::testing::AssertionSuccess();
            }
            const engine::Vec3 forward = Body().Forward();
            const float k = 180.0f / engine::kPi;
            float turn = (std::atan2(d.x, d.z) - std::atan2(forward.x, forward.z)) * k;
            while (turn > 180.0f)
                turn -= 360.0f;
            while (turn < -180.0f)
                turn += 360.0f;
            Input().SetAxis("Mouse X", turn / (kStep * Look().sensitivity));
            // Slows down on the last stretch so as not to overshoot.
            Input().SetAxis("Vertical", std::abs(turn) > 20.0f ? 0.0f : std::fmin(1.0f, distance / 0.1f));
            Step();
        }
        Input().SetAxis("Mouse X", 0.0f);
        Input().SetAxis("Vertical", 0.0f);
        const engine::Vec3 at = Body().Position();
        return ::testing::AssertionFailure()
               << "stopped at (" << at.x << ", " << at.z << ") on the way to (" << x << ", " << z << ")";
    }

    engine::Engine& engine;
};

}  // namespace testing_support
