#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/MessageDecoder.h"
#include "engine/net/NetworkObject.h"
#include "engine/net/RelayConnection.h"

namespace engine {

class Engine;
class NetworkPrefab;
class RelayTransport;
class Scene;

// The process-wide network manager: started once as host or as client over the scene's RelayTransport,
// it outlives scene loads. The host spawns a player object (the scene's NetworkPrefab) for every member
// of the allocation, its own included, and tells every member; each peer sends the state of what it has
// authority over (NetworkTransform, NetworkAnimator) every frame, and applies what arrives only from the
// peer that has authority over it. Everything received goes through the one decoder; what it drops,
// and every write from a peer without authority, is counted there and reported on an info line marked
// "warning" (at most one per reason and second).
//
// A process service joined to two phases of the frame: Receive early (BeforeRig: before the rig and
// physics see the avatars), Send late (AfterFrameHooks: after the per-frame hooks moved them).
class NetworkManager : public System {
public:
    explicit NetworkManager(Engine& engine) : engine(engine) {}

    void Run(FramePhase phase) override;

    // The engine's manager, or null when none was made.
    static NetworkManager* Find(Engine& engine);
    // The engine's manager, made on first use.
    static NetworkManager& Of(Engine& engine);

    // Connect through the active scene's RelayTransport (raises MissingReference without one, and
    // std::logic_error when it has no relay data). Returns false when already started.
    bool StartHost();
    bool StartClient();

    void Receive();
    void Send();

    bool IsHost() const { return role == Role::Host; }
    bool IsClient() const { return role == Role::Client; }
    bool IsListening() const { return role != Role::None; }
    bool IsConnected() const { return connection.GetState() == RelayConnection::State::Connected; }
    std::uint32_t LocalClientId() const { return connection.ConnectionId(); }
    // Spawned objects in this process's current scene, by network id.
    std::vector<NetworkObject*> SpawnedObjects() const;
    const MessageDecoder& Decoder() const { return decoder; }
    std::uint64_t BytesSent() const { return connection.BytesSent(); }

private:
    enum class Role { None, Host, Client };
    struct Spawned {
        Ref<NetworkObject> object;
        std::string prefab;
        std::uint32_t owner = 0;
        std::map<std::uint8_t, std::uint32_t> transformSequence;
        std::map<std::uint8_t, std::uint32_t> animatorSequence;
    };

    bool Start(Role as);
    void OnConnected();
    void OnJoined(std::uint32_t peer);
    void OnLeft(std::uint32_t peer);
    void OnData(std::uint32_t source, const std::vector<std::uint8_t>& payload);
    void OnSpawn(std::uint32_t source, const SpawnMessage& m);
    void OnDespawn(std::uint32_t source, const DespawnMessage& m);
    void OnTransform(std::uint32_t source, const TransformStateMessage& m);
    void OnAnimator(std::uint32_t source, const AnimatorStateMessage& m);
    // Host: build, register and announce a player object owned by `owner`.
    void SpawnPlayer(std::uint32_t owner);
    NetworkObject* Build(const std::string& prefab, std::uint32_t id, std::uint32_t owner);
    void Despawn(std::uint32_t id);
    Spawned* Live(std::uint32_t id);
    static bool Newer(std::map<std::uint8_t, std::uint32_t>& last, std::uint8_t part, std::uint32_t sequence);
    void Drop(DropReason reason, std::uint32_t source);
    void Broadcast(const NetMessage& message, bool reliable, std::uint32_t target = wire::kEveryone);
    void ForgetDestroyedObjects();

    Engine& engine;
    Role role = Role::None;
    RelayConnection connection;
    MessageDecoder decoder;
    RelayConnection::State lastState = RelayConnection::State::Idle;
    std::map<std::uint32_t, Spawned> objects;
    std::uint32_t nextObjectId = 1;
    std::uint32_t sequence = 0;
    std::map<DropReason, std::chrono::steady_clock::time_point> lastWarning;
};

}  // namespace engine
