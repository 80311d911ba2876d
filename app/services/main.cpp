// maniobra-services: the online services (sign-in, lobbies, relay) on their own, for trainees on a LAN.
// `--listen ADDRESS:PORT` (default loopback and the program's default port); `--lobby-timeout SECONDS`.
// Serves until interrupted.
#include <charconv>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>

#include "engine/net/NetAddress.h"
#include "engine/net/ServiceHost.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

int Usage() {
    std::cerr << "usage: maniobra-services [--listen ADDRESS:PORT] [--lobby-timeout SECONDS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::NetAddress listen;
    engine::ServiceSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--listen" && i + 1 < argc) {
            const auto parsed = engine::NetAddress::Parse(argv[++i]);
            if (!parsed) return Usage();
            listen = *parsed;
        } else if (arg == "--lobby-timeout" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            double seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (error != std::errc{} || end != text.data() + text.size() || seconds <= 0) return Usage();
            settings.lobbyTimeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::ServiceHost services(settings);
    try {
        services.Start(listen.host, listen.port);
    } catch (const std::exception& e) {
        std::cerr << "maniobra-services: " << e.what() << "\n";
        return 1;
    }
    // Tests start this program on port 0 and read the port from this line.
    std::cout << "maniobra-services: listening on " << services.Address() << ":" << services.Port()
              << " (relay UDP " << services.RelayPort() << ")" << std::endl;
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    services.Stop();
    return 0;
}
