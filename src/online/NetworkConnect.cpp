/*
 * Runs sign-in, lobby and relay setup as coroutines spawned on this component, so the public entry
 * points do not wait for the outcome. Start-up awaits authentication before it tries the client
 * path and, on failure, the host path. Both paths store their lobby in `currentLobby`, which the
 * per-frame heartbeat reads to decide whether this player hosts it. In either role the transport
 * receives its relay data before the network manager starts.
 */
#include "src/online/NetworkConnect.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/OnlineServices.h"

namespace maniobra {


namespace {
constexpr float kHeartbeatInterval = 15.0f;
}  // namespace

std::string NetworkConnect::NewSessionProfile() { return engine::Guid::NewGuid().ToString().substr(0, 8); }

void NetworkConnect::OnCreate() { GetEngine().Spawn(*this, StartUp()); }

engine::Task<void> NetworkConnect::StartUp() {
    co_await Authenticate();
    JoinOrCreate();
}

engine::Task<void> NetworkConnect::Authenticate() {
    engine::OnlineServices& services = engine::OnlineServices::Of(GetEngine());
    engine::InitializationOptions options;
    options.profile = NewSessionProfile();
    co_await services.InitializeAsync(options);
    co_await services.SignInAnonymouslyAsync();
}

void NetworkConnect::JoinOrCreate() { GetEngine().Spawn(*this, JoinOrCreateRun()); }
void NetworkConnect::Join() { GetEngine().Spawn(*this, ClientPath()); }
void NetworkConnect::create() { GetEngine().Spawn(*this, HostPath()); }

engine::Task<void> NetworkConnect::JoinOrCreateRun() {
    bool clientFailed = false;
    try {
        co_await ClientPath();
    } catch (...) {
        // Whatever the kind: no open lobby, no code, a refused code, no transport. Not logged.
        clientFailed = true;
    }
    // The fallback runs outside the handler because C++ forbids `co_await` inside a catch block;
    // the flag carries the result out.
    if (!clientFailed) co_return;
    co_await HostPath();
}

engine::Task<void> NetworkConnect::ClientPath() {
    engine::Engine& engine = GetEngine();
    engine::OnlineServices& services = engine::OnlineServices::Of(engine);
    engine::Lobby lobby = co_await services.QuickJoinLobbyAsync();
    // Stored before the relay join, so if a later step fails the joined lobby stays here until the
    // host path replaces it.
    currentLobby = lobby;
    const std::string code = lobby.data.at("JOIN_CODE").value;
    const engine::JoinAllocation allocation = co_await services.JoinAllocationAsync(code);
    transport->SetClientRelayData(allocation.relayServer.ipV4, allocation.relayServer.port,
                                  allocation.allocationIdBytes, allocation.key, allocation.connectionData,
                                  allocation.hostConnectionData, false);
    engine::NetworkManager::Of(engine).StartClient();
}

engine::Task<void> NetworkConnect::HostPath() {
    engine::Engine& engine = GetEngine();
    engine::OnlineServices& services = engine::OnlineServices::Of(engine);
    const engine::Allocation allocation = co_await services.CreateAllocationAsync(maxConnections);
    const std::string code = co_await services.GetJoinCodeAsync(allocation.allocationId);
    engine.GetLog().Error(code);
    transport->SetHostRelayData(allocation.relayServer.ipV4, allocation.relayServer.port,
                                allocation.allocationIdBytes, allocation.key, allocation.connectionData,
                                false);
    engine::CreateLobbyOptions options;
    options.isPrivate = false;
    // `ClientPath` looks the relay code up under this same key, so the two strings must stay
    // equal.
    options.data = {{"JOIN_CODE", engine::DataObject{engine::DataVisibility::Public, code, std::nullopt}}};
    const engine::Lobby lobby = co_await services.CreateLobbyAsync("Lobby Name", maxConnections, options);
    currentLobby = lobby;
    engine::NetworkManager::Of(engine).StartHost();
}

void NetworkConnect::OnFrame() {
    if (heartBeatTimer > kHeartbeatInterval) {
        // Subtracting the interval instead of zeroing keeps the overshoot: 15.2 becomes about 0.2,
        // so the average spacing stays near 15 seconds.
        heartBeatTimer -= kHeartbeatInterval;
        engine::OnlineServices* services = engine::OnlineServices::Find(GetEngine());
        // A client holds a lobby here too, but its host id is another player's, so it sends no
        // ping.
        if (currentLobby && services && currentLobby->hostId == services->PlayerId())
            services->SendHeartbeatPing(currentLobby->id);
    }
    heartBeatTimer += GetEngine().FrameTime();
}

}  // namespace maniobra
