/*
 * Keeps players, sessions, lobbies and relay allocations in memory under one mutex, beside indexes
 * ordered by last use, heartbeat, age and deadline, so that expiry and quick join look at the
 * front first. Public methods take the lock and mostly call Sweep before their own work; Sweep and
 * the helpers after it expect the lock to be held. Ownership cascades: a player's last session
 * takes its hosted lobbies and allocations along, and a lobby and the allocation tied to it end
 * together. A relay slot is found with FindSlot, taken with ClaimSlot and given back with
 * ReleaseSlot.
 */
#include "engine/services/ServiceState.h"

#include <algorithm>

#include "engine/net/KeyedProof.h"
#include "engine/net/ServiceError.h"

namespace engine {
namespace {

constexpr std::size_t kMaxText = 256;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Each random byte picks one letter by its remainder: with the 62 letters of kLetters, byte 200
// gives 200 % 62 = 14, the letter O. The alphabet must not be empty.
std::string RandomText(std::size_t length, std::string_view alphabet) {
    std::vector<std::uint8_t> bytes(length);
    KeyedProof::FillRandom(bytes);
    std::string out;
    for (const std::uint8_t b : bytes)
        out += alphabet[b % alphabet.size()];
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// `value` must not refer to an element of `list`, since erasing moves elements while they are
// still being compared with it.
template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    std::erase(list, value);
}

}  // namespace

void ServiceState::OnAllocationFreed(std::function<void(const wire::Bytes16&)> callback) {
    std::lock_guard lock(mutex);
    allocationFreed = std::move(callback);
}

ServiceState::SignIn ServiceState::SignInAnonymously(const std::string& profile) {
    if (profile.empty() || profile.size() > 30) throw ServiceError(400, "a profile is 1 to 30 characters");
    std::lock_guard lock(mutex);
    Sweep();
    // A profile that still has a player gets the same player id again, with one more session. The
    // id changes only after RemovePlayer has dropped the profile.
    auto [it, added] = playerByProfile.try_emplace(profile);
    if (added) {
        it->second = RandomText(28, kLetters);
        players[it->second].profile = profile;
    }
    ++players.at(it->second).sessions;
    SignIn result{it->second, RandomText(40, "0123456789abcdef")};
    // The token goes into the list first, so that the session can keep an iterator to its own
    // place. Sweep looks up the front token without checking the result, so list and map must hold
    // the same tokens.
    sessionsByUse.push_back(result.token);
    sessions[result.token] = Session{result.playerId, Clock::now(), std::prev(sessionsByUse.end())};
    return result;
}

std::string ServiceState::PlayerOf(const std::string& token) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = sessions.find(token);
    if (it == sessions.end()) throw ServiceError(401, "not signed in");
    it->second.lastUsed = Clock::now();
    // Splicing moves the node to the back without invalidating the stored iterator, and keeps the
    // list ordered by last use, on which Sweep relies to stop early. As Sweep ran before the
    // lookup, an expired token is not revived here.
    sessionsByUse.splice(sessionsByUse.end(), sessionsByUse, it->second.order);
    return it->second.playerId;
}

Lobby ServiceState::QuickJoin(const std::string& playerId) {
    std::lock_guard lock(mutex);
    Sweep();
    // The index is ordered by creation number, so the oldest open lobby wins. Its entries have a
    // free place, so adding one player cannot pass maxPlayers.
    for (const auto& [order, id] : joinableLobbies) {
        LobbyEntry& entry = lobbies.at(id);
        if (Contains(entry.lobby.players, playerId)) continue;
        entry.lobby.players.push_back(playerId);
        // With a relay allocation the place is provisional: a player without a connected slot by
        // the deadline is removed by Sweep.
        if (entry.allocation)
            joinDeadlines.push_back({Clock::now() + settings.joinTimeout, id, {}, playerId});
        // The answer is copied before Reindex, which may erase the very index element that `id`
        // and the loop stand on. With 3 of 4 players, this join fills the lobby and takes it out
        // of the index, so the loop must not go on.
        const Lobby joined = VisibleTo(entry.lobby, playerId);
        Reindex(entry, true);
        return joined;
    }
    throw ServiceError(404, "no open lobby");
}

