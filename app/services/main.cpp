// maniobra-services: the online services (sign-in, lobbies, relay) on their own, for trainees on a LAN.
// Every limit has its option (see Usage); serves until interrupted. Refusals go to standard output, at
// most one line a second per reason.
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "engine/net/NetAddress.h"
#include "engine/services/RefusalLog.h"
#include "engine/services/ServiceHost.h"

namespace {

// Of the type that a signal handler may write. The handler does nothing but set it; the loop at
// the end of main does the actual stopping.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// The longest time an option takes, in seconds. In milliseconds it is 86400000, far inside a long
// long.
constexpr double kDay = 86400.0;

// The defaults in brackets are plain text, while the values used come from ServiceSettings and
// NetAddress, so a change there needs one here. A new option needs a line here, a name in kOptions
// and a branch in Parse.
const char* const kUsage =
    "usage: maniobra-services [OPTION VALUE]...\n"
    "The online services for the online mode: sign-in, lobbies and the relay, over HTTP and UDP on one port.\n"
    "\n"
    "  --listen ADDRESS:PORT          where to serve (127.0.0.1:7780); 0.0.0.0 serves every interface\n"
    "Lobbies and sessions (times in seconds, above 0 and at most 86400):\n"
    "  --lobby-timeout SECONDS        a lobby without its host's heartbeat closes (30)\n"
    "  --session-timeout SECONDS      a session token unused this long expires (3600)\n"
    "  --join-timeout SECONDS         a member not on the relay this long after joining leaves (10)\n"
    "  --lobbies-per-player N         open lobbies one player may host (4)\n"
    "  --allocations-per-player N     relay allocations one player may hold (4)\n"
    "  --max-members N                members of a lobby and connections of an allocation (100)\n"
    "  --lobby-entries N              data entries of a lobby (20)\n"
    "  --lobby-entry-bytes N          bytes of a lobby data entry's value (256)\n"
    "HTTP:\n"
    "  --request-timeout SECONDS      a request read and answered within this (5)\n"
    "  --max-connections N            open connections; more are refused at once (128)\n"
    "  --max-header-bytes N           a request's head (8192)\n"
    "  --max-body-bytes N             a request's body (65536)\n"
    "Relay:\n"
    "  --hello-timeout SECONDS        a peer proves its slot within this or is dropped (2)\n"
    "  --relay-per-address N          connections from one address (64)\n"
    "  --relay-ids N                  connection ids, reused (1048576)\n"
    "  --help                         this text\n";

// Thrown by the parsing functions and caught in main, which adds the program's name and the usage
// text. It does not derive from std::exception, so only a handler for this type catches it.
struct BadArgument {
    std::string what;
};

// Takes the whole text or throws: "2.5" is read, "5s" is not. The finite check is needed because
// from_chars also reads "nan", which is neither below the low limit nor above the high one. The
// low limit is one millisecond, so no accepted time rounds to zero.
double Seconds(std::string_view option, std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0.001 ||
        seconds > kDay)
        throw BadArgument{std::string(option) + " needs seconds from 0.001 to 86400, got \"" + std::string(text) +
                          "\""};
    return seconds;
}

// Both bounds are inclusive. "12.5" stops at the point and is refused, and so is a number too
// large for a long long. Callers narrow the result with a cast, so the high bound they pass must
// fit the type they cast to.
long long Count(std::string_view option, std::string_view text, long long low, long long high) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n < low || n > high)
        throw BadArgument{std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", got \"" + std::string(text) + "\""};
    return n;
}

// Rounds to the nearest millisecond, where a plain cast would cut a product that falls a hair
// under a whole number down to the one below. 2.5 becomes 2500.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

