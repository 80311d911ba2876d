#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetAddress.h"

// The program's command line: one table of options (CommandLine.cpp), each with the modes in which it
// does something. An option that picks a mode (--screenshot, --headless, --list-scenes) is a mode of its
// own; without one the program opens a window. To add an option, add a row to the table and a field to
// Options.
class CommandLine {
public:
    enum class Mode { Window, Screenshot, Headless, ListScenes, Help };

    // The longest run that --frames takes: a day at the fixed step of 1/60 s.
    static constexpr int kMostFrames = 24 * 60 * 60 * 60;
    static constexpr int kSmallestWidth = 320;
    static constexpr int kSmallestHeight = 180;
    static constexpr int kLargestSide = 16384;
    static constexpr int kMostFramesPerSecond = 1000;

    struct Size {
        int width = 0;
        int height = 0;
    };

    struct Options {
        Mode mode = Mode::Window;
        std::optional<std::string> scene;  // empty: the build list's default
        std::string screenshot;
        std::optional<int> frames;  // empty: the mode's default
        bool failOnError = false;
        std::optional<Size> size;   // empty: what fits the display
        std::optional<int> maxFps;  // empty: the display's refresh rate
        bool fullscreen = false;
        bool gizmos = false;
        // The head-mounted build's scenes instead of the desktop build's (a named scene picks its own).
        bool headset = false;
        // Where the online services are (NetAddress's default when not given).
        std::optional<engine::NetAddress> services;
    };

    struct Result {
        Options options;
        std::string error;  // empty when the command line is good; names the bad argument otherwise
        bool Ok() const { return error.empty(); }
    };

    // `args` without the program's name.
    static Result Parse(std::span<const std::string_view> args);
    static Result Parse(int argc, char** argv);
    // The usage text that --help prints, from the table.
    static std::string Usage();
};