Lobby ServiceState::CreateLobby(const std::string& playerId, const std::string& name, int maxPlayers,
                                bool isPrivate, const std::map<std::string, DataObject>& data) {
    if (name.empty() || name.size() > kMaxText)
        throw ServiceError(400, "a lobby name is 1 to 256 characters");
    if (maxPlayers < 1 || maxPlayers > settings.maxLobbyPlayers)
        throw ServiceError(400, "maximum players out of range");
    if (data.size() > static_cast<std::size_t>(settings.lobbyDataEntries))
        throw ServiceError(400, "a lobby holds at most " + std::to_string(settings.lobbyDataEntries) +
                                    " data entries");
    const std::size_t entryBytes = static_cast<std::size_t>(settings.lobbyEntryBytes);
    for (const auto& [key, entry] : data) {
        if (key.empty() || key.size() > kMaxText) throw ServiceError(400, "a data key is 1 to 256 characters");
        if (entry.value.size() > entryBytes)
            throw ServiceError(400, "a lobby data entry holds at most " + std::to_string(entryBytes) + " bytes");
    }
    std::lock_guard lock(mutex);
    Sweep();
    // The lock was free between the caller's token check and this call, so the player may have
    // expired meanwhile.
    const auto player = players.find(playerId);
    if (player == players.end()) throw ServiceError(401, "not signed in");
    if (player->second.lobbies.size() >= static_cast<std::size_t>(settings.lobbiesPerPlayer))
        throw ServiceError(409, "a player hosts at most " + std::to_string(settings.lobbiesPerPlayer) +
                                    " open lobbies");
    LobbyEntry entry;
    do {
        entry.lobby.id = RandomText(22, kLetters);
    } while (lobbies.contains(entry.lobby.id));
    entry.lobby.hostId = playerId;
    entry.lobby.name = name;
    entry.lobby.maxPlayers = maxPlayers;
    entry.lobby.isPrivate = isPrivate;
    entry.lobby.players = {playerId};
    entry.lobby.data = data;
    entry.order = nextLobbyOrder++;
    entry.lastHeartbeat = Clock::now();
    // Tied to its host's allocation when it publishes that allocation's join code.
    if (const auto code = data.find("JOIN_CODE"); code != data.end())
        if (const auto a = allocationByCode.find(code->second.value); a != allocationByCode.end()) {
            AllocationEntry& allocation = allocations.at(a->second);
            // One allocation serves one lobby, and only its owner can tie it. Both sides store the
            // link, so that closing either can find the other.
            if (allocation.owner == playerId && allocation.lobbyId.empty()) {
                allocation.lobbyId = entry.lobby.id;
                entry.allocation = a->second;
            }
        }
    // Copied while `entry` is whole: it is moved into the map below, and the indexes are filled
    // from this copy's id.
    const Lobby created = entry.lobby;
    player->second.lobbies.push_back(created.id);
    lobbiesByHeartbeat.emplace(entry.lastHeartbeat, created.id);
    LobbyEntry& stored = lobbies.emplace(created.id, std::move(entry)).first->second;
    // A new lobby is in no index yet, hence false. A private one, or one with maxPlayers 1, which
    // its host already fills, stays out.
    Reindex(stored, false);
    return created;
}

void ServiceState::Heartbeat(const std::string& playerId, const std::string& lobbyId) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end()) throw ServiceError(404, "no such lobby");
    if (it->second.lobby.hostId != playerId) throw ServiceError(403, "only the host keeps a lobby open");
    // The time is part of the key, so the old pair must go before lastHeartbeat changes; otherwise
    // it could not be found again and would later expire the lobby.
    lobbiesByHeartbeat.erase({it->second.lastHeartbeat, lobbyId});
    it->second.lastHeartbeat = Clock::now();
    lobbiesByHeartbeat.emplace(it->second.lastHeartbeat, lobbyId);
}

void ServiceState::LeaveLobby(const std::string& playerId, const std::string& lobbyId) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end() || !Contains(it->second.lobby.players, playerId))
        throw ServiceError(404, "not in this lobby");
    // A host that leaves closes the lobby for everyone, together with its tied allocation.
    if (it->second.lobby.hostId == playerId)
        CloseLobby(lobbyId);
    else
        RemoveMember(it->second, playerId);
}

