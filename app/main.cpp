// maniobra: the program. With no arguments it opens a window on the desktop build's main menu; see
// CommandLine.cpp for every option, or run `maniobra --help`.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HugePageHeap.h"
#include "engine/core/StreamLogSink.h"
#include "engine/net/OnlineServices.h"
#include "engine/scene/Scene.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "engine/window/WindowError.h"
#include "engine/window/WindowLoop.h"
#include "engine/xr/BuiltInSystems.h"
#include "scenes/BuildList.h"

namespace {

using Mode = CommandLine::Mode;
using Options = CommandLine::Options;

// Frames run by a mode when --frames is not given.
constexpr int kScreenshotFrames = 60;  // one second at the fixed step
constexpr int kHeadlessFrames = 600;

// The build that runs: the one holding the named scene, else the head-mounted one with --headset, else
// the desktop build.
maniobra::Build ChosenBuild(const Options& options) {
    const maniobra::Build fallback = options.headset ? maniobra::Build::Headset : maniobra::Build::Desktop;
    return options.scene ? maniobra::BuildOf(*options.scene).value_or(fallback) : fallback;
}

// Whether `path` can be written, tried before any frame is drawn; a file that was not there stays absent.
bool CanWrite(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    const bool existed = std::filesystem::exists(path, ec);
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    if (!existed) std::remove(path.c_str());
    return true;
}

int RunHeadless(engine::Engine& engine, const Options& options, const std::string& scene) {
    const int frames =
        engine::FrameLoop(engine).Run(engine::FrameClock::Fixed, options.frames.value_or(kHeadlessFrames));
    const engine::Log& log = engine.GetLog();
    std::cout << "ran " << frames << " frames of \"" << scene << "\", " << log.ErrorCount() << " errors, "
              << log.WarningCount() << " warnings\n";
    // Warnings (no sound device, a dropped message) leave the run right.
    return options.failOnError && log.ErrorCount() > 0 ? 1 : 0;
}

// The window, or --screenshot's offscreen frames at the fixed step.
int RunWindow(engine::Engine& engine, const Options& options, const std::string& scene) {
    const bool screenshot = options.mode == Mode::Screenshot;
    engine::WindowOptions windowOptions;
    windowOptions.offscreen = screenshot;
    windowOptions.vsync = !screenshot;
    windowOptions.fullscreen = options.fullscreen;
    if (options.size) {
        windowOptions.width = options.size->width;
        windowOptions.height = options.size->height;
    }
    try {
        engine::Window window(windowOptions);
        engine::WindowLoop loop(engine, window);
        if (!screenshot) {
            // Paced even where the swap does not wait for the display (no vsync, a virtual display), so
            // an idle window does not draw as fast as the machine can.
            loop.SetPace(options.maxFps ? static_cast<double>(*options.maxFps) : window.RefreshRate());
            loop.Run(engine::FrameClock::Wall);
            return 0;
        }
        engine::Picture picture;
        const int frames =
            loop.Run(engine::FrameClock::Fixed, options.frames.value_or(kScreenshotFrames), &picture);
        if (picture.rgba.empty() || !engine::PngFile::Write(options.screenshot, picture)) {
            std::cerr << "maniobra: cannot write the screenshot to " << options.screenshot << '\n';
            return 1;
        }
        std::cout << "wrote " << options.screenshot << " after " << frames << " frames of \"" << scene
                  << "\"\n";
        return 0;
    } catch (const engine::WindowError& e) {
        std::cerr << "maniobra: " << e.what()
                  << (screenshot ? "\n"
                                 : "; run it with --headless to go without a window, or with --screenshot "
                                   "FILE to draw offscreen\n");
        return 1;
    }
}

int Run(const Options& options) {
    if (options.mode == Mode::Help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.mode == Mode::ListScenes) {
        for (const maniobra::Build build : {maniobra::Build::Desktop, maniobra::Build::Headset}) {
            const engine::SceneList list = maniobra::BuildList(build);
            for (int i = 0; i < list.Count(); ++i)
                std::cout << maniobra::BuildName(build) << ' ' << i << ' ' << list.Name(i) << '\n';
        }
        return 0;
    }
    engine::SceneList list = maniobra::BuildList(ChosenBuild(options));
    // The build's index 0 when no scene is named.
    const std::string scene = options.scene.value_or(list.Name(0));
    if (!list.IndexOf(scene)) {
        std::cerr << "maniobra: no scene \"" << scene << "\" in the build list (see --list-scenes)\n";
        return 2;
    }
    if (options.mode == Mode::Screenshot) {
        std::string why;
        if (!CanWrite(options.screenshot, why)) {
            std::cerr << "maniobra: cannot write the screenshot to " << options.screenshot << ": " << why
                      << '\n';
            return 1;
        }
    }
    engine::Engine engine(std::move(list));
    engine::AddBuiltInSystems(engine);
    engine.GetLog().AddSink(std::make_unique<engine::StreamLogSink>(std::cout));
    // The debug drawing (waypoint routes) only when asked for.
    engine.GetGizmos().enabled = options.gizmos;
    // The online services at --services, made before any scene can ask for them.
    if (options.services) engine::OnlineServices::Make(engine, *options.services);
    engine.LoadSceneNow(scene);
    if (options.mode == Mode::Headless) return RunHeadless(engine, options, scene);
    return RunWindow(engine, options, scene);
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartWithHugePageHeap(argv);
    // With standard output closed, a file opened later would take its place and receive the output.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::cerr << "maniobra: standard output is closed\n";
        return 1;
    }
    const CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::cerr << "maniobra: " << parsed.error << " (see maniobra --help)\n";
        return 2;
    }
    const int code = Run(parsed.options);
    // Output that did not reach standard output (full disk, closed pipe) is a failure.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "maniobra: cannot write to standard output\n";
        return code != 0 ? code : 1;
    }
    return code;
}
