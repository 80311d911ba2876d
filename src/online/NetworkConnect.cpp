#include "src/online/NetworkConnect.h"

#include "engine/core/Engine.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/OnlineServices.h"
#include "engine/scene/MissingReference.h"

namespace maniobra {

using engine::Ref;

namespace {
constexpr float kHeartbeatInterval = 15.0f;

// A run that outlives its component (the scene was replaced while it waited) ends at its next step.
void EnsureAlive(const Ref<NetworkConnect>& self) {
    if (!self) throw engine::MissingReference("the online connection's component is gone");
}
}  // namespace

std::string NetworkConnect::NewSessionProfile() { return engine::Guid::NewGuid().ToString().substr(0, 8); }

void NetworkConnect::OnCreate() { GetEngine().Spawn(StartUp()); }

engine::Task<void> NetworkConnect::StartUp() {
    const Ref<NetworkConnect> self(this);
    co_await Authenticate();
    EnsureAlive(self);
    JoinOrCreate();
}

engine::Task<void> NetworkConnect::Authenticate() {
    engine::OnlineServices& services = engine::OnlineServices::Of(GetEngine());
    engine::InitializationOptions options;
    options.profile = NewSessionProfile();
    co_await services.InitializeAsync(options);
    co_await services.SignInAnonymouslyAsync();
}

void NetworkConnect::JoinOrCreate() { GetEngine().Spawn(JoinOrCreateRun()); }
void NetworkConnect::Join() { GetEngine().Spawn(ClientPath()); }
void NetworkConnect::create() { GetEngine().Spawn(HostPath()); }

engine::Task<void> NetworkConnect::JoinOrCreateRun() {
    const Ref<NetworkConnect> self(this);
    bool clientFailed = false;
    try {
        co_await ClientPath();
    } catch (...) {
        // Whatever the kind: no open lobby, no code, a refused code, no transport. Not logged.
        clientFailed = true;
    }
    if (!clientFailed) co_return;
    EnsureAlive(self);
    co_await HostPath();
}

engine::Task<void> NetworkConnect::ClientPath() {
    const Ref<NetworkConnect> self(this);
    engine::Engine& engine = GetEngine();
    engine::OnlineServices& services = engine::OnlineServices::Of(engine);
    engine::Lobby lobby = co_await services.QuickJoinLobbyAsync();
    EnsureAlive(self);
    currentLobby = lobby;
    const std::string code = lobby.data.at("JOIN_CODE").value;
    const engine::JoinAllocation allocation = co_await services.JoinAllocationAsync(code);
    EnsureAlive(self);
    transport->SetClientRelayData(allocation.relayServer.ipV4, allocation.relayServer.port,
                                  allocation.allocationIdBytes, allocation.key, allocation.connectionData,
                                  allocation.hostConnectionData, false);
    engine::NetworkManager::Of(engine).StartClient();
}

engine::Task<void> NetworkConnect::HostPath() {
    const Ref<NetworkConnect> self(this);
    engine::Engine& engine = GetEngine();
    engine::OnlineServices& services = engine::OnlineServices::Of(engine);
    const engine::Allocation allocation = co_await services.CreateAllocationAsync(maxConnections);
    EnsureAlive(self);
    const std::string code = co_await services.GetJoinCodeAsync(allocation.allocationId);
    EnsureAlive(self);
    engine.GetLog().Error(code);
    transport->SetHostRelayData(allocation.relayServer.ipV4, allocation.relayServer.port,
                                allocation.allocationIdBytes, allocation.key, allocation.connectionData,
                                false);
    engine::CreateLobbyOptions options;
    options.isPrivate = false;
    options.data = {{"JOIN_CODE", engine::DataObject{engine::DataVisibility::Public, code, std::nullopt}}};
    const engine::Lobby lobby = co_await services.CreateLobbyAsync("Lobby Name", maxConnections, options);
    EnsureAlive(self);
    currentLobby = lobby;
    engine::NetworkManager::Of(engine).StartHost();
}

void NetworkConnect::OnFrame() {
    if (heartBeatTimer > kHeartbeatInterval) {
        heartBeatTimer -= kHeartbeatInterval;
        engine::OnlineServices* services = engine::OnlineServices::Find(GetEngine());
        if (currentLobby && services && currentLobby->hostId == services->PlayerId())
            services->SendHeartbeatPing(currentLobby->id);
    }
    heartBeatTimer += GetEngine().FrameTime();
}

}  // namespace maniobra