std::optional<Lobby> ServiceState::FindLobby(const std::string& lobbyId) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end()) return std::nullopt;
    // A full copy, private data included; unlike QuickJoin, it does not pass through VisibleTo.
    return it->second.lobby;
}

Allocation ServiceState::CreateAllocation(const std::string& playerId, int maxConnections,
                                          const RelayServer& relay) {
    if (maxConnections < 1 || maxConnections > settings.maxAllocationConnections)
        throw ServiceError(400, "connections out of range");
    std::lock_guard lock(mutex);
    Sweep();
    const auto player = players.find(playerId);
    if (player == players.end()) throw ServiceError(401, "not signed in");
    if (player->second.allocations.size() >= static_cast<std::size_t>(settings.allocationsPerPlayer))
        throw ServiceError(409, "a player holds at most " + std::to_string(settings.allocationsPerPlayer) +
                                    " relay allocations");
    AllocationEntry entry;
    do {
        entry.id = Guid::NewGuid();
    } while (allocations.contains(entry.id.bytes));
    entry.owner = playerId;
    entry.maxConnections = maxConnections;
    // Slot 0 belongs to the owner and marks the host for as long as the allocation lives: joiners
    // are added behind it, and neither ReleaseSlot nor Sweep erases it. It counts towards
    // maxConnections, so 4 leaves room for three joiners.
    entry.slots.push_back(NewSlot(playerId, Clock::now()));
    const Allocation result{entry.id, relay, entry.id.bytes, entry.slots[0].key,
                            entry.slots[0].connectionData};
    player->second.allocations.push_back(entry.id.bytes);
    allocations.emplace(entry.id.bytes, std::move(entry));
    return result;
}

std::string ServiceState::JoinCode(const std::string& playerId, const Guid& allocationId) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = allocations.find(allocationId.bytes);
    if (it == allocations.end()) throw ServiceError(404, "no such allocation");
    AllocationEntry& a = it->second;
    if (a.owner != playerId) throw ServiceError(403, "not the allocation's owner");
    // The code is made on the first request and stays the same afterwards, so asking again does
    // not invalidate one already handed out.
    if (a.joinCode.empty()) {
        do {
            a.joinCode = RandomText(6, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        } while (allocationByCode.contains(a.joinCode));
        allocationByCode[a.joinCode] = a.id.bytes;
    }
    return a.joinCode;
}

JoinAllocation ServiceState::JoinByCode(const std::string& playerId, const std::string& joinCode,
                                        const RelayServer& relay) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = allocationByCode.find(joinCode);
    if (it == allocationByCode.end()) throw ServiceError(404, "no allocation with this join code");
    AllocationEntry& a = allocations.at(it->second);
    const Clock::time_point now = Clock::now();
    // Starts past slot 0, so the host's slot is never handed out through a join code. Slot 0
    // exists in every allocation, which keeps begin() + 1 valid.
    auto slot = std::find_if(a.slots.begin() + 1, a.slots.end(),
                             [&](const Slot& s) { return s.playerId == playerId; });
    if (slot == a.slots.end()) {
        if (static_cast<int>(a.slots.size()) >= a.maxConnections) throw ServiceError(409, "allocation full");
        a.slots.push_back(NewSlot(playerId, now));
        // push_back may move the slots, so the iterator is taken anew.
        slot = a.slots.end() - 1;
        joinDeadlines.push_back({now + settings.joinTimeout, {}, a.id.bytes, playerId});
    } else if (!slot->connected) {
        slot->made = now;
        joinDeadlines.push_back({now + settings.joinTimeout, {}, a.id.bytes, playerId});
    }
    return JoinAllocation{
        a.id, relay, a.id.bytes, slot->key, slot->connectionData, a.slots[0].connectionData};
}

std::optional<RelaySlot> ServiceState::FindSlot(const wire::Bytes16& allocationId,
                                                const wire::Bytes16& connectionData) {
    std::lock_guard lock(mutex);
    Sweep();
    const auto it = allocations.find(allocationId);
    if (it == allocations.end()) return std::nullopt;
    const AllocationEntry& a = it->second;
    for (std::size_t i = 0; i < a.slots.size(); ++i)
        if (a.slots[i].connectionData == connectionData)
            return RelaySlot{a.slots[i].key, i == 0, a.maxConnections};
    return std::nullopt;
}

