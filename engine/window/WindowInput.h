#pragma once
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Turns the window's events into the engine's input, once per frame:
//
//   BeginFrame() → Handle(event) for each pending event → EndFrame(input, window) → engine frame
//
// Keys E, Escape, Space, Return, WASD and the arrows; the raw axes "Horizontal" (D/Right minus A/Left)
// and "Vertical" (W/Up minus S/Down) from the held keys; "Mouse X" and "Mouse Y" from the pointer's
// relative motion in this frame (kMouseAxisPerPixel per pixel, up and right positive); the pointer
// position in pixels from the bottom-left (the screen centre while the cursor is locked) and the
// screen size. The cursor's visibility and lock follow the engine's cursor state.
class WindowInput {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;

    void BeginFrame();
    void Handle(const SDL_Event& event, Input& input);
    void EndFrame(Input& input, SDL_Window* window);

    // True when the last EndFrame locked the pointer to the window.
    bool Locked() const { return locked; }
    // The pointer in pixels from the top-left as of the last EndFrame (the centre while locked);
    // (-1, -1) before the pointer has been seen.
    Vec2 PointerFromTopLeft() const { return pointerKnown ? pointer : Vec2(-1.0f); }

private:
    static bool ToKey(int scancode, Key& key);
    void ApplyCursor(const Input& input, SDL_Window* window);

    float motionX = 0.0f;
    float motionY = 0.0f;
    Vec2 pointer{0.0f};  // pixels from the top-left, as the window reports them (the centre while locked)
    bool pointerKnown = false;
    bool locked = false;
    bool visible = true;
};

}  // namespace engine
