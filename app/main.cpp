// maniobra: the program. `--headless --scene NAME --frames N` runs a scene at a fixed step and prints its
// log; `--list-scenes` prints the build list.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "scenes/BuildList.h"

namespace {

struct Options {
    bool listScenes = false;
    bool headless = false;
    bool failOnError = false;
    std::string scene;
    int frames = 600;
};

int Usage() {
    std::cerr << "usage: maniobra --list-scenes\n"
                 "       maniobra --headless [--scene NAME] [--frames N] [--fail-on-error]\n";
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
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.frames);
            if (ec != std::errc() || end != text.data() + text.size() || options.frames < 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& options) {
    engine::Engine engine(maniobra::BuildList());
    engine.GetLog().SetEcho([](const engine::LogLine& line) {
        std::cout << (line.level == engine::LogLevel::Error ? "[error] " : "[info] ") << line.text << '\n';
    });
    const std::string scene = options.scene.empty() ? engine.Scenes().Name(0) : options.scene;
    if (!engine.LoadSceneNow(scene)) {
        std::cerr << "maniobra: no scene \"" << scene << "\" in the build list (see --list-scenes)\n";
        return 2;
    }
    constexpr float kStep = 1.0f / 60.0f;
    for (int i = 0; i < options.frames && !engine.QuitRequested(); ++i) engine.RunFrame(kStep);
    std::cout << "ran " << options.frames << " frames of \"" << scene << "\", "
              << engine.GetLog().ErrorCount() << " errors\n";
    return options.failOnError && engine.GetLog().ErrorCount() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return Usage();
    if (options.listScenes) {
        const engine::SceneList list = maniobra::BuildList();
        for (int i = 0; i < list.Count(); ++i) std::cout << i << ' ' << list.Name(i) << '\n';
        return 0;
    }
    if (options.headless) return RunHeadless(options);
    std::cerr << "maniobra: this build has no window yet; run it with --headless\n";
    return Usage();
}
