#pragma once
// Test context for the window layer: one offscreen window per test process, shared by its tests, and a
// test world drawn in it frame by frame.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "TestWorld.h"
#include "engine/window/Picture.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowLoop.h"

namespace testing_support {

inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 360;

inline engine::Window& SharedWindow() {
    // Tests end by the test runner's signals, not by a window-close event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    static engine::Window window([] {
        engine::WindowOptions options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.offscreen = true;
        options.vsync = false;
        return options;
    }());
    return window;
}

// A TestWorld shown in the shared window: Frame() runs one engine frame through the window loop and
// returns what it drew.
class DrawnWorld {
public:
    // A scene built in code, drawn without the pointer's arrow (tests that want it show the cursor).
    explicit DrawnWorld(const std::function<void(engine::Scene&)>& build)
        : world(build), loop(world.engine, SharedWindow()) {
        world.engine.GetInput().SetCursorVisible(false);
    }
    // A scene of the build list `list`.
    DrawnWorld(const std::string& scene, engine::SceneList list)
        : world([](engine::Scene&) {}, std::move(list)), loop(world.engine, SharedWindow()) {
        if (!world.engine.LoadSceneNow(scene)) throw std::invalid_argument("no scene " + scene);
    }

    engine::Picture Frame(float step = TestWorld::kStep) {
        engine::Picture picture;
        loop.Frame(step, &picture);
        return picture;
    }
    engine::Engine& Engine() { return world.engine; }
    engine::Scene& Scene() { return world.Scene(); }

    TestWorld world;
    engine::WindowLoop loop;
};

// --- Scripted events, as the window would deliver them.
inline void PushKey(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.windowID = SDL_GetWindowID(SharedWindow().Handle());
    SDL_PushEvent(&e);
}

// The mouse moved by (dx, dy) pixels, right and down positive, as the window reports it.
inline void PushMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(SharedWindow().Handle());
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// A mouse button (SDL_BUTTON_LEFT, ...) went down or up, as the window reports it.
inline void PushButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(SharedWindow().Handle());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    SDL_PushEvent(&e);
}

// Moves the window's pointer to (x, y) pixels from the top-left, then runs a frame.
inline void MovePointerTo(DrawnWorld& drawn, int x, int y) {
    drawn.Frame();  // the pointer is placed in the first frame
    const engine::Vec2 at = drawn.loop.Input().PointerFromTopLeft();
    PushMotion(x - static_cast<int>(at.x), y - static_cast<int>(at.y));
    drawn.Frame();
}

// Playthrough screenshots go to the folder named by MANIOBRA_PLAYTHROUGH_SHOTS, when it is set.
inline void Keep(const engine::Picture& picture, const std::string& name) {
    const char* folder = std::getenv("MANIOBRA_PLAYTHROUGH_SHOTS");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    engine::PngFile::Write((std::filesystem::path(folder) / (name + ".png")).string(), picture);
}

// How close two colours are, channel by channel (alpha ignored).
inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
