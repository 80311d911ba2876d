#pragma once
// A scripted trainee for the head-mounted scenes in the window: it walks, looks, moves the hands, grips and
// pinches only through window events (SDL key, mouse button, wheel and motion events), which the window's
// device stand-in turns into the headset's and the controllers' input. It reads the scene and the
// stand-in's state only to decide what to press, as a person looks at the screen.
#include <algorithm>
#include <cmath>
#include <functional>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/window/DeviceStandIn.h"
#include "engine/xr/TrackedHand.h"

namespace testing_support {

inline void PushWheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(SharedWindow().Handle());
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

inline void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SharedWindow().Handle());
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

class HeadsetTrainee {
public:
    using StandIn = engine::DeviceStandIn;

    explicit HeadsetTrainee(DrawnWorld& drawn) : drawn(drawn) {}

    // Frames at the fixed step; a long walk or wait runs at kLongStep, as on a slow machine.
    engine::Picture Frame(float step = TestWorld::kStep) { return drawn.Frame(step); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Waits up to `seconds` until `done` holds.
    bool WaitUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds && !done(); t += kLongStep)
            Frame(kLongStep);
        return done();
    }
    static constexpr float kLongStep = 0.1f;

    const StandIn& Devices() const { return drawn.loop.StandIn(); }
    engine::SceneObject& Eye() { return engine::Camera::Main(drawn.Scene())->Object(); }
    engine::SceneObject& Rig() { return *Eye().Parent(); }
    // The scene's object posed by the active hand's controller (in the rig that is shown: a menu's, or the
    // trainee's).
    engine::SceneObject& ActiveHand() {
        const char* device = Devices().ActiveHand() == StandIn::Right ? "RightHand" : "LeftHand";
        engine::Ref<engine::SceneObject> found;
        for (const engine::TrackedHand* hand : drawn.Scene().ComponentsOf<engine::TrackedHand>()) {
            if (hand->ActiveAndEnabled() && hand->device.name == device) {
                found = hand->Object();
                break;
            }
        }
        return found.Get();
    }

    void Key(SDL_Scancode key, bool down) { PushKey(key, down); }
    void Tap(SDL_Scancode key) {
        PushKey(key, true);
        Frame();
        PushKey(key, false);
        Frame();
    }
    void Grip(bool down) {
        PushButton(SDL_BUTTON_LEFT, down);
        Frame();
    }
    void Crouch(bool down) {
        if (Devices().Crouching() == down) return;
        PushKey(SDL_SCANCODE_C, down);
        Frame();
    }

    // Turns the head with the mouse until it looks at `point`; false if it never gets there.
    bool LookAt(const engine::Vec3& point) {
        for (int i = 0; i < 40; ++i) {
            const engine::Vec3 d = glm::inverse(Rig().Rotation()) * (point - Eye().Position());
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const float pitch = glm::degrees(std::asin(std::clamp(-d.y / glm::length(d), -1.0f, 1.0f)));
            const int dx =
                Pixels(std::remainder(yaw - Devices().HeadYaw(), 360.0f), StandIn::kHeadDegreesPerPixel);
            const int dy = Pixels(pitch - Devices().HeadPitch(), StandIn::kHeadDegreesPerPixel);
            if (dx == 0 && dy == 0) return true;
            PushMotion(dx, dy);
            Frame();
        }
        return false;
    }

    // Walks with the thumbstick (W), steering with the head, until the eyes stand `distance` in front of
    // `point` (toward +z, where the trainee faces the centre's fronts); then looks at it.
    bool StandBefore(const engine::Vec3& point, float distance) {
        const engine::Vec3 goal(point.x, 0.0f, point.z + distance);
        const auto away = [&] {
            const engine::Vec3 d = goal - Eye().Position();
            return std::sqrt(d.x * d.x + d.z * d.z);
        };
        PushKey(SDL_SCANCODE_W, true);
        for (int i = 0; i < 1800 && away() > 0.02f; ++i) {
            const engine::Vec3 d = goal - Eye().Position();
            const float yaw = glm::degrees(std::atan2(d.x, d.z)) - Heading(Rig());
            PushMotion(
                Pixels(std::remainder(yaw - Devices().HeadYaw(), 360.0f), StandIn::kHeadDegreesPerPixel),
                Pixels(-Devices().HeadPitch(), StandIn::kHeadDegreesPerPixel));
            Frame(away() > 0.3f ? kLongStep : TestWorld::kStep);
        }
        PushKey(SDL_SCANCODE_W, false);
        Frame();
        Crouch(point.y < kLow);
        return away() <= 0.05f && LookAt(point);
    }

    // Holds the right button and moves the active hand with the mouse and the wheel until `probe` (the
    // hand's position, or a held tool's) is at `point`, or `done` holds. Turns the head when the point is
    // off to the side. False if it cannot get there.
    bool Reach(
        const engine::Vec3& point, const std::function<engine::Vec3()>& probe,
        const std::function<bool()>& done = [] { return false; }) {
        bool ok = false;
        PushButton(SDL_BUTTON_RIGHT, true);
        for (int i = 0; i < 60 && !ok; ++i) {
            if (done()) {
                ok = true;
                break;
            }
            const engine::Vec3 want = ActiveHand().Position() + (point - probe());
            const engine::Vec3 d = glm::inverse(Eye().Rotation()) * (want - Eye().Position());
            const float reach = glm::length(d);
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const float pitch = glm::degrees(std::asin(std::clamp(-d.y / reach, -1.0f, 1.0f)));
            if (std::abs(yaw) > StandIn::kHandYawLimit - 2.0f ||
                std::abs(pitch) > StandIn::kHandPitchLimit - 2.0f) {
                PushButton(SDL_BUTTON_RIGHT, false);
                LookAt(want);
                PushButton(SDL_BUTTON_RIGHT, true);
                continue;
            }
            if (reach > StandIn::kMaxReach || reach < StandIn::kMinReach) break;
            const StandIn::HandState& hand = Devices().Hand(Devices().ActiveHand());
            const int dx = Pixels(yaw - hand.yaw, StandIn::kHandDegreesPerPixel);
            const int dy = Pixels(pitch - hand.pitch, StandIn::kHandDegreesPerPixel);
            const int notches = static_cast<int>(std::lround((reach - hand.reach) / StandIn::kReachPerNotch));
            if (dx == 0 && dy == 0 && notches == 0) {
                ok = glm::distance(point, probe()) < StandIn::kReachPerNotch;
                break;
            }
            if (dx != 0 || dy != 0) PushMotion(dx, dy);
            if (notches != 0) PushWheel(notches);
            Frame();
        }
        PushButton(SDL_BUTTON_RIGHT, false);
        Frame();
        return ok || done();
    }
    bool ReachWithHand(
        const engine::Vec3& point, const std::function<bool()>& done = [] { return false; }) {
        return Reach(
            point, [this] { return ActiveHand().Position(); }, done);
    }

    // Looks at `point` and brings the active hand, at its reach, onto the line from its shoulder to the
    // point, so that the hand's ray meets it.
    bool PointAt(const engine::Vec3& point) {
        if (!LookAt(point)) return false;
        const engine::Vec3 eye = Eye().Position();
        const float side = Devices().ActiveHand() == StandIn::Right ? 1.0f : -1.0f;
        const engine::Vec3 shoulder =
            eye + Eye().Rotation() * engine::Vec3(side * StandIn::kShoulderAcross, -StandIn::kShoulderDrop, 0.0f);
        // The hand on the shoulder's line at a reach that the wheel gives (about kPointReach), so that it
        // stands well within the view: |shoulder - eye + t d| = reach.
        const float now = Devices().Hand(Devices().ActiveHand()).reach;
        const float reach = now + StandIn::kReachPerNotch * std::round((kPointReach - now) / StandIn::kReachPerNotch);
        const engine::Vec3 d = point - shoulder;
        const engine::Vec3 f = shoulder - eye;
        const float a = glm::dot(d, d);
        const float b = 2.0f * glm::dot(f, d);
        const float c = glm::dot(f, f) - reach * reach;
        const float t = (-b + std::sqrt(std::max(b * b - 4.0f * a * c, 0.0f))) / (2.0f * a);
        return ReachWithHand(shoulder + t * d);
    }
    // Points at a button in the scene, presses the trigger (F) and lets it go.
    bool PressButton(const engine::Vec3& point) {
        if (!PointAt(point)) return false;
        PushKey(SDL_SCANCODE_F, true);
        Frames(2);
        PushKey(SDL_SCANCODE_F, false);
        Frames(3);  // a load requested by the click takes effect at the end of its frame
        return true;
    }

    // Brings the active hand back to its low place in the view, out of the way.
    void Withdraw() {
        const StandIn::HandState& hand = Devices().Hand(Devices().ActiveHand());
        const float side = Devices().ActiveHand() == StandIn::Right ? 1.0f : -1.0f;
        PushButton(SDL_BUTTON_RIGHT, true);
        PushMotion(Pixels(side * 18.0f - hand.yaw, StandIn::kHandDegreesPerPixel),
                   Pixels(20.0f - hand.pitch, StandIn::kHandDegreesPerPixel));
        PushWheel(static_cast<int>(std::lround((0.45f - hand.reach) / StandIn::kReachPerNotch)));
        Frame();
        PushButton(SDL_BUTTON_RIGHT, false);
        Frame();
    }

    // How far from the eyes the hand points from.
    static constexpr float kPointReach = 0.55f;
    // Points below this height are reached crouching.
    static constexpr float kLow = 0.9f;

private:
    // Whole pixels of motion for `degrees` at `perPixel`, as a mouse reports them.
    static int Pixels(float degrees, float perPixel) {
        return static_cast<int>(std::lround(std::clamp(degrees / perPixel, -1500.0f, 1500.0f)));
    }
    // The rig's own heading, degrees right of the scene's +z.
    static float Heading(const engine::SceneObject& rig) {
        const engine::Vec3 f = rig.Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    DrawnWorld& drawn;
};

}  // namespace testing_support
