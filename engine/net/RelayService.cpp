/*
 * Admits peers to allocations and passes packets between their members, on one thread that owns
 * the ENet host and the maps. A connecting peer gets a random nonce, and its first message must be
 * a hello that Admit can verify; anything else ends in Refuse. Once admitted, its messages must be
 * forwards, which OnReceive relays within the allocation. OnDisconnect undoes the membership and
 * tells the others. Start must finish its setup before the thread runs, and Stop must join it
 * before touching the maps.
 */
#include "engine/net/RelayService.h"

#include <stdexcept>

#include "engine/net/EnetRuntime.h"
#include "engine/net/KeyedProof.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/ServiceState.h"

namespace engine {

namespace {
// Shared by all allocations, and counts peers that have not been admitted yet.
constexpr std::size_t kMaxPeers = 1024;
}

RelayService::~RelayService() { Stop(); }

void RelayService::Start(const std::string& address, std::uint16_t wantedPort) {
    EnsureEnet();
    ENetAddress bind{};
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0)
        throw std::runtime_error("not an IPv4 address: " + address);
    bind.port = wantedPort;
    host = enet_host_create(&bind, kMaxPeers, 1, 0, 0);
    if (!host)
        throw std::runtime_error("the relay cannot listen on " + address + ":" + std::to_string(wantedPort));
    ENetAddress bound{};
    // With a wanted port of 0 the system picks one, so the real number is read back from the
    // socket before Start returns.
    enet_socket_get_address(host->socket, &bound);
    port = bound.port;
    running = true;
    thread = std::thread([this] { Run(); });
}

void RelayService::Stop() {
    // The exchange lets only one call do the teardown; a repeated Stop, or one without a
    // successful Start, returns here.
    if (!running.exchange(false)) return;
    thread.join();
    for (auto& [peer, s] : peers)
        enet_peer_reset(peer);
    peers.clear();
    allocations.clear();
    enet_host_destroy(host);
    host = nullptr;
}

