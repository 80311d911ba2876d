/*
 * Turns keyboard and mouse input into head and hand poses and controller action values. Handle
 * gathers key states, mouse motion and wheel notches as SDL events arrive; EndFrame then applies
 * what was gathered to the head or the active hand and has Feed write the result to Input. Poses
 * are fed only while the scene has a HeadTrackingDriver: SwitchOn starts from that driver's camera
 * and locks the cursor, and SwitchOff restores the cursor and zeroes the actions.
 */
#include "engine/window/DeviceStandIn.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/xr/HeadTrackingDriver.h"

namespace engine {

namespace {

constexpr const char* kSideNames[2] = {"Left", "Right"};
// Where the hands start in the view: low, to either side, within the view.
constexpr float kRestYaw = 18.0f;
// Positive pitch is downwards.
constexpr float kRestPitch = 20.0f;
constexpr float kRestReach = 0.45f;

float Clamp(float value, float limit) { return std::clamp(value, -limit, limit); }

}  // namespace

void DeviceStandIn::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_W:
                case SDL_SCANCODE_UP:
                    forward = down;
                    break;
                case SDL_SCANCODE_S:
                case SDL_SCANCODE_DOWN:
                    back = down;
                    break;
                case SDL_SCANCODE_A:
                case SDL_SCANCODE_LEFT:
                    left = down;
                    break;
                case SDL_SCANCODE_D:
                case SDL_SCANCODE_RIGHT:
                    right = down;
                    break;
                case SDL_SCANCODE_C:
                    crouch = down;
                    break;
                case SDL_SCANCODE_F:
                    // The hand is fixed at the first press; key repeats are ignored, or a Tab
                    // during the hold would move the pinch to the other hand.
                    if (down && !event.key.repeat) pinchHand = active;
                    if (!down) pinchHand = -1;
                    break;
                case SDL_SCANCODE_TAB:
                    // Ignoring repeats keeps a held Tab from flipping between the hands.
                    if (down && !event.key.repeat) active = active == Left ? Right : Left;
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Summed, since several motion events can arrive before EndFrame uses them.
            motionX += static_cast<float>(event.motion.xrel);
            motionY += static_cast<float>(event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so negating it gives the same direction
            // either way.
            wheelNotches += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen elsewhere never arrive.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_LEAVE)
                LetGoOfEverything();
            break;
        default:
            break;
    }
}

void DeviceStandIn::LetGoOfEverything() {
    forward = back = left = right = crouch = false;
    moveHand = false;
    gripHand = -1;
    pinchHand = -1;
}

void DeviceStandIn::EndFrame(Engine& engine) {
    Input& input = engine.GetInput();
    HeadTrackingDriver* driver = nullptr;
    if (engine.HasScene()) {
        driver = head.TryGet();
        // A driver already followed is kept while it is active; the scene is searched only
        // otherwise.
        if (!driver || !driver->ActiveAndEnabled())
            driver = engine.ActiveScene().FindComponent<HeadTrackingDriver>().TryGet();
    }
    if (!driver) {
        if (on) SwitchOff(input);
    } else if (!on || driver != head.TryGet()) {
        // Also runs when the driver changes while on, restarting head and hands from the new
        // camera.
        SwitchOn(engine, *driver);
    }

    // The buttons as the window's input has them: a press counts for the hand active when it went down, and
    // lasts while the button is held (and the mouse has not left the window since).
    if (input.MouseButtonDown(MouseButton::Left)) gripHand = active;
    if (!input.MouseButtonHeld(MouseButton::Left)) gripHand = -1;
    if (input.MouseButtonDown(MouseButton::Right)) moveHand = true;
    if (!input.MouseButtonHeld(MouseButton::Right)) moveHand = false;

    if (on) {
        if (moveHand) {
            HandState& hand = hands[active];
            hand.yaw = Clamp(hand.yaw + motionX * kHandDegreesPerPixel, kHandYawLimit);
            hand.pitch = Clamp(hand.pitch + motionY * kHandDegreesPerPixel, kHandPitchLimit);
        } else {
            // Wraps the yaw into -180 to 180, so 190 becomes -170 and long turning never grows the
            // number.
            headYaw = std::remainder(headYaw + motionX * kHeadDegreesPerPixel, 360.0f);
            headPitch = Clamp(headPitch + motionY * kHeadDegreesPerPixel, kHeadPitchLimit);
        }
        // The wheel moves the active hand whether the mouse is turning the head or the hand.
        HandState& hand = hands[active];
        hand.reach =
            std::clamp(hand.reach + static_cast<float>(wheelNotches) * kReachPerNotch, kMinReach, kMaxReach);
        for (int side : {Left, Right}) {
            hands[side].grip = gripHand == side;
            hands[side].pinch = pinchHand == side;
        }
        Feed(input);
    }
    // Cleared even while off, so that motion gathered without a driver is not applied in a later
    // frame.
    motionX = 0.0f;
    motionY = 0.0f;
    wheelNotches = 0;
}