// Reads the arguments as pairs of option and value, and writes into listen and s as it goes. What
// is not given keeps the value it came with. After a throw the two may be partly filled, so the
// caller must not use them.
void Parse(int argc, char** argv, engine::NetAddress& listen, engine::ServiceSettings& s) {
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        static const std::set<std::string_view> kOptions = {
            "--listen",           "--lobby-timeout",     "--session-timeout",   "--join-timeout",
            "--request-timeout",  "--hello-timeout",     "--lobbies-per-player", "--allocations-per-player",
            "--max-members",      "--lobby-entries",     "--lobby-entry-bytes", "--max-connections",
            "--max-header-bytes", "--max-body-bytes",    "--relay-per-address", "--relay-ids"};
        // Comes before the check for a value, so an unknown last word is called unknown and not
        // said to need a value.
        if (!kOptions.contains(option)) throw BadArgument{"unknown argument \"" + std::string(option) + "\""};
        if (!given.insert(option).second) throw BadArgument{std::string(option) + " given twice"};
        if (i + 1 >= argc) throw BadArgument{std::string(option) + " needs a value"};
        // Taken as it stands, even when it is an option's name: "--listen --relay-ids" is reported
        // as a bad address for --listen.
        const std::string_view value = argv[i + 1];
        if (option == "--listen") {
            const auto parsed = engine::NetAddress::Parse(std::string(value));
            if (!parsed) throw BadArgument{"--listen needs ADDRESS:PORT, got \"" + std::string(value) + "\""};
            listen = *parsed;
        } else if (option == "--lobby-timeout") {
            s.lobbyTimeout = Milliseconds(Seconds(option, value));
        } else if (option == "--session-timeout") {
            s.sessionTimeout = Milliseconds(Seconds(option, value));
        } else if (option == "--join-timeout") {
            s.joinTimeout = Milliseconds(Seconds(option, value));
        } else if (option == "--request-timeout") {
            s.requestTimeout = Milliseconds(Seconds(option, value));
        } else if (option == "--hello-timeout") {
            s.helloTimeout = Milliseconds(Seconds(option, value));
        } else if (option == "--lobbies-per-player") {
            s.lobbiesPerPlayer = static_cast<int>(Count(option, value, 1, 1000));
        } else if (option == "--allocations-per-player") {
            s.allocationsPerPlayer = static_cast<int>(Count(option, value, 1, 1000));
        } else if (option == "--max-members") {
            // One option sets both limits, so a full lobby and its relay allocation hold the same
            // number.
            s.maxLobbyPlayers = s.maxAllocationConnections = static_cast<int>(Count(option, value, 2, 1000));
        } else if (option == "--lobby-entries") {
            s.lobbyDataEntries = static_cast<int>(Count(option, value, 1, 1000));
        } else if (option == "--lobby-entry-bytes") {
            s.lobbyEntryBytes = static_cast<int>(Count(option, value, 1, 65536));
        } else if (option == "--max-connections") {
            s.maxConnections = static_cast<int>(Count(option, value, 1, 4096));
        } else if (option == "--max-header-bytes") {
            s.maxHeaderBytes = static_cast<std::size_t>(Count(option, value, 256, 1 << 20));
        } else if (option == "--max-body-bytes") {
            // The bounds are 1024 and 16777216 bytes.
            s.maxBodyBytes = static_cast<std::size_t>(Count(option, value, 1024, 16 << 20));
        } else if (option == "--relay-per-address") {
            s.relayPerAddress = static_cast<int>(Count(option, value, 1, 4096));
        } else if (option == "--relay-ids") {
            // The upper bound, 1048576, is also the default that the usage text gives, so the
            // option serves to lower it.
            s.relayIds = static_cast<std::uint32_t>(Count(option, value, 1, 1 << 20));
        } else {
            // Reached only by a name that is in kOptions but has no branch above.
            throw BadArgument{"unknown argument \"" + std::string(option) + "\""};
        }
        // Steps over the value; the loop's own step then moves on to the next option.
        ++i;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before Parse, which does not know --help and would refuse it. It also finds the word
    // where a value should be, and ignores any mistakes elsewhere on the line.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::cout << kUsage;
            return 0;
        }
    engine::NetAddress listen;
    engine::ServiceSettings settings;
    try {
        Parse(argc, argv, listen, settings);
    } catch (const BadArgument& bad) {
        // Usage goes to standard error here and to standard output for --help. Exit code 2 means
        // bad arguments, 1 a failed start.
        std::cerr << "maniobra-services: " << bad.what << "\n" << kUsage;
        return 2;
    }
    // Set before the services start, so an interrupt during the start is remembered and the loop
    // below ends at once.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Keeps the lines whole when a refusal is written while main prints its own. Being static, it
    // can be used in the lambda without a capture.
    static std::mutex outputMutex;
    engine::RefusalLog refusals([](const std::string& line) {
        std::lock_guard lock(outputMutex);
        // endl flushes each line, so a reader at the other end of a pipe gets it at once.
        std::cout << "maniobra-services: " << line << std::endl;
    });
    // Declared after refusals, to which its callback holds a reference, and so destroyed before
    // it.
    engine::ServiceHost services(settings, [&refusals](const std::string& reason) { refusals.Note(reason); });
    try {
        services.Start(listen.host, listen.port);
    } catch (const std::exception& e) {
        std::cerr << "maniobra-services: " << e.what() << "\n";
        return 1;
    }
    // Tests start this program on port 0 and read the port from this line.
    {
        // The block ends the lock before the wait below. Held any longer, it would block every
        // refusal line until the program ends.
        std::lock_guard lock(outputMutex);
        // Asks the host for its port, since listen.port is still 0 when the system was left to
        // choose one.
        std::cout << "maniobra-services: listening on " << services.Address() << ":" << services.Port()
                  << " (relay UDP " << services.RelayPort() << ")" << std::endl;
    }
    // Polls the flag, so stopping begins within about 50 ms of the signal.
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Called while the log and the mutex behind the callback still exist.
    services.Stop();
    return 0;
}
