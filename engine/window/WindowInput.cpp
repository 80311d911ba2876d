#include "engine/window/WindowInput.h"

#include <SDL.h>

namespace engine {

namespace {

struct KeyBinding {
    SDL_Scancode scancode;
    Key key;
};

constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_E, Key::E},        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},        {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_UP, Key::Up},      {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},  {SDL_SCANCODE_RETURN, Key::Return},
};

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
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is not a new press.
            if (!event.key.repeat && ToKey(event.key.keysym.scancode, key)) input.PressKey(key);
            break;
        case SDL_KEYUP:
            if (ToKey(event.key.keysym.scancode, key)) input.ReleaseKey(key);
            break;
        case SDL_MOUSEMOTION:
            motionX += static_cast<float>(event.motion.xrel);
            motionY += static_cast<float>(event.motion.yrel);
            pointer = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            pointerKnown = true;
            break;
        case SDL_WINDOWEVENT:
            // Keys held while the window loses focus never see their release.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (const KeyBinding& binding : kKeys) input.ReleaseKey(binding.key);
            }
            break;
        default: break;
    }
}

void WindowInput::EndFrame(Input& input, SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 screen(static_cast<float>(w), static_cast<float>(h));
    input.SetScreenSize(screen);

    const auto held = [&](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b) ? 1.0f : 0.0f; };
    input.SetAxis("Horizontal", held(Key::D, Key::Right) - held(Key::A, Key::Left));
    input.SetAxis("Vertical", held(Key::W, Key::Up) - held(Key::S, Key::Down));
    input.SetAxis("Mouse X", motionX * kMouseAxisPerPixel);
    input.SetAxis("Mouse Y", -motionY * kMouseAxisPerPixel);

    ApplyCursor(input, window);
    if (locked) {
        pointer = screen * 0.5f;
        pointerKnown = true;
        input.SetMousePosition(screen * 0.5f);
    } else if (pointerKnown) {
        // The centre of the pixel under the pointer, counted from the bottom-left.
        input.SetMousePosition({pointer.x + 0.5f, screen.y - pointer.y - 0.5f});
    }
}

void WindowInput::ApplyCursor(const Input& input, SDL_Window* window) {
    const bool wantLocked = input.CursorLocked();
    if (wantLocked != locked) {
        SDL_SetRelativeMouseMode(wantLocked ? SDL_TRUE : SDL_FALSE);
        if (!wantLocked && window) {
            // Unlocking puts the pointer back at the centre, where the locked pointer was.
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_WarpMouseInWindow(window, w / 2, h / 2);
            pointer = {static_cast<float>(w / 2), static_cast<float>(h / 2)};
            pointerKnown = true;
        }
        locked = wantLocked;
    }
    const bool wantVisible = input.CursorVisible() && !locked;
    if (wantVisible != visible) {
        SDL_ShowCursor(wantVisible ? SDL_ENABLE : SDL_DISABLE);
        visible = wantVisible;
    }
}

}  // namespace engine
