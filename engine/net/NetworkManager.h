#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/MessageDecoder.h"
#include "engine/net/NetworkAnimator.h"
#include "engine/net/NetworkObject.h"
#include "engine/net/NetworkTransform.h"
#include "engine/net/RelayConnection.h"

namespace engine {

class Engine;
class NetworkPrefab;
class RelayTransport;
class Scene;

// The process-wide network manager: started once as host or as client over the scene's RelayTransport,
// it outlives scene loads. The host spawns a player object (the scene's NetworkPrefab) for every member
// of the allocation, its own included, and tells every member; each peer sends the state of what it has
// authority over (NetworkTransform, NetworkAnimator) in one message per object and frame, and applies
// what arrives only from the peer that has authority over it. A message carries only the poses and
// parameter values that changed (poses quantised, see PoseQuantiser), each again in the kChangeRepeats
// frames after it changed, and every kFullStateFrames frames, or when a member joins, all of them, so
// that a lost datagram heals.
// Everything received goes through the one decoder; what it drops, and every message with a write from
// a peer without authority, out of the object's parts or older than what was applied, is counted there,
// nothing of it applied, and reported on an info line marked "warning" (at most one per reason and
// second).
//
// An object's networked parts, in a stable order (hierarchy, then component order: the index that
// crosses the network), are listed when it spawns, and again when one of them has been destroyed.
//
// A process service joined to two phases of the frame: Receive early (BeforeRig: before the rig and
// physics see the avatars), Send late (AfterFrameHooks: after the per-frame hooks moved them).
class NetworkManager : public System {
public:
    static constexpr std::uint32_t kFullStateFrames = 30;
    // A changed value goes out again in this many frames after it changed, so that one lost datagram
    // does not leave a part that stopped moving out of place until the next full state.
    static constexpr int kChangeRepeats = 2;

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
    // What was last sent of a part (to send only changes) and the sequence last applied to it.
    struct TransformPart {
        Ref<NetworkTransform> part;
        std::optional<QuantisedPose> sent;
        int repeats = 0;  // frames left to send the last change again
        std::optional<std::uint32_t> applied;
    };
    struct AnimatorPart {
        Ref<NetworkAnimator> part;
        Ref<Animator> animator;
        std::vector<std::size_t> slots;  // the animator's slot of each listed parameter
        std::vector<std::optional<float>> sent;
        std::vector<int> repeats;
        std::optional<std::uint32_t> applied;
    };
    struct Spawned {
        Ref<NetworkObject> object;
        std::string prefab;
        std::uint32_t owner = 0;
        std::vector<TransformPart> transforms;
        std::vector<AnimatorPart> animators;
        bool listed = false;
    };

    bool Start(Role as);
    void OnConnected();
    void OnJoined(std::uint32_t peer);
    void OnLeft(std::uint32_t peer);
    void OnData(std::uint32_t source, const std::vector<std::uint8_t>& payload);
    void OnSpawn(std::uint32_t source, const SpawnMessage& m);
    void OnDespawn(std::uint32_t source, const DespawnMessage& m);
    void OnState(std::uint32_t source, const ObjectStateMessage& m);
    // The one gate of a state message: every entry within the object's parts and from the peer with
    // authority over it, at least one newer than what its part shows. Names the reason it fails.
    std::optional<DropReason> Gate(std::uint32_t source, const Spawned& s, const ObjectStateMessage& m) const;
    bool Authority(std::uint32_t source, const Spawned& s, bool serverAuthoritative) const;
    void SendState(std::uint32_t id, Spawned& s, bool full);
    // Host: build, register and announce a player object owned by `owner`.
    void SpawnPlayer(std::uint32_t owner);
    NetworkObject* Build(const std::string& prefab, std::uint32_t id, std::uint32_t owner);
    // Lists the object's networked parts anew when it has none listed or one of them is gone.
    static void ListParts(Spawned& s);
    void Despawn(std::uint32_t id);
    Spawned* Live(std::uint32_t id);
    // Counts a message dropped here (not by the decoder) and warns of it.
    void Reject(DropReason reason, std::uint32_t source);
    void Warn(DropReason reason, std::uint32_t source);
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
    bool fullStateDue = false;
    std::map<DropReason, std::chrono::steady_clock::time_point> lastWarning;
};

}  // namespace engine
