#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/window/Picture.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Maniobra";
    // Size in pixels; 0 by 0 opens at the largest 16:9 size that fits within kDisplayShare of the
    // display's usable area (kFallbackWidth x kFallbackHeight offscreen or when the display is unknown).
    int width = 0;
    int height = 0;
    // Fills the display at its own resolution (the size is then the display's).
    bool fullscreen = false;
    // Hidden window on SDL's offscreen video driver (no display needed); a shown one on the driver
    // that SDL_VIDEODRIVER names, if it names one. A shown window never falls back on a driver without
    // a display: it fails instead.
    bool offscreen = false;
    // Wait for the display's refresh at each Present.
    bool vsync = true;
};

// A window with an OpenGL 3.3 core context and the interface toolkit's context and back ends. One at a
// time per process. Throws WindowError when no window or context can be made, and when a shown window
// was asked for and no video driver with a display is there. A shown window can be resized.
class Window {
public:
    static constexpr float kDisplayShare = 0.85f;
    static constexpr int kFallbackWidth = 1280;
    static constexpr int kFallbackHeight = 720;
    static constexpr double kFallbackRefresh = 60.0;
    // Size in pixels at which the interface font is rasterised; labels scale it to their own size.
    // Large enough for the interface's biggest text on a tall screen to stay sharp.
    static constexpr float kFontSize = 48.0f;

    // The largest 16:9 size within kDisplayShare of a display's usable area, in pixels.
    static std::pair<int, int> FitToDisplay(int usableWidth, int usableHeight);

    explicit Window(const WindowOptions& options = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Hands every pending event to the interface toolkit and then to `handle`. False once the user
    // asked to close the window.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handle);
    // Drawable size in pixels.
    Vec2 Size() const;
    // The refresh rate of the display the window is on, in hertz; kFallbackRefresh when it is not known
    // (the offscreen driver, some virtual displays).
    double RefreshRate() const;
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
