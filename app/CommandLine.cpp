/*
 * Turns the program's arguments into an Options value or one error message, driven by a static
 * table of rows. Parse first looks for help, then walks the arguments from left to right: it finds
 * each one's row, takes its value and lets the row's apply function check and store it. A second
 * walk over the rows that were given checks them against the final mode, which may be picked by a
 * later argument. Usage prints the same table, so the help text and the checks share one source.
 * Rows are held by pointer and names by view, which works because the table is built once and
 * never changes.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <set>

namespace {

using Mode = CommandLine::Mode;
using Options = CommandLine::Options;

using Modes = unsigned;
// One bit for each mode, so a row can hold a set of modes in one number: Window is 0 and gives 1,
// Screenshot gives 2, Headless gives 4. Screenshot and Headless together make 6.
constexpr Modes Bit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
constexpr Modes kWindow = Bit(Mode::Window);
constexpr Modes kScreenshot = Bit(Mode::Screenshot);
constexpr Modes kHeadless = Bit(Mode::Headless);

// Applies an option's value (empty for a flag) to the options; an error message, or empty.
using Apply = std::function<std::string(Options&, std::string_view value)>;

struct Option {
    std::string_view name;
    std::string_view value;  // what its value is, for the usage and messages; empty for a flag
    std::string_view help;
    // Empty for an option that only adjusts a mode. At most one row with a value here may be given
    // on a command line.
    std::optional<Mode> picks;  // the mode that this option chooses
    Modes worksIn = 0;          // the modes in which it does something (a mode option: its own)
    // Checked in one direction only, from this row to the named one, so a pair needs the entry in
    // just one of its two rows.
    std::string_view excludes;  // another option that makes this one pointless
    Apply apply;                // none for an option that only picks its mode
};

// True only when the whole text is a number that fits an int: "12x" stops at the x and fails, as
// do "+5" and " 5". A minus sign is read, so callers check the range themselves. On false, out may
// still have been changed ("12x" leaves 12 in it).
bool WholeNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An option that switches a flag of the options on.
Apply SetFlag(bool Options::*flag) {
    // The returned function keeps the pointer to the member, not to an object, so one row works on
    // whichever Options it is later called with.
    return [flag](Options& o, std::string_view) {
        o.*flag = true;
        return std::string();
    };
}

std::string SetScene(Options& o, std::string_view v) {
    o.scene = std::string(v);
    return {};
}

std::string SetSize(Options& o, std::string_view v) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
    // the height and fails. Without an x, neither number is read.
    const std::size_t x = v.find('x');
    CommandLine::Size size;
    const bool read = x != std::string_view::npos && WholeNumber(v.substr(0, x), size.width) &&
                      WholeNumber(v.substr(x + 1), size.height);
    // Both limits are inclusive, and read comes first because the numbers mean nothing when it is
    // false. "320x180" passes and "320x179" does not.
    if (!read || size.width < CommandLine::kSmallestWidth || size.height < CommandLine::kSmallestHeight ||
        size.width > CommandLine::kLargestSide || size.height > CommandLine::kLargestSide) {
        return "--size needs WIDTHxHEIGHT in pixels, from " + std::to_string(CommandLine::kSmallestWidth) +
               "x" + std::to_string(CommandLine::kSmallestHeight) + " to " +
               std::to_string(CommandLine::kLargestSide) + "x" + std::to_string(CommandLine::kLargestSide) +
               ", got " + Quoted(v);
    }
    // Stored only after both sides pass, so a refused size leaves the option unset.
    o.size = size;
    return {};
}

std::string SetScreenshot(Options& o, std::string_view v) {
    if (v.empty()) return "--screenshot needs a file name, got \"\"";
    o.screenshot = std::string(v);
    return {};
}

std::string SetFrames(Options& o, std::string_view v) {
    int frames = 0;
    if (!WholeNumber(v, frames) || frames < 1)
        return "--frames needs a whole number from 1 up, got " + Quoted(v);
    // Kept apart from the check above to give its own message: 5184000 frames pass and 5184001 do
    // not.
    if (frames > CommandLine::kMostFrames) {
        return "--frames takes at most " + std::to_string(CommandLine::kMostFrames) +
               " (a day of frames), got " + Quoted(v);
    }
    o.frames = frames;
    return {};
}

std::string SetMaxFps(Options& o, std::string_view v) {
    int fps = 0;
    if (!WholeNumber(v, fps) || fps < 1 || fps > CommandLine::kMostFramesPerSecond) {
        return "--max-fps needs a whole number from 1 to " +
               std::to_string(CommandLine::kMostFramesPerSecond) + ", got " + Quoted(v);
    }
    o.maxFps = fps;
    return {};
}

std::string SetServices(Options& o, std::string_view v) {
    // The parse result goes straight into the optional field: a failure leaves it empty, and that
    // is what the next line tests.
    o.services = engine::NetAddress::Parse(v);
    if (!o.services) return "--services needs HOST:PORT, got " + Quoted(v);
    return {};
}

// The options, in the order --help lists them. Columns: name, value, help, the mode it picks, the modes
// it does something in, an option that makes it pointless, how it applies its value.
const std::vector<Option>& Table() {
    // clang-format off
    static const std::vector<Option> table = {
        {"--headset", "", "runs the head-mounted build (default: the desktop one; --scene picks its own)",
         {}, kWindow | kScreenshot | kHeadless, {}, SetFlag(&Options::headset)},
        {"--scene", "NAME", "the scene to open (see --list-scenes; default: the build's first)",
         {}, kWindow | kScreenshot | kHeadless, {}, SetScene},
        {"--size", "WxH", "the window's size in pixels (default: what fits the display; 1280x720 offscreen)",
         {}, kWindow | kScreenshot, "--fullscreen", SetSize},
        {"--fullscreen", "", "the window fills the screen",
         {}, kWindow, {}, SetFlag(&Options::fullscreen)},
        {"--max-fps", "N", "at most N frames a second (default: the display's refresh rate, 60 if unknown)",
         {}, kWindow, {}, SetMaxFps},
        {"--services", "HOST:PORT", "where the online scene finds the online services",
         {}, kWindow | kScreenshot | kHeadless, {}, SetServices},
        {"--gizmos", "", "draws the debug lines (the train's route) over the view",
         {}, kWindow | kScreenshot, {}, SetFlag(&Options::gizmos)},
        {"--screenshot", "FILE", "draws frames offscreen (no display needed) and writes the last as a PNG",
         Mode::Screenshot, kScreenshot, {}, SetScreenshot},
        {"--headless", "", "runs the scene at the fixed step without a window, printing its log",
         Mode::Headless, kHeadless, {}, {}},
        {"--frames", "N", "frames at 1/60 s each (default 60 with --screenshot, 600 with --headless)",
         {}, kScreenshot | kHeadless, {}, SetFrames},
        {"--fail-on-error", "", "exits with 1 if the log holds an error line",
         {}, kHeadless, {}, SetFlag(&Options::failOnError)},
        {"--list-scenes", "", "prints the scenes of both builds' lists",
         Mode::ListScenes, Bit(Mode::ListScenes), {}, {}},
        {"--help", "", "prints this",
         Mode::Help, Bit(Mode::Help), {}, {}},
    };
    // clang-format on
    return table;
}

// Matches the full name only, with no abbreviations and no "--name=value" form. The pointer goes
// into the static table, so it stays good after the call; null means no such option.
const Option* Find(std::string_view name) {
    for (const Option& option : Table()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// How a message names a mode: by its option, the window by what it is.
std::string ModeName(Mode mode) {
    for (const Option& option : Table()) {
        // An empty picks never equals a mode, so ordinary options are passed over. No row picks
        // Window, which is why it falls through to the last line.
        if (option.picks == mode) return std::string(option.name);
    }
    return "the window";
}

// Names the modes in the set by their options, in table order: the set 6 gives "--screenshot or
// --headless". The window's bit adds nothing, since no option picks it, so a set of the window
// alone gives an empty string.
std::string WorksIn(Modes modes) {
    std::string out;
    for (const Option& option : Table()) {
        if (!option.picks || !(modes & Bit(*option.picks))) continue;
        out += (out.empty() ? "" : " or ") + std::string(option.name);
    }
    return out;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program's name. The views point into argv and copy no text.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(std::span<const std::string_view> args) {
    Result result;
    Options& options = result.options;
    // --help answers whatever else is on the line.
    for (std::string_view arg : args) {
        // Looks at values too, so "--screenshot --help" prints the help. The short form -h has no
        // row in the table and is known only here.
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::Help;
            return result;
        }
    }
    std::vector<const Option*> given;
    // Holds the names given so far, to catch repeats in this walk and to look up excluded options
    // in the second.
    std::set<std::string_view> seen;
    const Option* picker = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const Option* option = Find(arg);
        if (!option) {
            result.error = arg.starts_with("-") ? "unknown option " + std::string(arg)
                                                : "unexpected argument " + Quoted(arg);
            return result;
        }
        if (!seen.insert(option->name).second) {
            result.error = std::string(option->name) + " is given twice";
            return result;
        }
        std::string_view value;
        // A word that starts with dashes but is no option is still taken as the value: "--scene
        // --foo" asks for a scene called "--foo". "--scene --gizmos" is refused.
        if (!option->value.empty()) {
            // An option name right after is not a value: the value was left out.
            if (i + 1 >= args.size() || (args[i + 1].starts_with("--") && Find(args[i + 1]))) {
                result.error =
                    std::string(option->name) + " needs a " + std::string(option->value) + " after it";
                return result;
            }
            // Moves past the value, so that the next turn does not read it as an argument of its
            // own.
            value = args[++i];
        }
        if (option->picks) {
            // Remembers the row, not just the mode, so the message can name both options in the
            // order they were typed.
            if (picker) {
                result.error =
                    std::string(picker->name) + " and " + std::string(option->name) + " do not go together";
                return result;
            }
            picker = option;
            options.mode = *option->picks;
        }
        // A row without an apply function must not be called, as an empty std::function throws.
        // This is the case for --headless, whose whole effect is the mode set above.
        if (std::string error = option->apply ? option->apply(options, value) : std::string();
            !error.empty()) {
            result.error = std::move(error);
            return result;
        }
        given.push_back(option);
    }
    // Has to wait until all arguments are read: in "--frames 10 --headless" the mode is still
    // Window when --frames is met.
    for (const Option* option : given) {
        // "--fullscreen --headless" tests 1 against 4, gets 0 and says "--fullscreen does nothing
        // with --headless". "--frames 5" alone tests 6 against 1 and says "--frames does nothing
        // without --screenshot or --headless".
        if (!(option->worksIn & Bit(options.mode))) {
            result.error = std::string(option->name) + " does nothing " +
                           (options.mode == Mode::Window ? "without " + WorksIn(option->worksIn)
                                                         : "with " + ModeName(options.mode));
            return result;
        }
        if (!option->excludes.empty() && seen.count(option->excludes)) {
            result.error = std::string(option->name) + " does nothing with " + std::string(option->excludes);
            return result;
        }
    }
    return result;
}

std::string CommandLine::Usage() {
    std::string out =
        "usage: maniobra [OPTION]...\n"
        "Opens a window on the desktop build's main menu, or does what one of the mode options says.\n";
    const auto line = [&](const Option& option) {
        std::string head = "  " + std::string(option.name);
        if (!option.value.empty()) head += " " + std::string(option.value);
        // Pads the head to column 22, or by two spaces when it is longer: "  --gizmos" grows from
        // 10 to 22, and "  --services HOST:PORT", already 22, grows to 24.
        head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
        out += head + std::string(option.help);
        if (!option.picks) {
            std::string where;
            // The window is added by hand because WorksIn leaves it out. A row for the window and
            // both other modes ends in "[the window, --screenshot or --headless]".
            if (option.worksIn & kWindow) where = "the window";
            const std::string modes = WorksIn(option.worksIn);
            if (!modes.empty()) where += (where.empty() ? "" : ", ") + modes;
            out += " [" + where + "]";
        }
        out += '\n';
    };
    out += "\nmodes (one at most):\n";
    for (const Option& option : Table())
        if (option.picks) line(option);
    out += "\noptions [where they do something]:\n";
    for (const Option& option : Table())
        if (!option.picks) line(option);
    return out;
}
