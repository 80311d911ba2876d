#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>

#include "engine/net/MessageDecoder.h"
#include "engine/net/NetMessage.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace engine {

class ServiceState;

// The relay, over UDP: a peer proves it holds the key of a slot of an allocation (keyed proof over a
// fresh nonce), and from then on its packets reach only the members of that allocation. At most the
// allocation's size of members are connected at once, and one connection per slot.
// Runs on a thread of its own from Start to Stop.
class RelayService {
public:
    explicit RelayService(ServiceState& state) : state(state) {}
    RelayService(const RelayService&) = delete;
    RelayService& operator=(const RelayService&) = delete;
    ~RelayService();

    // Binds to the address (dotted IPv4) and port (0: any free one); throws when it cannot.
    void Start(const std::string& address, std::uint16_t port);
    void Stop();
    std::uint16_t Port() const { return port; }

    std::uint64_t Refused() const { return refused; }
    std::uint64_t Dropped() const { return dropped; }

private:
    struct PeerState {
        wire::Bytes16 nonce{};
        bool member = false;
        wire::Bytes16 allocationId{};
        wire::Bytes16 connectionData{};
        std::uint32_t connectionId = 0;
        bool host = false;
    };
    struct Members {
        std::map<std::uint32_t, ENetPeer*> peers;
        std::uint32_t hostConnectionId = 0;
    };

    void Run();
    void OnConnect(ENetPeer* peer);
    void OnReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size, bool reliable);
    void OnDisconnect(ENetPeer* peer);
    void Admit(ENetPeer* peer, PeerState& state, const HelloMessage& hello);
    void Refuse(ENetPeer* peer, RefusalReason reason);
    static void Send(ENetPeer* peer, const NetMessage& message, bool reliable);

    ServiceState& state;
    ENetHost* host = nullptr;
    std::uint16_t port = 0;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<std::uint64_t> refused{0};
    std::atomic<std::uint64_t> dropped{0};

    // Touched only by the relay's thread.
    MessageDecoder decoder;
    std::map<ENetPeer*, PeerState> peers;
    std::map<wire::Bytes16, Members> allocations;
    std::uint32_t nextConnectionId = 1;
};

}  // namespace engine
