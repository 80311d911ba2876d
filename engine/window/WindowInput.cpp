/*
 * Gathers SDL events into the engine's Input over a frame. Key and button changes reach Input as
 * each event is handled, while mouse motion is only summed, because turning it into axes needs the
 * frame's step, which arrives at the end. The pointer is tracked here from the same motion, in
 * pixels with y down, and flipped to y up when handed over. Handling an event relies on the screen
 * size and lock state left by the previous EndFrame.
 */
#include "engine/window/WindowInput.h"

#include <SDL.h>

namespace engine {

namespace {

struct KeyBinding {
    SDL_Scancode scancode;
    Key key;
};

// One table serves both the lookup and the release of held keys on focus loss, so a key added here
// gets both.
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_E, Key::E},         {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},         {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Return},
};

bool ToButton(int sdlButton, MouseButton& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            button = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            button = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            button = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}

}  // namespace

void WindowInput::BeginFrame() {
    motionX = 0.0f;
    motionY = 0.0f;
}

bool WindowInput::ToKey(int scancode, Key& key) {
    for (const KeyBinding& binding : kKeys) {
        if (binding.scancode == scancode) {
            key = binding.key;
            return true;
        }
    }
    return false;
}

void WindowInput::Handle(const SDL_Event& event, Input& input) {
    Key key{};
    MouseButton button{};
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is not a new press.
            if (!event.key.repeat && ToKey(event.key.keysym.scancode, key)) input.PressKey(key);
            break;
        case SDL_KEYUP:
            if (ToKey(event.key.keysym.scancode, key)) input.ReleaseKey(key);
            break;
        case SDL_MOUSEMOTION: {
            const float dx = static_cast<float>(event.motion.xrel);
            const float dy = static_cast<float>(event.motion.yrel);
            motionX += dx;
            motionY += dy;
            // Until the first EndFrame sets a size, both limits are 0 and the pointer stays put;
            // afterwards a 1280-pixel width keeps x within 0 to 1279.
            if (!locked)
                pointer = glm::clamp(pointer + Vec2(dx, dy), Vec2(0.0f), glm::max(screen - 1.0f, Vec2(0.0f)));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (ToButton(event.button.button, button)) input.PressMouseButton(button);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ToButton(event.button.button, button)) input.ReleaseMouseButton(button);
            break;
        case SDL_WINDOWEVENT:
            // Keys and buttons held while the window loses focus never see their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (const KeyBinding& binding : kKeys)
                    input.ReleaseKey(binding.key);
                for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
                    input.ReleaseMouseButton(b);
            }
            break;
        default:
            break;
    }
}

void WindowInput::EndFrame(Input& input, SDL_Window* window, float realStep) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 size(static_cast<float>(w), static_cast<float>(h));
    if (!started) {
        // Raw motion for looking around; the window draws its own pointer.
        SDL_SetRelativeMouseMode(SDL_TRUE);
        pointer = size * 0.5f;
        started = true;
    }
    // A resized window keeps the pointer over the same part of the view.
    if (screen.x > 0.0f && screen.y > 0.0f && size != screen) pointer *= size / screen;
    // Stored only after the comparison above, which needs the previous size: a change from 1280 to
    // 1920 wide moves x from 640 to 960.
    screen = size;
    input.SetScreenSize(size);

    // Opposite keys held together cancel to 0, and D held with Right still gives 1, not 2.
    const auto held = [&](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b) ? 1.0f : 0.0f; };
    input.SetAxis("Horizontal", held(Key::D, Key::Right) - held(Key::A, Key::Left));
    input.SetAxis("Vertical", held(Key::W, Key::Up) - held(Key::S, Key::Down));
    // Ten pixels in a 0.02 s step give 10 * 0.001 / 0.02 = 0.5, which times the step is 0.01
    // again. A step of zero yields zero axes instead of a division by zero.
    const float perPixel = realStep > 0.0f ? kMouseAxisPerPixel / realStep : 0.0f;
    input.SetAxis("Mouse X", motionX * perPixel);
    // SDL's motion counts y downward, the axis upward.
    input.SetAxis("Mouse Y", -motionY * perPixel);

    // Unlocking leaves the pointer at the centre, where the locked one was.
    locked = input.CursorLocked();
    if (locked) pointer = size * 0.5f;
    // Rescaling can overshoot: halving a width of 1280 takes x from 1279 to 639.5, past the last
    // pixel at 639.
    pointer = glm::clamp(pointer, Vec2(0.0f), glm::max(size - 1.0f, Vec2(0.0f)));
    // The centre of the pixel under the pointer, counted from the bottom-left.
    input.SetMousePosition({pointer.x + 0.5f, size.y - pointer.y - 0.5f});
}

}  // namespace engine
