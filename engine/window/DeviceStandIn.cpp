#include "engine/window/DeviceStandIn.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/xr/HeadTrackingDriver.h"
#include "engine/xr/TrackedHand.h"

namespace engine {

namespace {

constexpr const char* kSideNames[2] = {"Left", "Right"};
// Where the hands start in the view: low, to either side, within the view.
constexpr float kRestYaw = 18.0f;
constexpr float kRestPitch = 20.0f;
constexpr float kRestReach = 0.45f;

// The hand model, in the hand's frame (+z along its pointing direction, +y up): the palm around the hand's
// origin, where its contact volume is; fingers from the knuckles, curling down toward the palm.
constexpr Vec3 kPalmSize{0.075f, 0.022f, 0.085f};
constexpr float kPalmTilt = -30.0f;
constexpr float kKnuckleZ = 0.04f;
constexpr Vec3 kFingerSize{0.015f, 0.015f, 0.065f};
constexpr float kFingerCurl = 95.0f;  // degrees at a full grip
constexpr Vec3 kThumbSize{0.017f, 0.017f, 0.055f};
constexpr float kThumbOpen = 40.0f;   // degrees out from the index, open
constexpr float kThumbClose = 10.0f;  // pinched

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
                    if (down && !event.key.repeat) pinchHand = active;
                    if (!down) pinchHand = -1;
                    break;
                case SDL_SCANCODE_TAB:
                    if (down && !event.key.repeat) active = active == Left ? Right : Left;
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            motionX += static_cast<float>(event.motion.xrel);
            motionY += static_cast<float>(event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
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
        if (!driver || !driver->ActiveAndEnabled())
            driver = engine.ActiveScene().FindComponent<HeadTrackingDriver>().TryGet();
    }
    if (!driver) {
        if (on) SwitchOff(input);
    } else if (!on || driver != head.TryGet()) {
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
            headYaw = std::remainder(headYaw + motionX * kHeadDegreesPerPixel, 360.0f);
            headPitch = Clamp(headPitch + motionY * kHeadDegreesPerPixel, kHeadPitchLimit);
        }
        HandState& hand = hands[active];
        hand.reach =
            std::clamp(hand.reach + static_cast<float>(wheelNotches) * kReachPerNotch, kMinReach, kMaxReach);
        for (int side : {Left, Right}) {
            hands[side].grip = gripHand == side;
            hands[side].pinch = pinchHand == side;
        }
        Feed(input);
        PoseModels();
    }
    motionX = 0.0f;
    motionY = 0.0f;
    wheelNotches = 0;
}

void DeviceStandIn::SwitchOn(Engine& engine, HeadTrackingDriver& driver) {
    if (!on) wasLocked = engine.GetInput().CursorLocked();
    on = true;
    head = driver;
    engine.GetInput().SetCursorLocked(true);

    // The head starts where the scene put the camera, looking where it looked.
    const SceneObject& camera = driver.Object();
    eyes = camera.LocalPosition();
    const Vec3 look = camera.LocalRotation() * kForward;
    headYaw = glm::degrees(std::atan2(look.x, look.z));
    headPitch = Clamp(glm::degrees(std::asin(std::clamp(-look.y, -1.0f, 1.0f))), kHeadPitchLimit);

    active = Right;
    for (int side : {Left, Right}) {
        hands[side] = HandState{};
        hands[side].yaw = side == Left ? -kRestYaw : kRestYaw;
        hands[side].pitch = kRestPitch;
        hands[side].reach = kRestReach;
        models[side] = {};
    }
    // The hands of the driver's rig: a scene may hold more than one rig (a menu's and the trainee's).
    const SceneObject* rig = camera.Parent();
    for (TrackedHand* tracked : engine.ActiveScene().ComponentsOf<TrackedHand>()) {
        if (tracked->Object().Parent() != rig) continue;
        for (int side : {Left, Right}) {
            if (tracked->device.name == std::string(kSideNames[side]) + "Hand" && !models[side].hand.Live())
                models[side] = BuildModel(tracked->Object(), static_cast<Side>(side));
        }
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
    const Vec3 eye = eyes - Vec3(0.0f, crouch ? std::min(kCrouchDrop, eyes.y * 0.5f) : 0.0f, 0.0f);
    input.SetDevicePose("Head", {eye, headTurn});
    for (int side : {Left, Right}) {
        const HandState& hand = hands[side];
        const Vec3 at = eye + headTurn * Euler(hand.pitch, hand.yaw, 0.0f) * (kForward * hand.reach);
        const float across = side == Left ? -kShoulderAcross : kShoulderAcross;
        const Vec3 shoulder = eye + headTurn * Vec3(across, -kShoulderDrop, 0.0f);
        const Quat aim = LookRotation(glm::normalize(at - shoulder), headTurn * kUp);
        const std::string name = kSideNames[side];
        input.SetDevicePose(name + "Hand", {at, aim});
        input.SetActionValue(name + "Grip", hand.grip ? 1.0f : 0.0f);
        input.SetActionValue(name + "Pinch", hand.pinch ? 1.0f : 0.0f);
    }
    const auto axis = [](bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); };
    input.SetActionValue("LeftThumbstickX", axis(right, left));
    input.SetActionValue("LeftThumbstickY", axis(forward, back));
}

