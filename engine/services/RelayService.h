#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/MessageDecoder.h"
#include "engine/net/NetMessage.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace engine {

class ServiceState;

// The relay, over UDP: a peer proves it holds the key of a slot of an allocation (keyed proof over a
// fresh nonce), and from then on its packets reach only the members of that allocation. At most the
// allocation's size of members are connected at once, and one connection per slot. A peer that has not
// proved its slot within the hello deadline is dropped, connections per address are bounded, and
// connection ids are reused, so neither idle peers nor many admissions keep others out.
// Runs on a thread of its own from Start to Stop.
class RelayService {
public:
    RelayService(ServiceState& state, std::function<void(const std::string&)> refused = {})
        : state(state), refused(std::move(refused)) {}
    RelayService(const RelayService&) = delete;
    RelayService& operator=(const RelayService&) = delete;
    ~RelayService();

    // Binds to the address (dotted IPv4) and port (0: any free one); throws when it cannot.
    void Start(const std::string& address, std::uint16_t port);
    void Stop();
    std::uint16_t Port() const { return port; }

    std::uint64_t Refused() const { return refusals; }
    std::uint64_t Dropped() const { return dropped; }
    // Peers connected now, those still to prove their slot included.
    std::size_t Peers() const { return peerCount; }

    // From any thread: the allocation is gone, its members are disconnected.
    void DropAllocation(const wire::Bytes16& allocationId);

private:
    using Clock = std::chrono::steady_clock;

    struct PeerState {
        Clock::time_point connected;
        std::uint32_t address = 0;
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
    // Removes the peer's state, giving back its slot and its connection id.
    void Forget(ENetPeer* peer);
    void DropLateAndFreed();
    std::uint32_t NextConnectionId();
    void Note(const char* reason);
    static void Send(ENetPeer* peer, const NetMessage& message, bool reliable);

    ServiceState& state;
    std::function<void(const std::string&)> refused;
    ENetHost* host = nullptr;
    std::uint16_t port = 0;
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<std::uint64_t> refusals{0};
    std::atomic<std::uint64_t> dropped{0};
    std::atomic<std::size_t> peerCount{0};
    std::mutex freedMutex;
    std::vector<wire::Bytes16> freed;

    // Touched only by the relay's thread.
    MessageDecoder decoder;
    std::map<ENetPeer*, PeerState> peers;
    std::map<wire::Bytes16, Members> allocations;
    std::map<std::uint32_t, int> perAddress;
    std::set<std::uint32_t> idsInUse;
    std::uint32_t nextConnectionId = 1;
    Clock::time_point lastSweep;
};

}  // namespace engine
