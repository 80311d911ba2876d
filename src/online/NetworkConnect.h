#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/RelayTransport.h"
#include "engine/net/ServiceRecords.h"
#include "engine/routine/Task.h"
#include "engine/scene/Component.h"

namespace maniobra {

// Takes the online scene online on its own: signs in under a fresh session profile, then joins the
// oldest open lobby as a relay client or, failing that, hosts a new public lobby; while hosting, keeps
// the lobby alive with a heartbeat every 15 seconds. Nothing it starts is ever ended by it.
class NetworkConnect : public engine::Component {
public:
    std::string joinCode;
    std::int32_t maxConnections = 20;
    engine::Ref<engine::RelayTransport> transport;
    std::optional<engine::Lobby> currentLobby;
    float heartBeatTimer = 0.0f;

    // Start-up: Authenticate, then JoinOrCreate.
    void OnCreate() override;
    // The lobby heartbeat.
    void OnFrame() override;

    engine::Task<void> Authenticate();
    // Fire and forget: the client path, and the host path if any step of it fails.
    void JoinOrCreate();
    // Fire and forget: the client path alone, unguarded.
    void Join();
    // Fire and forget: the host path alone.
    void create();

    // A new session profile: the first group of a new globally unique identifier's text.
    static std::string NewSessionProfile();

private:
    engine::Task<void> StartUp();
    engine::Task<void> JoinOrCreateRun();
    engine::Task<void> ClientPath();
    engine::Task<void> HostPath();
};

}  // namespace maniobra