void DeviceStandIn::SwitchOn(Engine& engine, HeadTrackingDriver& driver) {
    // On a change of driver the cursor is already locked from the first SwitchOn, and saving that
    // would lose the state to restore.
    if (!on) wasLocked = engine.GetInput().CursorLocked();
    on = true;
    head = driver;
    engine.GetInput().SetCursorLocked(true);

    // The head starts where the scene put the camera, looking where it looked.
    const SceneObject& camera = driver.Object();
    eyes = camera.LocalPosition();
    const Vec3 look = camera.LocalRotation() * kForward;
    // Yaw is 0 looking along +z and 90 along +x; the inner clamp below absorbs rounding just past
    // 1, for which asin gives NaN.
    headYaw = glm::degrees(std::atan2(look.x, look.z));
    headPitch = Clamp(glm::degrees(std::asin(std::clamp(-look.y, -1.0f, 1.0f))), kHeadPitchLimit);

    active = Right;
    for (int side : {Left, Right}) {
        hands[side] = HandState{};
        hands[side].yaw = side == Left ? -kRestYaw : kRestYaw;
        hands[side].pitch = kRestPitch;
        hands[side].reach = kRestReach;
    }
}

void DeviceStandIn::SwitchOff(Input& input) {
    on = false;
    head = {};
    input.SetCursorLocked(wasLocked);
    LetGoOfEverything();
    // The controllers went away: nothing stays pressed or pushed.
    for (const char* side : kSideNames) {
        input.SetActionValue(std::string(side) + "Grip", 0.0f);
        input.SetActionValue(std::string(side) + "Pinch", 0.0f);
    }
    input.SetActionValue("LeftThumbstickX", 0.0f);
    input.SetActionValue("LeftThumbstickY", 0.0f);
}

void DeviceStandIn::Feed(Input& input) const {
    const Quat headTurn = Euler(headPitch, headYaw, 0.0f);
    // Crouching takes off at most half the eye height: with eyes at 0.6 the drop is no more than
    // 0.3.
    const Vec3 eye = eyes - Vec3(0.0f, crouch ? std::min(kCrouchDrop, eyes.y * 0.5f) : 0.0f, 0.0f);
    input.SetDevicePose("Head", {eye, headTurn});
    for (int side : {Left, Right}) {
        const HandState& hand = hands[side];
        // The hand's angles are relative to the head, so both hands swing along when the view
        // turns.
        const Vec3 at = eye + headTurn * Euler(hand.pitch, hand.yaw, 0.0f) * (kForward * hand.reach);
        const float across = side == Left ? -kShoulderAcross : kShoulderAcross;
        const Vec3 shoulder = eye + headTurn * Vec3(across, -kShoulderDrop, 0.0f);
        // The hand points along the line from an assumed shoulder through the hand, so moving it
        // also changes its aim.
        const Quat aim = LookRotation(glm::normalize(at - shoulder), headTurn * kUp);
        const std::string name = kSideNames[side];
        input.SetDevicePose(name + "Hand", {at, aim});
        input.SetActionValue(name + "Grip", hand.grip ? 1.0f : 0.0f);
        input.SetActionValue(name + "Pinch", hand.pinch ? 1.0f : 0.0f);
    }
    // Opposite keys held together cancel to 0.
    const auto axis = [](bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); };
    input.SetActionValue("LeftThumbstickX", axis(right, left));
    input.SetActionValue("LeftThumbstickY", axis(forward, back));
}

}  // namespace engine
