#pragma once
#include <array>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

union SDL_Event;

namespace engine {

class Engine;
class HeadTrackingDriver;

// Keyboard and mouse in place of a headset and two hand controllers, for scenes with a head-mounted rig
// (a HeadTrackingDriver on their main camera). Once per frame, beside WindowInput:
//
//   Handle(event) for each pending event (after WindowInput's) → EndFrame(engine) → engine frame
//
// It reads the keys it needs and the mouse's motion and wheel from the events, the mouse buttons from the
// engine's Input (as WindowInput fed them this frame).
//
// It feeds what the devices would: the tracked poses "Head", "LeftHand" and "RightHand" (relative to the
// rig) and the controllers' bound actions "LeftGrip"/"RightGrip", "LeftPinch"/"RightPinch" (the trigger:
// hand pose and ray presses) and the left thumbstick "LeftThumbstickX"/"LeftThumbstickY".
//
//   mouse                     turns the head (yaw and pitch); the cursor is locked, a crosshair at the centre
//   right button held         the mouse moves the active hand instead, in front of the view
//   wheel                     the active hand's reach (nearer, farther)
//   Tab                       switches the active hand
//   left button held          the active hand grips (takes and holds); release lets go
//   F held                    the active hand's trigger (pinch)
//   W A S D / arrows          the thumbstick of the rig's walk
//   C held                    crouches (the head kCrouchDrop lower), to reach the floor and low shelves
//
// The head stays at the height the scene gave the camera. Each hand keeps its place in the view: a
// direction from the eyes (yaw and pitch relative to the head) and a reach along it. It points as an arm
// does, from its shoulder (kShoulderAcross to its side of the eyes and kShoulderDrop below them) through
// the hand, so that its ray leaves the hand and is seen to meet what it meets, higher in the view. A grip or trigger belongs to the hand that
// was active when it went down. Losing focus or the mouse lets go of every key and button (a held tool is
// dropped, not stuck). It touches no scene object: the hands' models (HandModel, which close with grip
// and pinch) are the rig's own.
// It drives the rig of the first active head-tracking driver, and moves to another when that one goes
// (a menu's rig hidden, the trainee's shown): the head and the hands start afresh there.
class DeviceStandIn {
public:
    static constexpr float kHeadDegreesPerPixel = 0.15f;
    static constexpr float kHandDegreesPerPixel = 0.1f;
    static constexpr float kHeadPitchLimit = 85.0f;
    // How far from the view's centre a hand may go: within the view at 60 degrees and 16:9.
    static constexpr float kHandYawLimit = 40.0f;
    static constexpr float kHandPitchLimit = 27.0f;
    // Reach from the eyes, scene units.
    static constexpr float kReachPerNotch = 0.03f;
    static constexpr float kMinReach = 0.15f;
    static constexpr float kMaxReach = 1.0f;
    static constexpr float kCrouchDrop = 0.6f;
    // Where a hand points from, in the head's frame: this far to the hand's side and below the eyes.
    static constexpr float kShoulderAcross = 0.15f;
    static constexpr float kShoulderDrop = 0.25f;

    enum Side { Left = 0, Right = 1 };

    struct HandState {
        float yaw = 0.0f;    // degrees right of the view's centre
        float pitch = 0.0f;  // degrees below it
        float reach = 0.45f;
        bool grip = false;
        bool pinch = false;
    };

    void Handle(const SDL_Event& event);
    // Switches on or off for the engine's scene, then feeds its input. Call after WindowInput::EndFrame.
    void EndFrame(Engine& engine);

    bool On() const { return on; }
    bool Crouching() const { return crouch; }
    Side ActiveHand() const { return active; }
    const HandState& Hand(Side side) const { return hands[side]; }
    // Degrees, relative to the rig: right and down positive.
    float HeadYaw() const { return headYaw; }
    float HeadPitch() const { return headPitch; }

private:
    void SwitchOn(Engine& engine, HeadTrackingDriver& driver);
    void SwitchOff(Input& input);
    void LetGoOfEverything();
    void Feed(Input& input) const;

    Ref<HeadTrackingDriver> head;
    bool on = false;
    bool wasLocked = false;

    float motionX = 0.0f;
    float motionY = 0.0f;
    int wheelNotches = 0;
    bool moveHand = false;  // the right button
    bool forward = false, back = false, left = false, right = false, crouch = false;
    int gripHand = -1;   // the hand the left button grips with, while it is down
    int pinchHand = -1;  // the hand F pinches with, while it is down

    Side active = Right;
    std::array<HandState, 2> hands{};
    Vec3 eyes{0.0f, 1.65f, 0.0f};
    float headYaw = 0.0f;
    float headPitch = 0.0f;
};

}  // namespace engine
