// maniobra_online_peer: one trainee of the online mode without a window, for tests that need peers in
// processes of their own. Loads "OnlineScene" with the online services at `--services HOST:PORT`, runs it
// at 60 frames a second of wall-clock time for `--seconds S`, echoes its log and ends with a line
// "avatars: N" (the avatars it sees).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/OnlineServices.h"
#include "scenes/BuildList.h"

int main(int argc, char** argv) {
    engine::NetAddress services;
    double seconds = 5.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i], value = argv[i + 1];
        if (arg == "--services") {
            const auto parsed = engine::NetAddress::Parse(value);
            if (!parsed) return 2;
            services = *parsed;
        } else if (arg == "--seconds") {
            std::from_chars(value.data(), value.data() + value.size(), seconds);
        } else {
            return 2;
        }
    }
    engine::Engine engine(maniobra::BuildList());
    engine.GetLog().SetEcho([](const engine::LogLine& line) {
        std::cout << (line.level == engine::LogLevel::Error ? "error: " : "") << line.text << std::endl;
    });
    engine::OnlineServices::Make(engine, services, false);
    if (!engine.LoadSceneNow("OnlineScene")) return 1;
    constexpr float kStep = 1.0f / 60.0f;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
        engine.RunFrame(kStep);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    const engine::NetworkManager* network = engine::NetworkManager::Find(engine);
    std::cout << "avatars: " << (network ? network->SpawnedObjects().size() : 0) << std::endl;
    return 0;
}
