// maniobra: the program. With no arguments it opens a window on the desktop maneuver scene;
// `--scene NAME` opens another scene; `--headless` runs a scene at a fixed step without a window and
// prints its log; `--screenshot FILE --frames N` draws N frames offscreen and writes the last as a PNG;
// `--gizmos` draws the debug lines (the train's route) over the window's view.
// `--services HOST:PORT` is where the online scene looks for the online services.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/net/NetAddress.h"
#include "engine/net/OnlineServices.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowError.h"
#include "engine/window/WindowLoop.h"
#include "scenes/BuildList.h"

namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
// A frame that took longer (a stall, a dragged window) counts as this long.
constexpr float kLongestStep = 0.25f;
// Frames drawn before a screenshot when --frames is not given: one second at the fixed step.
constexpr int kScreenshotFrames = 60;

struct Options {
    bool listScenes = false;
    bool headless = false;
    bool failOnError = false;
    bool gizmos = false;
    std::string scene;
    std::string screenshot;
    int frames = 600;
    bool framesGiven = false;
    // Where the online services are (NetAddress's default when not given).
    std::optional<engine::NetAddress> services;
};

int Usage() {
    std::cerr << "usage: maniobra [--scene NAME] [--gizmos] [--services HOST:PORT]\n"
                 "       maniobra --screenshot FILE [--frames N] [--scene NAME] [--gizmos]\n"
                 "       maniobra --headless [--scene NAME] [--frames N] [--fail-on-error]\n"
                 "       maniobra --list-scenes\n";
    return 2;
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--list-scenes") {
            options.listScenes = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fail-on-error") {
            options.failOnError = true;
        } else if (arg == "--gizmos") {
            options.gizmos = true;
        } else if (arg == "--services") {
            if (!value(text) || !(options.services = engine::NetAddress::Parse(text))) return false;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot) || options.screenshot.empty()) return false;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.frames);
            if (ec != std::errc() || end != text.data() + text.size() || options.frames < 0) return false;
            options.framesGiven = true;
        } else {
            return false;
        }
    }
    return !(options.headless && !options.screenshot.empty());
}

void EchoLog(engine::Engine& engine) {
    engine.GetLog().SetEcho([](const engine::LogLine& line) {
        std::cout << (line.level == engine::LogLevel::Error ? "[error] " : "[info] ") << line.text << '\n';
    });
}

// The online services at --services, made before any scene can ask for them.
void ConfigureServices(engine::Engine& engine, const Options& options) {
    if (options.services) engine::OnlineServices::Make(engine, *options.services);
}

// Loads the chosen scene (the build list's default when none is named); false with a message if unknown.
bool LoadChosenScene(engine::Engine& engine, const Options& options, std::string& scene) {
    scene = options.scene.empty() ? maniobra::DefaultScene() : options.scene;
    if (engine.LoadSceneNow(scene)) return true;
    std::cerr << "maniobra: no scene \"" << scene << "\" in the build list (see --list-scenes)\n";
    return false;
}

int RunHeadless(const Options& options) {
    engine::Engine engine(maniobra::BuildList());
    EchoLog(engine);
    ConfigureServices(engine, options);
    std::string scene;
    if (!LoadChosenScene(engine, options, scene)) return 2;
    for (int i = 0; i < options.frames && !engine.QuitRequested(); ++i)
        engine.RunFrame(kFixedStep);
    std::cout << "ran " << options.frames << " frames of \"" << scene << "\", "
              << engine.GetLog().ErrorCount() << " errors\n";
    return options.failOnError && engine.GetLog().ErrorCount() > 0 ? 1 : 0;
}

// The window, or `--screenshot`'s offscreen frames at the fixed step.
int RunWindow(const Options& options) {
    engine::Engine engine(maniobra::BuildList());
    EchoLog(engine);
    ConfigureServices(engine, options);
    // The debug drawing (waypoint routes) only when asked for.
    engine.GetGizmos().enabled = options.gizmos;
    std::string scene;
    if (!LoadChosenScene(engine, options, scene)) return 2;
    const bool screenshot = !options.screenshot.empty();
    try {
        engine::WindowOptions windowOptions;
        windowOptions.offscreen = screenshot;
        windowOptions.vsync = !screenshot;
        engine::Window window(windowOptions);
        engine::WindowLoop loop(engine, window);
        if (screenshot) {
            const int frames = options.framesGiven ? std::max(options.frames, 1) : kScreenshotFrames;
            engine::Picture picture;
            for (int i = 0; i < frames; ++i)
                loop.Frame(kFixedStep, i + 1 == frames ? &picture : nullptr);
            if (!engine::PngFile::Write(options.screenshot, picture)) {
                std::cerr << "maniobra: cannot write " << options.screenshot << '\n';
                return 1;
            }
            std::cout << "wrote " << options.screenshot << " after " << frames << " frames of \"" << scene
                      << "\"\n";
            return 0;
        }
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        float step = kFixedStep;
        while (loop.Frame(step)) {
            const Clock::time_point now = Clock::now();
            step = std::min(std::chrono::duration<float>(now - last).count(), kLongestStep);
            last = now;
        }
    } catch (const engine::WindowError& e) {
        std::cerr << "maniobra: " << e.what() << " (try --headless)\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return Usage();
    if (options.listScenes) {
        const engine::SceneList list = maniobra::BuildList();
        for (int i = 0; i < list.Count(); ++i)
            std::cout << i << ' ' << list.Name(i) << '\n';
        return 0;
    }
    if (options.headless) return RunHeadless(options);
    return RunWindow(options);
}
