/*
 * Drives the joining side of the relay handshake, then carries member traffic, over one ENet host
 * with one peer and one channel. Connect only starts the attempt. The owner must keep calling
 * Poll, which hands packets to OnPacket, where the message kind and the current state together
 * decide what happens. Replies and payloads leave through SendMessage, and Close tears down what
 * Connect built.
 */
#include "engine/net/RelayConnection.h"

#include <stdexcept>

#include "engine/net/EnetRuntime.h"
#include "engine/net/KeyedProof.h"
#include "engine/net/MessageEncoder.h"

namespace engine {

RelayConnection::~RelayConnection() { Close(); }

void RelayConnection::Connect(const RelayServerData& relayData) {
    EnsureEnet();
    // Lets the same object connect again: the previous ENet host would leak if its pointer were
    // simply overwritten below.
    Close();
    data = relayData;
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, data.address.c_str()) != 0)
        throw std::runtime_error("not an IPv4 relay address: " + data.address);
    address.port = data.port;
    host = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!host) throw std::runtime_error("no UDP socket for the relay");
    peer = enet_host_connect(host, &address, 1, 0);
    if (!peer) {
        Close();
        throw std::runtime_error("cannot reach the relay at " + data.address);
    }
    // A relay that stopped answering is noticed within seconds, not ENet's default half minute.
    enet_peer_timeout(peer, 0, 2000, 5000);
    state = State::Connecting;
}

std::vector<RelayConnection::Event> RelayConnection::Poll() {
    std::vector<Event> events;
    if (!host) return events;
    ENetEvent event;
    // The zero timeout makes the call return at once when nothing is waiting, so polling does not
    // stall the frame.
    while (host && enet_host_service(host, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_RECEIVE:
                OnPacket(event.packet->data, event.packet->dataLength, events);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                // ENet has already reset this peer, so SendMessage and Close must no longer use
                // it. A refusal is followed by a disconnect too; keeping Refused lets the owner
                // tell it from a lost connection.
                peer = nullptr;
                if (state != State::Refused) state = State::Closed;
                break;
            case ENET_EVENT_TYPE_CONNECT:
            // The relay speaks first, with its challenge, so the state stays Connecting until the
            // welcome arrives.
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    return events;
}

// Each branch tests the state as well as the type: a second welcome once Connected, for example,
// falls through to the last branch and is rejected as Unexpected.
void RelayConnection::OnPacket(const std::uint8_t* bytes, std::size_t size, std::vector<Event>& events) {
    std::optional<NetMessage> message = decoder.Decode({bytes, size});
    if (!message) return;
    if (const auto* challenge = std::get_if<ChallengeMessage>(&*message);
        challenge && state == State::Connecting) {
        HelloMessage hello;
        hello.allocationId = data.allocationId;
        hello.connectionData = data.connectionData;
        // The relay recomputes this from the same four inputs, so their order must match on both
        // sides.
        hello.proof = KeyedProof::Compute(data.key, challenge->nonce, data.allocationId, data.connectionData);
        SendMessage(hello, true);
    } else if (const auto* welcome = std::get_if<WelcomeMessage>(&*message);
               welcome && state == State::Connecting) {
        state = State::Connected;
        connectionId = welcome->connectionId;
        hostConnectionId = welcome->hostConnectionId;
    } else if (const auto* refused = std::get_if<RefusedMessage>(&*message);
               refused && state == State::Connecting) {
        state = State::Refused;
        refusal = refused->reason;
    } else if (const auto* joined = std::get_if<PeerJoinedMessage>(&*message);
               joined && state == State::Connected) {
        // Covers a host that joins after this peer, whose welcome then carried 0 as the host's id.
        if (joined->host) hostConnectionId = joined->connectionId;
        events.push_back({Event::Kind::Joined, joined->connectionId, joined->host, {}});
    } else if (const auto* left = std::get_if<PeerLeftMessage>(&*message);
               left && state == State::Connected) {
        if (left->connectionId == hostConnectionId) hostConnectionId = 0;
        events.push_back({Event::Kind::Left, left->connectionId, false, {}});
    } else if (auto* delivered = std::get_if<DeliveredMessage>(&*message);
               delivered && state == State::Connected) {
        events.push_back({Event::Kind::Data, delivered->source, false, std::move(delivered->payload)});
    } else {
        decoder.Reject(DropReason::Unexpected);
    }
}

void RelayConnection::Send(std::uint32_t target, const std::vector<std::uint8_t>& payload, bool reliable) {
    if (state != State::Connected) return;
    SendMessage(ForwardMessage{target, payload}, reliable);
}

void RelayConnection::SendMessage(const NetMessage& message, bool reliable) {
    if (!peer) return;
    const std::vector<std::uint8_t> bytes = MessageEncoder::Encode(message);
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A queued packet belongs to ENet; one that was not accepted still belongs to the caller and
    // must be destroyed here.
    if (enet_peer_send(peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
        return;
    }
    bytesSent += bytes.size();
    enet_host_flush(host);
}

void RelayConnection::Close() {
    if (peer) {
        // Sends the notice immediately and raises no event, so it has to come before the host is
        // destroyed.
        enet_peer_disconnect_now(peer, 0);
        peer = nullptr;
    }
    if (host) {
        enet_host_destroy(host);
        host = nullptr;
    }
    // Refused and Idle survive a close, so the outcome of the last attempt stays readable.
    if (state == State::Connecting || state == State::Connected) state = State::Closed;
}

}  // namespace engine