bool ServiceState::ClaimSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData) {
    std::lock_guard lock(mutex);
    const auto it = allocations.find(allocationId);
    if (it == allocations.end()) return false;
    for (Slot& s : it->second.slots)
        if (s.connectionData == connectionData) {
            // Checked and set under one lock, so two peers proving the same slot at once cannot
            // both get it.
            if (s.connected) return false;
            s.connected = true;
            return true;
        }
    return false;
}

void ServiceState::ReleaseSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData) {
    std::lock_guard lock(mutex);
    const auto it = allocations.find(allocationId);
    if (it == allocations.end()) return;
    AllocationEntry& a = it->second;
    const auto slot = std::find_if(a.slots.begin(), a.slots.end(),
                                   [&](const Slot& s) { return s.connectionData == connectionData; });
    if (slot == a.slots.end()) return;
    const auto lobby = lobbies.find(a.lobbyId);
    if (slot == a.slots.begin()) {
        // The host is gone: nobody may join its session any more.
        slot->connected = false;
        // Closing the lobby also frees this allocation, after which `a` and `slot` no longer
        // exist; hence the return right after.
        if (lobby != lobbies.end()) CloseLobby(a.lobbyId);
        return;
    }
    // Copied before the erase destroys it. The slot's key goes with the slot, so coming back takes
    // a new JoinByCode, and the place in the lobby opens again.
    const std::string player = slot->playerId;
    a.slots.erase(slot);
    if (lobby != lobbies.end() && Contains(lobby->second.lobby.players, player))
        RemoveMember(lobby->second, player);
}

ServiceCounts ServiceState::Counts() {
    std::lock_guard lock(mutex);
    Sweep();
    return {sessions.size(), players.size(), lobbies.size(), allocations.size()};
}

// Each queue has its earliest entry in front, so a loop ends at the first one not yet due, and a
// call with nothing expired stays cheap. Deadlines are in order because each is pushed under the
// lock as the present time plus the same timeout.
void ServiceState::Sweep() {
    const Clock::time_point now = Clock::now();
    while (!sessionsByUse.empty()) {
        const auto it = sessions.find(sessionsByUse.front());
        if (now - it->second.lastUsed <= settings.sessionTimeout) break;
        const std::string player = it->second.playerId;
        sessions.erase(it);
        sessionsByUse.pop_front();
        if (--players.at(player).sessions == 0) RemovePlayer(player);
    }
    // CloseLobby erases the front pair, which is what moves this loop forward.
    while (!lobbiesByHeartbeat.empty() && now - lobbiesByHeartbeat.begin()->first > settings.lobbyTimeout)
        CloseLobby(lobbiesByHeartbeat.begin()->second);
    while (!joinDeadlines.empty() && joinDeadlines.front().at <= now) {
        const JoinDeadline due = std::move(joinDeadlines.front());
        joinDeadlines.pop_front();
        // A deadline with a lobby id comes from QuickJoin, one without from JoinByCode.
        if (!due.lobbyId.empty()) {
            const auto lobby = lobbies.find(due.lobbyId);
            if (lobby != lobbies.end() && lobby->second.lobby.hostId != due.playerId &&
                Contains(lobby->second.lobby.players, due.playerId) && !ReachedRelay(lobby->second, due.playerId))
                RemoveMember(lobby->second, due.playerId);
            continue;
        }
        const auto a = allocations.find(due.allocation);
        if (a == allocations.end()) continue;
        // The age is checked again because a later join may have renewed the slot. With a timeout
        // of 10 s and joins at 0 s and 5 s, the deadline at 10 s finds an age of 5 s and keeps the
        // slot; the one at 15 s removes it unless connected.
        std::erase_if(a->second.slots, [&](const Slot& s) {
            return &s != &a->second.slots.front() && s.playerId == due.playerId && !s.connected &&
                   now - s.made >= settings.joinTimeout;
        });
    }
}

