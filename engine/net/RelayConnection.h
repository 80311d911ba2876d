#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/MessageDecoder.h"
#include "engine/net/RelayServerData.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace engine {

// One peer's connection to the relay over UDP. Not thread-safe: the owner polls it (the network
// manager, once per frame on the main thread).
class RelayConnection {
public:
    enum class State { Idle, Connecting, Connected, Refused, Closed };

    struct Event {
        enum class Kind { Joined, Left, Data };
        Kind kind;
        std::uint32_t peer = 0;
        bool host = false;  // Joined: the peer is the allocation's host
        std::vector<std::uint8_t> payload;
    };

    RelayConnection() = default;
    RelayConnection(const RelayConnection&) = delete;
    RelayConnection& operator=(const RelayConnection&) = delete;
    ~RelayConnection();

    // Starts connecting; the answer to the relay's challenge is sent from Poll. Throws when the address
    // is not IPv4 or no socket can be made.
    void Connect(const RelayServerData& data);
    // Sends what is queued, takes in what arrived, and returns the members' events in arrival order.
    // Relay control messages are handled here; every byte goes through the decoder.
    std::vector<Event> Poll();
    // Payload to one member, or to every other member with wire::kEveryone. Only while connected.
    void Send(std::uint32_t target, const std::vector<std::uint8_t>& payload, bool reliable);
    void Close();

    State GetState() const { return state; }
    std::uint32_t ConnectionId() const { return connectionId; }
    std::uint32_t HostConnectionId() const { return hostConnectionId; }
    RefusalReason Refusal() const { return refusal; }
    MessageDecoder& Decoder() { return decoder; }
    std::uint64_t BytesSent() const { return bytesSent; }

private:
    void OnPacket(const std::uint8_t* data, std::size_t size, std::vector<Event>& events);
    void SendMessage(const NetMessage& message, bool reliable);

    RelayServerData data;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    State state = State::Idle;
    std::uint32_t connectionId = 0;
    std::uint32_t hostConnectionId = 0;
    RefusalReason refusal = RefusalReason::Protocol;
    MessageDecoder decoder;
    std::uint64_t bytesSent = 0;
};

}  // namespace engine
