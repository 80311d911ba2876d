#pragma once
// A peer of the online mode in this process: an engine of its own whose online services are at a given
// port, stepped with the other peers at the fixed step while the services answer on their threads.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/OnlineServices.h"
#include "engine/scene/Scene.h"
#include "engine/xr/BuiltInSystems.h"

namespace testing_support {

class OnlinePeer {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    OnlinePeer(std::uint16_t servicesPort, const std::function<void(engine::Scene&)>& build,
               bool startEmbedded = false) {
        engine::AddBuiltInSystems(engine);
        engine::OnlineServices::Make(engine, engine::NetAddress{"127.0.0.1", servicesPort}, startEmbedded);
        engine.LoadSceneNow("OnlineTest", build);
    }

    engine::Scene& Scene() { return engine.ActiveScene(); }
    engine::Log& Log() { return engine.GetLog(); }
    engine::NetworkManager* Network() { return engine::NetworkManager::Find(engine); }
    engine::OnlineServices& Services() { return engine::OnlineServices::Of(engine); }
    void Step() { engine.RunFrame(kStep); }

    engine::Engine engine;
};

// A line of the log at `level` that holds `text`.
inline bool LogHas(const engine::Log& log, std::string_view text,
                   engine::LogLevel level = engine::LogLevel::Info) {
    for (const engine::LogLine& l : log.Lines())
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Steps every peer, a frame each, until `done` holds or `seconds` of wall-clock time pass. The deadline is
// generous because the sanitizer builds run on a busy machine; a passing run returns as soon as it holds.
inline bool StepUntil(const std::vector<OnlinePeer*>& peers, const std::function<bool()>& done,
                      double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        for (OnlinePeer* p : peers)
            p->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