void ServiceState::RemovePlayer(const std::string& playerId) {
    const auto it = players.find(playerId);
    if (it == players.end()) return;
    // A copy, as CloseLobby and FreeAllocation erase from the player's own lists while these loops
    // run. An allocation already freed along with its lobby is simply not found the second time.
    const Player player = it->second;
    for (const std::string& lobby : player.lobbies)
        CloseLobby(lobby);
    for (const wire::Bytes16& allocation : player.allocations)
        FreeAllocation(allocation);
    playerByProfile.erase(player.profile);
    players.erase(playerId);
}

// Takes the id by value because callers pass references into entries erased here, such as the
// front of lobbiesByHeartbeat or an allocation's lobbyId.
void ServiceState::CloseLobby(std::string lobbyId) {
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end()) return;
    const std::optional<wire::Bytes16> allocation = it->second.allocation;
    lobbiesByHeartbeat.erase({it->second.lastHeartbeat, lobbyId});
    joinableLobbies.erase({it->second.order, lobbyId});
    if (const auto host = players.find(it->second.lobby.hostId); host != players.end())
        EraseValue(host->second.lobbies, lobbyId);
    // Erased before FreeAllocation, which looks for the tied lobby in turn; finding none ends the
    // mutual calls. The index pairs above had to go first, as their keys are read from this entry.
    lobbies.erase(it);
    if (allocation) FreeAllocation(*allocation);
}

void ServiceState::FreeAllocation(wire::Bytes16 id) {
    const auto it = allocations.find(id);
    if (it == allocations.end()) return;
    const std::string lobbyId = it->second.lobbyId;
    allocationByCode.erase(it->second.joinCode);
    if (const auto owner = players.find(it->second.owner); owner != players.end())
        EraseValue(owner->second.allocations, id);
    allocations.erase(it);
    // Called with the lock held, once the allocation can no longer be found.
    if (allocationFreed) allocationFreed(id);
    if (const auto lobby = lobbies.find(lobbyId); lobby != lobbies.end()) {
        // Cleared so that CloseLobby does not come back to an allocation that is already gone.
        lobby->second.allocation.reset();
        CloseLobby(lobbyId);
    }
}

void ServiceState::RemoveMember(LobbyEntry& entry, const std::string& playerId) {
    // Must be asked before the player is erased, since Reindex compares the state before with the
    // state after.
    const bool wasJoinable = Joinable(entry);
    EraseValue(entry.lobby.players, playerId);
    Reindex(entry, wasJoinable);
}

bool ServiceState::Joinable(const LobbyEntry& entry) const {
    return !entry.lobby.isPrivate && static_cast<int>(entry.lobby.players.size()) < entry.lobby.maxPlayers;
}

// Touches the index only when joinability changed. A public lobby of 4 going from 4 players to 3
// enters again under its old creation number, ahead of younger ones.
void ServiceState::Reindex(LobbyEntry& entry, bool wasJoinable) {
    const bool joinable = Joinable(entry);
    if (joinable == wasJoinable) return;
    if (joinable)
        joinableLobbies.emplace(entry.order, entry.lobby.id);
    else
        joinableLobbies.erase({entry.order, entry.lobby.id});
}

bool ServiceState::ReachedRelay(const LobbyEntry& entry, const std::string& playerId) const {
    // Without an allocation there is no relay to reach, so the player counts as arrived and keeps
    // its place.
    if (!entry.allocation) return true;
    const auto a = allocations.find(*entry.allocation);
    if (a == allocations.end()) return false;
    return std::any_of(a->second.slots.begin(), a->second.slots.end(),
                       [&](const Slot& s) { return s.playerId == playerId && s.connected; });
}

Lobby ServiceState::VisibleTo(const Lobby& lobby, const std::string& playerId) {
    Lobby seen = lobby;
    if (lobby.hostId != playerId)
        std::erase_if(seen.data,
                      [](const auto& item) { return item.second.visibility == DataVisibility::Private; });
    return seen;
}

ServiceState::Slot ServiceState::NewSlot(const std::string& playerId, Clock::time_point now) {
    Slot s;
    s.playerId = playerId;
    s.made = now;
    // The connection data is what FindSlot and ClaimSlot look a slot up by; the key is what its
    // holder proves to have.
    KeyedProof::FillRandom(s.connectionData);
    KeyedProof::FillRandom(s.key);
    return s;
}

}  // namespace engine
