/*
 * Holds players, lobbies and relay allocations in memory and applies the rules for them. Sign-in
 * yields a token, PlayerOf turns it back into a player id, and the lobby and allocation calls work
 * with that id. One non-recursive mutex guards the containers; CloseStaleLobbies and
 * FindAllocation expect the caller to hold it. Lobbies expire without a timer: the lobby
 * operations drop stale ones before doing their work. Allocations are not removed, which lets join
 * codes refer to them by vector index.
 */
#include "engine/net/ServiceState.h"

#include <algorithm>

#include "engine/net/KeyedProof.h"
#include "engine/net/ServiceError.h"

namespace engine {
namespace {

// Bounds a lobby's name as well as the key and the value of a data entry.
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxDataEntries = 20;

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

}  // namespace

ServiceState::SignIn ServiceState::SignInAnonymously(const std::string& profile) {
    if (profile.empty() || profile.size() > 30) throw ServiceError(400, "a profile is 1 to 30 characters");
    std::lock_guard lock(mutex);
    // Inserts an empty id for a new profile and leaves a known one alone; `added` tells whether an
    // id still has to be drawn.
    auto [it, added] = playerByProfile.try_emplace(profile);
    if (added) it->second = RandomText(28, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    SignIn result{it->second, RandomText(40, "0123456789abcdef")};
    // Tokens from earlier sign-ins stay in the map, so a player can have several valid ones at
    // once.
    playerByToken[result.token] = result.playerId;
    return result;
}

std::string ServiceState::PlayerOf(const std::string& token) {
    std::lock_guard lock(mutex);
    const auto it = playerByToken.find(token);
    if (it == playerByToken.end()) throw ServiceError(401, "not signed in");
    return it->second;
}

Lobby ServiceState::QuickJoin(const std::string& playerId) {
    std::lock_guard lock(mutex);
    CloseStaleLobbies();
    LobbyEntry* oldest = nullptr;
    // The map is sorted by random id, which says nothing about age, so all lobbies are scanned for
    // the lowest `order`.
    for (auto& [id, entry] : lobbies) {
        const Lobby& l = entry.lobby;
        const bool member = Contains(l.players, playerId);
        // A lobby the player is already in is passed over, so a second quick join finds another
        // lobby or ends in 404.
        if (l.isPrivate || member || static_cast<int>(l.players.size()) >= l.maxPlayers) continue;
        if (!oldest || entry.order < oldest->order) oldest = &entry;
    }
    if (!oldest) throw ServiceError(404, "no open lobby");
    oldest->lobby.players.push_back(playerId);
    return VisibleTo(oldest->lobby, playerId);
}

Lobby ServiceState::CreateLobby(const std::string& playerId, const std::string& name, int maxPlayers,
                                bool isPrivate, const std::map<std::string, DataObject>& data) {
    if (name.empty() || name.size() > kMaxText)
        throw ServiceError(400, "a lobby name is 1 to 256 characters");
    if (maxPlayers < 1 || maxPlayers > settings.maxLobbyPlayers)
        throw ServiceError(400, "maximum players out of range");
    if (data.size() > kMaxDataEntries) throw ServiceError(400, "too many data entries");
    // These checks read just the arguments and the unchanging settings, so they can run before the
    // lock is taken.
    for (const auto& [key, entry] : data)
        if (key.empty() || key.size() > kMaxText || entry.value.size() > kMaxText)
            throw ServiceError(400, "data entry out of range");
    std::lock_guard lock(mutex);
    CloseStaleLobbies();
    LobbyEntry entry;
    entry.lobby.id = RandomText(22, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    entry.lobby.hostId = playerId;
    entry.lobby.name = name;
    entry.lobby.maxPlayers = maxPlayers;
    entry.lobby.isPrivate = isPrivate;
    // The creator takes the first place, so a lobby for one player is full from the start.
    entry.lobby.players = {playerId};
    entry.lobby.data = data;
    entry.order = nextLobbyOrder++;
    // Counting from creation gives the host a full timeout to send its first heartbeat.
    entry.lastHeartbeat = Clock::now();
    // Copied before `entry` is moved into the map, as both the key and the returned record are
    // needed afterwards.
    const Lobby created = entry.lobby;
    lobbies.emplace(created.id, std::move(entry));
    return created;
}

void ServiceState::Heartbeat(const std::string& playerId, const std::string& lobbyId) {
    std::lock_guard lock(mutex);
    // Runs before the lookup, so a late heartbeat cannot revive a lobby: with the default 30
    // seconds, one sent after 31 gets 404.
    CloseStaleLobbies();
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end()) throw ServiceError(404, "no such lobby");
    if (it->second.lobby.hostId != playerId) throw ServiceError(403, "only the host keeps a lobby open");
    it->second.lastHeartbeat = Clock::now();
}

std::optional<Lobby> ServiceState::FindLobby(const std::string& lobbyId) {
    std::lock_guard lock(mutex);
    CloseStaleLobbies();
    const auto it = lobbies.find(lobbyId);
    if (it == lobbies.end()) return std::nullopt;
    return it->second.lobby;
}

Allocation ServiceState::CreateAllocation(const std::string& playerId, int maxConnections,
                                          const RelayServer& relay) {
    if (maxConnections < 1 || maxConnections > settings.maxAllocationConnections)
        throw ServiceError(400, "connections out of range");
    AllocationEntry entry;
    entry.id = Guid::NewGuid();
    entry.owner = playerId;
    entry.maxConnections = maxConnections;
    // The host's slot must go in first: JoinByCode and FindSlot both take slot 0 as the host's.
    entry.slots.push_back(NewSlot(playerId));
    const Allocation result{entry.id, relay, entry.id.bytes, entry.slots[0].key,
                            entry.slots[0].connectionData};
    // The entry is local until here, so the random draws happen outside the lock.
    std::lock_guard lock(mutex);
    allocations.push_back(std::move(entry));
    return result;
}

std::string ServiceState::JoinCode(const std::string& playerId, const Guid& allocationId) {
    std::lock_guard lock(mutex);
    AllocationEntry* a = FindAllocation(allocationId.bytes);
    if (!a) throw ServiceError(404, "no such allocation");
    if (a->owner != playerId) throw ServiceError(403, "not the allocation's owner");
    if (a->joinCode.empty()) {
        do {
            // Redraws until no other allocation uses the code. The code is drawn on the first
            // request and kept, so later requests return the same one.
            a->joinCode = RandomText(6, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        } while (allocationByCode.contains(a->joinCode));
        // An index, not a pointer, because a growing vector moves its entries. The third
        // allocation stores 2; erasing or reordering allocations would make the stored indices
        // wrong.
        allocationByCode[a->joinCode] = static_cast<std::size_t>(a - allocations.data());
    }
    return a->joinCode;
}

JoinAllocation ServiceState::JoinByCode(const std::string& playerId, const std::string& joinCode,
                                        const RelayServer& relay) {
    std::lock_guard lock(mutex);
    const auto it = allocationByCode.find(joinCode);
    if (it == allocationByCode.end()) throw ServiceError(404, "no allocation with this join code");
    AllocationEntry& a = allocations[it->second];
    // Starts after the host's slot, so a host using its own code gets a separate slot as a joiner.
    auto slot = std::find_if(a.slots.begin() + 1, a.slots.end(),
                             [&](const Slot& s) { return s.playerId == playerId; });
    if (slot == a.slots.end()) {
        if (static_cast<int>(a.slots.size()) >= a.maxConnections) throw ServiceError(409, "allocation full");
        a.slots.push_back(NewSlot(playerId));
        // push_back may move the slots and invalidate the earlier iterator, so it is taken anew.
        slot = a.slots.end() - 1;
    }
    return JoinAllocation{
        a.id, relay, a.id.bytes, slot->key, slot->connectionData, a.slots[0].connectionData};
}

std::optional<RelaySlot> ServiceState::FindSlot(const wire::Bytes16& allocationId,
                                                const wire::Bytes16& connectionData) {
    std::lock_guard lock(mutex);
    AllocationEntry* a = FindAllocation(allocationId);
    if (!a) return std::nullopt;
    // Position alone decides the host flag: a match at index 0 is the host. The key is copied out,
    // so the result stays usable after the lock is released.
    for (std::size_t i = 0; i < a->slots.size(); ++i)
        if (a->slots[i].connectionData == connectionData)
            return RelaySlot{a->slots[i].key, i == 0, a->maxConnections};
    return std::nullopt;
}

void ServiceState::CloseStaleLobbies() {
    const Clock::time_point now = Clock::now();
    std::erase_if(lobbies,
                  [&](const auto& item) { return now - item.second.lastHeartbeat > settings.lobbyTimeout; });
}

// Filters a copy, so the stored lobby keeps its private entries. Member entries stay in, so the
// player must already belong to the lobby; QuickJoin adds it before calling.
Lobby ServiceState::VisibleTo(const Lobby& lobby, const std::string& playerId) {
    Lobby seen = lobby;
    if (lobby.hostId != playerId)
        std::erase_if(seen.data,
                      [](const auto& item) { return item.second.visibility == DataVisibility::Private; });
    return seen;
}

// The pointer leads into the vector and holds until the next allocation is added, so use it under
// the same lock.
ServiceState::AllocationEntry* ServiceState::FindAllocation(const wire::Bytes16& id) {
    for (AllocationEntry& a : allocations)
        if (a.id.bytes == id) return &a;
    return nullptr;
}

// Touches no shared state, so it works with the mutex held, as in JoinByCode, or not, as in
// CreateAllocation.
ServiceState::Slot ServiceState::NewSlot(const std::string& playerId) {
    Slot s;
    s.playerId = playerId;
    KeyedProof::FillRandom(s.connectionData);
    KeyedProof::FillRandom(s.key);
    return s;
}

}  // namespace engine
