#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/NetAddress.h"
#include "engine/net/ServicesClient.h"
#include "engine/routine/Completion.h"
#include "engine/routine/Task.h"

namespace engine {

class Engine;

// The services started inside this process; they serve until this is destroyed.
class EmbeddedServices {
public:
    virtual ~EmbeddedServices() = default;
};
// Starts the services inside this process on an address, or throws std::runtime_error.
using EmbeddedStart = std::function<std::unique_ptr<EmbeddedServices>(const NetAddress&)>;

struct InitializationOptions {
    // The authentication profile: players signed in under different profiles are different players.
    std::string profile;
};

// The online services as the system calls them: awaitable operations whose calls run on a worker thread
// of this service (one at a time, in the order they were started) and whose answers resume the caller on
// the main thread at the frame's completion point (the worker hands its results over at the end of the
// frame, so it never touches the engine). A process service: it outlives scene loads.
//
// Where the services are: `address` (the program's --services, loopback and a fixed port by default).
// When nothing answers there at initialisation and `startEmbedded` is set, the services are started
// inside this process on that address, so that a second program on the machine finds them.
class OnlineServices : public System {
public:
    OnlineServices(Engine& engine, NetAddress address = {}, bool startEmbedded = true);
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;
    ~OnlineServices() override;

    // EndOfFrame: hands the finished calls' results to the completion queue.
    void Run(FramePhase phase) override;

    static OnlineServices* Find(Engine& engine);
    // The engine's service, made on first use with the default address.
    static OnlineServices& Of(Engine& engine);
    // Makes the engine's service at `address` (before anything used it; later calls return the first).
    static OnlineServices& Make(Engine& engine, NetAddress address, bool startEmbedded = true);
    // How the embedded start starts them: set once for the process by the services library, which
    // programs that may start the services link; without it the embedded start fails with that reason.
    static void SetEmbeddedStart(EmbeddedStart start);

    Task<void> InitializeAsync(InitializationOptions options);
    Task<void> SignInAnonymouslyAsync();
    // The signed-in player's id; empty before the sign-in.
    std::string PlayerId() const { return client.PlayerId(); }

    Task<Lobby> QuickJoinLobbyAsync();
    Task<Lobby> CreateLobbyAsync(std::string name, int maxPlayers, CreateLobbyOptions options);
    // Sent without waiting; its outcome is not read.
    void SendHeartbeatPing(std::string lobbyId);
    std::uint64_t HeartbeatsSent() const { return heartbeatsSent; }

    Task<Allocation> CreateAllocationAsync(int maxConnections);
    Task<std::string> GetJoinCodeAsync(Guid allocationId);
    Task<JoinAllocation> JoinAllocationAsync(std::string joinCode);

    const NetAddress& Address() const { return address; }
    // Calls made to the services so far (every kind), for tests.
    std::uint64_t CallsMade() const { return callsMade; }
    bool Embedded() const { return embedded != nullptr; }

private:
    // Runs `call` on the worker; the task ends with its result on the main thread.
    template <class T>
    Task<T> OnWorker(std::function<T()> call);
    void Post(std::function<void()> job);
    void Work();
    void StartEmbeddedIfSilent();

    Engine& engine;
    NetAddress address;
    bool startEmbedded;
    ServicesClient client;
    std::unique_ptr<EmbeddedServices> embedded;
    std::atomic<std::uint64_t> callsMade{0};
    std::atomic<std::uint64_t> heartbeatsSent{0};

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::function<void()>> finished;
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
