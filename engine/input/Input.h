#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Math.h"

namespace engine {

enum class Key { E, Escape, W, A, S, D, Up, Down, Left, Right, Space, Return };

enum class MouseButton { Left, Right, Middle };

// Pose of a tracked device (headset, hand controller) in its rig's tracking space: relative to the object
// that the device's driver hangs from, in scene units.
struct TrackedPose {
    Vec3 position{0.0f};
    Quat rotation = Identity();
};

// Input state of the current frame, fed by the program (window events) or by a test before RunFrame.
// "Down" means the key or button went down during this frame, "Up" (buttons) that it was released during
// this frame; the engine clears both at the end of the frame. A button pressed and released within one
// frame is down and up in that frame and not held.
class Input {
public:
    // --- Read by components.
    bool KeyDown(Key key) const { return down.count(key) > 0; }
    bool KeyHeld(Key key) const { return held.count(key) > 0; }
    bool MouseButtonDown(MouseButton button) const { return Has(buttonsDown, button); }
    bool MouseButtonHeld(MouseButton button) const { return Has(buttonsHeld, button); }
    bool MouseButtonUp(MouseButton button) const { return Has(buttonsUp, button); }
    // Raw named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), no smoothing; 0 when unset.
    float Axis(std::string_view name) const;
    // Pointer position in pixels from the bottom-left corner of the screen.
    Vec2 MousePosition() const { return mouse; }
    Vec2 ScreenSize() const { return screen; }
    // Float value of a bound action (hand pinch, grip), 0 when unset.
    float ActionValue(std::string_view action) const;
    // Pose of a tracked device ("Head", "LeftHand", "RightHand"); empty until the device has been tracked.
    std::optional<TrackedPose> DevicePose(std::string_view device) const;

    // The window's own answer to "is the pointer over the interface", from its interface toolkit, set
    // before each frame; empty without a window (IsPointerOverInterface then tests the elements' rects).
    std::optional<bool> PointerOverInterface() const { return pointerOverInterface; }
    void SetPointerOverInterface(std::optional<bool> over) { pointerOverInterface = over; }

    bool CursorVisible() const { return cursorVisible; }
    bool CursorLocked() const { return cursorLocked; }
    void SetCursorVisible(bool value) { cursorVisible = value; }
    void SetCursorLocked(bool value) { cursorLocked = value; }

    // --- Fed by the program or a test.
    void PressKey(Key key);
    void ReleaseKey(Key key) { held.erase(key); }
    // A press of a held button is not a new press; a release of a button not held is ignored.
    void PressMouseButton(MouseButton button);
    void ReleaseMouseButton(MouseButton button);
    void SetAxis(std::string_view name, float value) { axes[std::string(name)] = value; }
    void SetMousePosition(const Vec2& pixels) { mouse = pixels; }
    void SetScreenSize(const Vec2& pixels) { screen = pixels; }
    void SetActionValue(std::string_view action, float value) { actions[std::string(action)] = value; }
    void SetDevicePose(std::string_view device, const TrackedPose& pose) {
        devices[std::string(device)] = pose;
    }

    // Called by the engine at the end of each frame.
    void EndFrame() {
        down.clear();
        buttonsDown = 0;
        buttonsUp = 0;
    }

private:
    static unsigned Bit(MouseButton button) { return 1u << static_cast<unsigned>(button); }
    static bool Has(unsigned set, MouseButton button) { return (set & Bit(button)) != 0; }

    std::unordered_set<Key> down;
    std::unordered_set<Key> held;
    unsigned buttonsDown = 0;
    unsigned buttonsHeld = 0;
    unsigned buttonsUp = 0;
    std::unordered_map<std::string, float> axes;
    std::unordered_map<std::string, float> actions;
    std::unordered_map<std::string, TrackedPose> devices;
    Vec2 mouse{0.0f};
    Vec2 screen{1280.0f, 720.0f};
    std::optional<bool> pointerOverInterface;
    bool cursorVisible = true;
    bool cursorLocked = false;
};

}  // namespace engine
