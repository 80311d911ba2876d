/*
 * Runs an ENet host on its own thread and passes datagrams between the members of an allocation. A
 * connecting peer gets a random nonce, must answer with a hello whose proof fits it, and then
 * learns its connection id and the other members; after that it may forward to one member or to
 * the rest. `peers`, `allocations`, `perAddress` and `idsInUse` describe the same connections and
 * have to change together. They carry no lock: the relay thread works on them, and Stop clears
 * them after joining it. DropAllocation just queues an id in `freed`, under a mutex, for that
 * thread's next sweep.
 */
#include "engine/services/RelayService.h"

#include <stdexcept>

#include "engine/net/EnetRuntime.h"
#include "engine/net/KeyedProof.h"
#include "engine/net/MessageEncoder.h"
#include "engine/services/ServiceState.h"

namespace engine {

namespace {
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
    // With a wanted port of 0 the system picks one, so the port is read back from the socket.
    ENetAddress bound{};
    enet_socket_get_address(host->socket, &bound);
    port = bound.port;
    running = true;
    thread = std::thread([this] { Run(); });
}

void RelayService::Stop() {
    if (!running.exchange(false)) return;
    thread.join();
    for (auto& [peer, s] : peers)
        enet_peer_reset(peer);
    peers.clear();
    allocations.clear();
    perAddress.clear();
    idsInUse.clear();
    enet_host_destroy(host);
    host = nullptr;
}

void RelayService::DropAllocation(const wire::Bytes16& allocationId) {
    std::lock_guard lock(freedMutex);
    freed.push_back(allocationId);
}

void RelayService::Run() {
    while (running) {
        DropLateAndFreed();
        peerCount = peers.size();
        ENetEvent event;
        // Waits up to 5 ms for an event, so a quiet relay still gets back to the sweep and sees
        // `running` turn false.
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
    const std::uint32_t address = peer->address.host;
    if (perAddress[address] >= state.Settings().relayPerAddress) {
        Note("relay: too many connections from one address");
        // The peer was neither counted nor entered in `peers`, so nothing has to be undone.
        enet_peer_disconnect_now(peer, 0);
        return;
    }
    ++perAddress[address];
    PeerState& s = peers[peer];
    s = PeerState{};
    s.connected = Clock::now();
    s.address = address;
    KeyedProof::FillRandom(s.nonce);
    // A peer that stopped answering is noticed within seconds, so a crashed host's lobby closes soon.
    enet_peer_timeout(peer, 0, 2000, 5000);
    Send(peer, ChallengeMessage{s.nonce}, true);
}

void RelayService::DropLateAndFreed() {
    const Clock::time_point now = Clock::now();
    if (now - lastSweep < std::chrono::milliseconds(20)) return;
    lastSweep = now;
    std::vector<wire::Bytes16> gone;
    {
        std::lock_guard lock(freedMutex);
        gone.swap(freed);
    }
    for (const wire::Bytes16& id : gone) {
        const auto it = allocations.find(id);
        if (it == allocations.end()) continue;
        for (const auto& [connectionId, peer] : it->second.peers) {
            // The peers leave the maps before they disconnect, so Forget finds nothing when their
            // disconnect events come: no PeerLeftMessage goes out and no slot is released for an
            // allocation already freed.
            if (const auto p = peers.find(peer); p != peers.end()) {
                if (--perAddress[p->second.address] <= 0) perAddress.erase(p->second.address);
                peers.erase(p);
            }
            idsInUse.erase(connectionId);
            enet_peer_disconnect_later(peer, 0);
        }
        allocations.erase(it);
    }
    // Collected first, because Forget erases from `peers` and would break a loop over it. Forget
    // is called by hand since enet_peer_disconnect_now raises no disconnect event.
    std::vector<ENetPeer*> late;
    for (const auto& [peer, s] : peers)
        if (!s.member && now - s.connected > state.Settings().helloTimeout) late.push_back(peer);
    for (ENetPeer* peer : late) {
        Note("relay: no proof in time");
        Forget(peer);
        enet_peer_disconnect_now(peer, 0);
    }
}

std::uint32_t RelayService::NextConnectionId() {
    // Round the id space from where the last one was given, so a freed id is the last to come back.
    const std::uint32_t count = std::min(state.Settings().relayIds, wire::kMaxConnectionId);
    // With a count of 4, ids 1 and 2 in use and 4 next in turn, this call gives 4 and wraps to 1;
    // the following call passes over 1 and 2 and gives 3. A result of 0 means that no id is free,
    // which Admit answers with Full.
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::uint32_t id = nextConnectionId;
        nextConnectionId = nextConnectionId >= count ? 1 : nextConnectionId + 1;
        if (!idsInUse.contains(id)) return id;
    }
    return 0;
}

void RelayService::Note(const char* reason) {
    if (refused) refused(reason);
}

void RelayService::OnReceive(ENetPeer* peer, const std::uint8_t* data, std::size_t size, bool reliable) {
    const auto it = peers.find(peer);
    // A peer already refused or dropped can still deliver packets until its disconnect completes;
    // they are ignored.
    if (it == peers.end()) return;
    PeerState& s = it->second;
    std::optional<NetMessage> message = decoder.Decode({data, size});
    if (!message) {
        ++dropped;
        // Refuse erases the entry `s` refers to, so `s` must not be used after it.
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
    // A member may send nothing but forwards, and not to itself or to an id outside its
    // allocation. A bad message costs a member just that message, but costs a peer not yet
    // admitted its connection.
    if (!forward || forward->target == s.connectionId ||
        (forward->target != wire::kEveryone && !members.peers.contains(forward->target))) {
        decoder.Reject(DropReason::Unexpected);
        ++dropped;
        return;
    }
    // The datagram as received, marked with its sender, is one packet shared by every recipient.
    ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    MessageEncoder::ForwardToDelivered({packet->data, packet->dataLength}, s.connectionId);
    for (const auto& [id, other] : members.peers)
        if (id != s.connectionId && (forward->target == wire::kEveryone || forward->target == id))
            enet_peer_send(other, 0, packet);
    // Each successful send adds a reference, which ENet gives up later. With none, as when the
    // sender is alone, nobody took the packet and it has to be freed here.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// The checks come before the claim, so a refusal leaves no claimed slot, used id or empty
// allocation behind. `member` is set after the claim because Forget releases a slot for members
// only.
void RelayService::Admit(ENetPeer* peer, PeerState& s, const HelloMessage& hello) {
    const std::optional<RelaySlot> slot = state.FindSlot(hello.allocationId, hello.connectionData);
    if (!slot) return Refuse(peer, RefusalReason::UnknownAllocation);
    // The proof covers this connection's nonce, so one made for another nonce does not match.
    const wire::Bytes32 expected =
        KeyedProof::Compute(slot->key, s.nonce, hello.allocationId, hello.connectionData);
    if (!KeyedProof::Matches(expected, hello.proof)) return Refuse(peer, RefusalReason::BadProof);
    const auto known = allocations.find(hello.allocationId);
    const std::size_t connected = known == allocations.end() ? 0 : known->second.peers.size();
    if (static_cast<int>(connected) >= slot->maxConnections) return Refuse(peer, RefusalReason::Full);
    const std::uint32_t connectionId = NextConnectionId();
    if (connectionId == 0) return Refuse(peer, RefusalReason::Full);
    if (!state.ClaimSlot(hello.allocationId, hello.connectionData)) return Refuse(peer, RefusalReason::Full);
    Members& members = allocations[hello.allocationId];

    s.member = true;
    s.allocationId = hello.allocationId;
    s.connectionData = hello.connectionData;
    s.connectionId = connectionId;
    idsInUse.insert(connectionId);
    s.host = slot->host;
    // Set before the welcome is sent, so that a host's own welcome already names it.
    if (s.host) members.hostConnectionId = s.connectionId;
    Send(peer, WelcomeMessage{s.connectionId, members.hostConnectionId}, true);
    // The newcomer enters the map after this loop, so it is not told about itself; it learns of
    // those already there, and they of it.
    for (const auto& [id, other] : members.peers) {
        Send(other, PeerJoinedMessage{s.connectionId, s.host}, true);
        Send(peer, PeerJoinedMessage{id, id == members.hostConnectionId}, true);
    }
    members.peers[s.connectionId] = peer;
}

void RelayService::Refuse(ENetPeer* peer, RefusalReason reason) {
    ++refusals;
    // Indexed by the value of RefusalReason, so the order here must follow the enum. A value past
    // the end falls back to the first text.
    static constexpr const char* kReasons[] = {"relay: refused", "relay: unknown allocation", "relay: bad proof",
                                               "relay: full", "relay: protocol"};
    Note(kReasons[static_cast<std::size_t>(reason) < std::size(kReasons) ? static_cast<std::size_t>(reason) : 0]);
    Send(peer, RefusedMessage{reason}, true);
    // The refusal is still queued here, and enet_peer_disconnect_later lets it go out before the
    // connection closes. Forget comes last, as it destroys the PeerState the caller may hold.
    enet_peer_disconnect_later(peer, 0);
    Forget(peer);
}

void RelayService::OnDisconnect(ENetPeer* peer) { Forget(peer); }

void RelayService::Forget(ENetPeer* peer) {
    const auto it = peers.find(peer);
    if (it == peers.end()) return;
    // A copy, since the entry is erased next while its fields are needed to the end.
    const PeerState s = it->second;
    peers.erase(it);
    if (--perAddress[s.address] <= 0) perAddress.erase(s.address);
    if (!s.member) return;
    idsInUse.erase(s.connectionId);
    Members& members = allocations[s.allocationId];
    members.peers.erase(s.connectionId);
    if (members.hostConnectionId == s.connectionId) members.hostConnectionId = 0;
    for (const auto& [id, other] : members.peers)
        Send(other, PeerLeftMessage{s.connectionId}, true);
    if (members.peers.empty()) allocations.erase(s.allocationId);
    // Last: a host's drop closes its lobby, whose allocation's members are then dropped from here.
    state.ReleaseSlot(s.allocationId, s.connectionData);
}

void RelayService::Send(ENetPeer* peer, const NetMessage& message, bool reliable) {
    const std::vector<std::uint8_t> bytes = MessageEncoder::Encode(message);
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // A packet that ENet accepts is ENet's to free; one it turns away still belongs to this
    // method.
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace engine
