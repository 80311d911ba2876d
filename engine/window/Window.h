#pragma once
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/window/Picture.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Maniobra";
    int width = 1280;
    int height = 720;
    // Hidden window on SDL's offscreen video driver (no display needed); a shown one on the driver
    // that SDL_VIDEODRIVER names, if it names one.
    bool offscreen = false;
    // Wait for the display's refresh at each Present.
    bool vsync = true;
};

// A window with an OpenGL 3.3 core context and the interface toolkit's context and back ends. One at a
// time per process. Throws WindowError when no window or context can be made.
class Window {
public:
    // Size in pixels at which the interface font is rasterised; labels scale it to their own size.
    static constexpr float kFontSize = 32.0f;

    explicit Window(const WindowOptions& options = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Hands every pending event to the interface toolkit and then to `handle`. False once the user
    // asked to close the window.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handle);
    // Drawable size in pixels.
    Vec2 Size() const;
    // The colour buffer drawn so far in this frame (call before Present).
    Picture ReadPixels() const;
    // Shows the frame.
    void Present();

    SDL_Window* Handle() const { return window; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool closeRequested = false;
};

}  // namespace engine