void RelayService::Run() {
    while (running) {
        ENetEvent event;
        // Waits up to 5 ms for traffic, which bounds how long an idle relay takes to see a stop.
        // Testing the flag here as well keeps steady traffic from delaying it.
        while (running && enet_host_service(host, &event, 5) > 0) {
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    OnConnect(event.peer);
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    OnReceive(event.peer, event.packet->data, event.packet->dataLength,
                              (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0);
                    enet_packet_destroy(event.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    OnDisconnect(event.peer);
                    break;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
    }
}

void RelayService::OnConnect(ENetPeer* peer) {
    PeerState& s = peers[peer];
    // ENet reuses peer slots, so the same pointer can return for a different connection and must
    // start with no membership.
    s = PeerState{};
    KeyedProof::FillRandom(s.nonce);
    Send(peer, ChallengeMessage{s.nonce}, true);
}

void RelayService::OnReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size, bool reliable) {
    const auto it = peers.find(peer);
    // A refused peer has lost its entry but may still deliver packets until its disconnect
    // completes; those are ignored.
    if (it == peers.end()) return;
    PeerState& s = it->second;
    std::optional<NetMessage> message = decoder.Decode({data, size});
    if (!message) {
        ++dropped;
        // Refuse erases the entry that s refers to, so s must not be used afterwards. A member
        // that sends an undecodable packet only has it dropped.
        if (!s.member) Refuse(peer, RefusalReason::Protocol);
        return;
    }
    if (!s.member) {
        if (const auto* hello = std::get_if<HelloMessage>(&*message))
            Admit(peer, s, *hello);
        else
            Refuse(peer, RefusalReason::Protocol);
        return;
    }
    const auto* forward = std::get_if<ForwardMessage>(&*message);
    Members& members = allocations[s.allocationId];
    // With members 1, 2 and 3, sender 2 may target 1, 3 or everyone; 2 itself and ids from other
    // allocations are rejected.
    if (!forward || forward->target == s.connectionId ||
        (forward->target != wire::kEveryone && !members.peers.contains(forward->target))) {
        decoder.Reject(DropReason::Unexpected);
        ++dropped;
        return;
    }
    // The datagram as received, marked with its sender, is one packet shared by every recipient.
    ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // The source id comes from the relay's own record, and is written before the packet is queued
    // because the recipients share its bytes.
    MessageEncoder::ForwardToDelivered({packet->data, packet->dataLength}, s.connectionId);
    for (const auto& [id, other] : members.peers)
        if (id != s.connectionId && (forward->target == wire::kEveryone || forward->target == id))
            enet_peer_send(other, 0, packet);
    // Each successful send takes a reference, and ENet frees the packet with the last one. A count
    // of zero means nobody took it, as when a lone member sends to everyone.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RelayService::Admit(ENetPeer* peer, PeerState& s, const HelloMessage& hello) {
    const std::optional<RelaySlot> slot = state.FindSlot(hello.allocationId, hello.connectionData);
    if (!slot) return Refuse(peer, RefusalReason::UnknownAllocation);
    const wire::Bytes32 expected =
        KeyedProof::Compute(slot->key, s.nonce, hello.allocationId, hello.connectionData);
    // Checked before capacity, so that only a holder of the slot's key is told the allocation is
    // full.
    if (!KeyedProof::Matches(expected, hello.proof)) return Refuse(peer, RefusalReason::BadProof);
    Members& members = allocations[hello.allocationId];
    bool slotTaken = false;
    for (const auto& [other, os] : peers)
        slotTaken |=
            os.member && os.allocationId == hello.allocationId && os.connectionData == hello.connectionData;
    if (slotTaken || static_cast<int>(members.peers.size()) >= slot->maxConnections)
        return Refuse(peer, RefusalReason::Full);

    s.member = true;
    s.allocationId = hello.allocationId;
    s.connectionData = hello.connectionData;
    // Ids count up from 1 across all allocations, which leaves 0 free to mean that no host is
    // present.
    s.connectionId = nextConnectionId++;
    s.host = slot->host;
    if (s.host) members.hostConnectionId = s.connectionId;
    // Must precede the join messages, which the receiving side accepts only once connected. If 3
    // joins host 1 and member 2, it gets its welcome, then joins for 1 and 2, while each of them
    // gets a join for 3.
    Send(peer, WelcomeMessage{s.connectionId, members.hostConnectionId}, true);
    for (const auto& [id, other] : members.peers) {
        Send(other, PeerJoinedMessage{s.connectionId, s.host}, true);
        Send(peer, PeerJoinedMessage{id, id == members.hostConnectionId}, true);
    }
    // Added last so that the loop above does not announce the newcomer to itself.
    members.peers[s.connectionId] = peer;
}

void RelayService::Refuse(ENetPeer* peer, RefusalReason reason) {
    ++refused;
    Send(peer, RefusedMessage{reason}, true);
    // Lets the queued refusal go out before the connection ends. Erasing the entry now makes the
    // later disconnect event a no-op.
    enet_peer_disconnect_later(peer, 0);
    peers.erase(peer);
}

void RelayService::OnDisconnect(ENetPeer* peer) {
    const auto it = peers.find(peer);
    if (it == peers.end()) return;
    // A copy, because the entry is erased before its ids are used.
    const PeerState s = it->second;
    peers.erase(it);
    if (!s.member) return;
    Members& members = allocations[s.allocationId];
    members.peers.erase(s.connectionId);
    if (members.hostConnectionId == s.connectionId) members.hostConnectionId = 0;
    for (const auto& [id, other] : members.peers)
        Send(other, PeerLeftMessage{s.connectionId}, true);
    if (members.peers.empty()) allocations.erase(s.allocationId);
}

void RelayService::Send(ENetPeer* peer, const NetMessage& message, bool reliable) {
    const std::vector<std::uint8_t> bytes = MessageEncoder::Encode(message);
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace engine
