#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/ServiceRecords.h"

namespace engine {

// Every limit of the online services. Times are checked finite, positive and within a day by the program
// that reads them.
struct ServiceSettings {
    // A lobby whose host sends no heartbeat for this long closes.
    std::chrono::milliseconds lobbyTimeout{30000};
    // A session token not used for this long expires; a player whose last token expired is gone, with
    // the lobbies it hosts and the relay allocations it made.
    std::chrono::milliseconds sessionTimeout{3600000};
    // A lobby member or a relay slot that has not reached the relay this long after joining frees its place.
    std::chrono::milliseconds joinTimeout{10000};
    int maxLobbyPlayers = 100;
    int maxAllocationConnections = 100;
    int lobbiesPerPlayer = 4;
    int allocationsPerPlayer = 4;
    int lobbyDataEntries = 20;
    int lobbyEntryBytes = 256;

    // HTTP: a request is read and answered within `requestTimeout` of its first byte (an idle kept-alive
    // connection closes after as long); beyond `maxConnections` open ones a new connection is refused.
    std::chrono::milliseconds requestTimeout{5000};
    int maxConnections = 128;
    std::size_t maxHeaderBytes = 8192;
    std::size_t maxBodyBytes = 65536;

    // Relay: a peer proves its slot within `helloTimeout` of connecting or is dropped; at most
    // `relayPerAddress` connections from one IPv4 address; connection ids are 1 to `relayIds`, reused.
    std::chrono::milliseconds helloTimeout{2000};
    int relayPerAddress = 64;
    std::uint32_t relayIds = 1u << 20;
};

// What the relay needs to admit a peer into a slot of an allocation.
struct RelaySlot {
    wire::Bytes32 key{};
    bool host = false;
    int maxConnections = 0;
};

// How much the services hold, for tests and the health answer.
struct ServiceCounts {
    std::size_t sessions = 0;
    std::size_t players = 0;
    std::size_t lobbies = 0;
    std::size_t allocations = 0;
};

// The online services' records and rules, shared by the HTTP side and the relay. Every operation takes
// the caller's player id from its session token, so no caller acts as someone else, and every rule
// (membership, capacity, who may heartbeat or read a join code) is checked here, not by clients.
// Failures throw ServiceError with the HTTP status to answer. Thread-safe; every lookup is by key, and
// what expires is swept in order of expiry, so no call's cost grows with what is held.
//
// A lobby whose "JOIN_CODE" entry names a relay allocation of its host is tied to it: the lobby's
// members are the allocation's, so a member whose relay slot drops leaves the lobby, the host's drop
// closes the lobby, and a closed lobby frees its allocation.
class ServiceState {
public:
    using Clock = std::chrono::steady_clock;

    explicit ServiceState(ServiceSettings settings = {}) : settings(settings) {}

    const ServiceSettings& Settings() const { return settings; }
    // Called (under the state's lock: it must only queue) when an allocation is freed, so the relay
    // drops its members.
    void OnAllocationFreed(std::function<void(const wire::Bytes16&)> callback);

    struct SignIn {
        std::string playerId;
        std::string token;
    };
    // One player id per profile; every sign-in gets a new session token.
    SignIn SignInAnonymously(const std::string& profile);
    // The player of a session token, whose use keeps it alive; throws 401 for an unknown or expired one.
    std::string PlayerOf(const std::string& token);

    // The oldest open, public, not full lobby, joined; 404 when there is none.
    Lobby QuickJoin(const std::string& playerId);
    Lobby CreateLobby(const std::string& playerId, const std::string& name, int maxPlayers, bool isPrivate,
                      const std::map<std::string, DataObject>& data);
    // Only the host may, and only for an open lobby.
    void Heartbeat(const std::string& playerId, const std::string& lobbyId);
    // A member leaves; the host leaving closes the lobby. 404 when the player is not in it.
    void LeaveLobby(const std::string& playerId, const std::string& lobbyId);
    std::optional<Lobby> FindLobby(const std::string& lobbyId);

    Allocation CreateAllocation(const std::string& playerId, int maxConnections, const RelayServer& relay);
    // Only the allocation's creator may ask for its join code; one code per allocation.
    std::string JoinCode(const std::string& playerId, const Guid& allocationId);
    // A slot in the allocation named by the code; 404 for an unknown code, 409 when it is full. The same
    // player joining again gets its own slot back.
    JoinAllocation JoinByCode(const std::string& playerId, const std::string& joinCode,
                              const RelayServer& relay);

    // The relay's side: the slot a peer claims, its connection taken (false when already taken or
    // gone) and given back when the connection drops.
    std::optional<RelaySlot> FindSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData);
    bool ClaimSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData);
    void ReleaseSlot(const wire::Bytes16& allocationId, const wire::Bytes16& connectionData);

    ServiceCounts Counts();

private:
    struct Player {
        std::string profile;
        int sessions = 0;
        std::vector<std::string> lobbies;              // hosted
        std::vector<wire::Bytes16> allocations;        // made
    };
    struct Session {
        std::string playerId;
        Clock::time_point lastUsed;
        std::list<std::string>::iterator order;
    };
    struct LobbyEntry {
        Lobby lobby;
        std::uint64_t order = 0;
        Clock::time_point lastHeartbeat;
        std::optional<wire::Bytes16> allocation;
    };
    struct Slot {
        std::string playerId;
        wire::Bytes16 connectionData{};
        wire::Bytes32 key{};
        bool connected = false;
        Clock::time_point made;
    };
    struct AllocationEntry {
        Guid id;
        std::string owner;
        int maxConnections = 0;
        std::string joinCode;
        std::string lobbyId;      // the lobby tied to it, if any
        std::vector<Slot> slots;  // slot 0 is the host's
    };
    // A lobby member or a slot that must reach the relay by `at`.
    struct JoinDeadline {
        Clock::time_point at;
        std::string lobbyId;  // empty: a slot of `allocation`
        wire::Bytes16 allocation{};
        std::string playerId;
    };

    void Sweep();
    void RemovePlayer(const std::string& playerId);
    void CloseLobby(std::string lobbyId);  // by value: callers pass keys held by what it erases
    void FreeAllocation(wire::Bytes16 id);
    void RemoveMember(LobbyEntry& entry, const std::string& playerId);
    void Reindex(LobbyEntry& entry, bool wasJoinable);
    bool Joinable(const LobbyEntry& entry) const;
    bool ReachedRelay(const LobbyEntry& entry, const std::string& playerId) const;
    static Lobby VisibleTo(const Lobby& lobby, const std::string& playerId);
    static Slot NewSlot(const std::string& playerId, Clock::time_point now);

    ServiceSettings settings;
    std::function<void(const wire::Bytes16&)> allocationFreed;
    std::mutex mutex;
    std::unordered_map<std::string, std::string> playerByProfile;
    std::unordered_map<std::string, Player> players;
    std::unordered_map<std::string, Session> sessions;
    std::list<std::string> sessionsByUse;  // least recently used first
    std::unordered_map<std::string, LobbyEntry> lobbies;
    std::set<std::pair<Clock::time_point, std::string>> lobbiesByHeartbeat;
    std::set<std::pair<std::uint64_t, std::string>> joinableLobbies;  // by age
    std::uint64_t nextLobbyOrder = 0;
    std::map<wire::Bytes16, AllocationEntry> allocations;
    std::unordered_map<std::string, wire::Bytes16> allocationByCode;
    std::deque<JoinDeadline> joinDeadlines;  // in order of `at`
};

}  // namespace engine
