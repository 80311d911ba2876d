#pragma once
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Turns the window's events into the engine's input, once per frame:
//
//   BeginFrame() → Handle(event) for each pending event → EndFrame(input, window, realStep) → frame
//
// Keys E, Escape, Space, Return, WASD and the arrows; the left, right and middle mouse buttons; the raw axes
// "Horizontal" (D/Right minus A/Left) and "Vertical" (W/Up minus S/Down) from the held keys; "Mouse X" and
// "Mouse Y" from the mouse's motion in this frame (up and right positive) divided by the frame's real
// step, so that an axis times the frame time, which mouse look turns by, is kMouseAxisPerPixel per pixel
// at any refresh rate and any window size; the pointer position in pixels from the bottom-left and the
// screen size.
//
// The mouse is read as raw motion (the window holds it in relative mode), so looking around never stops
// at the edge of the screen. The pointer is the window's own: it starts at the screen centre and moves
// with the motion, stopping at the window's edges, and keeps its place in proportion when the window is
// resized; while the engine's cursor is locked it stays at the
// centre. WindowLoop draws it when the cursor is visible and not locked.
class WindowInput {
public:
    // Axis x seconds per pixel. With the desktop camera's sensitivity of 100 a pixel turns the view by
    // 0.1 degree: a full turn is 3600 pixels of motion, a short sweep of the hand.
    static constexpr float kMouseAxisPerPixel = 0.001f;

    void BeginFrame();
    void Handle(const SDL_Event& event, Input& input);
    // `realStep`: the seconds since the previous frame, over which the motion was gathered.
    void EndFrame(Input& input, SDL_Window* window, float realStep);

    // True when the last EndFrame kept the pointer locked at the centre.
    bool Locked() const { return locked; }
    // The pointer in pixels from the top-left as of the last EndFrame.
    Vec2 PointerFromTopLeft() const { return pointer; }

private:
    static bool ToKey(int scancode, Key& key);

    float motionX = 0.0f;
    float motionY = 0.0f;
    Vec2 screen{0.0f};
    Vec2 pointer{0.0f};  // pixels from the top-left
    bool started = false;
    bool locked = false;
};

}  // namespace engine