DeviceStandIn::HandModel DeviceStandIn::BuildModel(SceneObject& hand, Side side) {
    static const MaterialRef skin = MakeMaterial("StandInHand", {0.86f, 0.68f, 0.56f, 1.0f});
    Scene& scene = hand.GetScene();
    HandModel model;
    model.hand = hand;
    // The model replaces whatever look the scene gave the hand.
    for (Renderer* look : hand.GetComponents<Renderer>())
        look->SetEnabled(false);
    SceneObject& palm = scene.CreateObject(hand.Name() + "Palma", &hand);
    // Wrist low, fingers up a little, so that the back of the hand faces the eyes.
    palm.SetLocalRotation(Euler(kPalmTilt, 0.0f, 0.0f));
    palm.AddComponent<Renderer>(MeshShape::Box, kPalmSize, skin);
    // The thumb is on the inner side: the left of the right hand.
    const float inner = side == Right ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i) {
        const float across = inner * (0.027f - 0.018f * static_cast<float>(i));
        SceneObject& finger = scene.CreateObject(hand.Name() + "Dedo" + std::to_string(i + 1), &palm);
        finger.SetLocalPosition({across, 0.0f, kKnuckleZ});
        finger.AddComponent<Renderer>(MeshShape::Box, kFingerSize, skin).offset = {0.0f, 0.0f,
                                                                                   kFingerSize.z * 0.5f};
        model.fingers[static_cast<std::size_t>(i)] = finger;
    }
    SceneObject& thumb = scene.CreateObject(hand.Name() + "Pulgar", &palm);
    thumb.SetLocalPosition({inner * kPalmSize.x * 0.5f, -0.004f, -0.01f});
    thumb.AddComponent<Renderer>(MeshShape::Box, kThumbSize, skin).offset = {0.0f, 0.0f, kThumbSize.z * 0.5f};
    model.thumb = thumb;
    return model;
}

void DeviceStandIn::PoseModels() const {
    for (int side : {Left, Right}) {
        const HandModel& model = models[side];
        if (!model.hand.Live()) continue;
        const HandState& hand = hands[side];
        const float grip = hand.grip ? 1.0f : 0.0f;
        const float pinch = hand.pinch ? 1.0f : 0.0f;
        // The index closes with the trigger (or the grip), the others with the grip.
        for (std::size_t i = 0; i < model.fingers.size(); ++i) {
            const float curl = i == 0 ? std::max(grip, pinch * 0.6f) : grip;
            if (model.fingers[i].Live())
                model.fingers[i]->SetLocalRotation(Euler(curl * kFingerCurl, 0.0f, 0.0f));
        }
        const float inner = side == Right ? -1.0f : 1.0f;
        const float thumbTurn = pinch > 0.0f ? kThumbClose : kThumbOpen * (1.0f - 0.5f * grip);
        if (model.thumb.Live()) model.thumb->SetLocalRotation(Euler(grip * 30.0f, inner * thumbTurn, 0.0f));
    }
}

}  // namespace engine
