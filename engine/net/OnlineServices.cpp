/*
 * Runs blocking service calls on one worker thread and hands their outcomes back to the main
 * thread. An awaitable operation wraps its client call in OnWorker, which queues it through Post;
 * Work takes it from the queue and runs it, and the outcome waits in a second list until Run
 * settles it at the end of the frame. One mutex guards both queues and the stop flag, and it is
 * not held while a call is running.
 */
#include "engine/net/OnlineServices.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/net/ServiceError.h"

namespace engine {
namespace {

// How long a program that lost the race to start the services waits for the winner's to answer.
constexpr auto kWinnerWait = std::chrono::seconds(3);

}  // namespace

// The worker starts inside the constructor and may use the mutex and queues at once, so it must
// stay the last member declared. The client reads this->address because the parameter of the same
// name has already been moved from.
OnlineServices::OnlineServices(Engine& engine, NetAddress address, bool startEmbedded)
    : engine(engine),
      address(std::move(address)),
      startEmbedded(startEmbedded),
      client(this->address.host, this->address.port),
      worker([this] { Work(); }) {}

// Calls still queued are dropped and their tasks are never completed. A call already running is
// waited for, so destruction can take as long as that call.
OnlineServices::~OnlineServices() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
        finished.clear();
    }
    wake.notify_all();
    worker.join();
}

OnlineServices* OnlineServices::Find(Engine& engine) { return engine.GetServices().Find<OnlineServices>(); }

OnlineServices& OnlineServices::Of(Engine& engine) {
    if (OnlineServices* found = Find(engine)) return *found;
    return Make(engine, NetAddress{});
}

OnlineServices& OnlineServices::Make(Engine& engine, NetAddress address, bool startEmbedded) {
    return engine.AddService<OnlineServices>({FramePhase::EndOfFrame}, engine, std::move(address),
                                             startEmbedded);
}

void OnlineServices::Run(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    std::vector<std::function<void()>> settle;
    {
        std::lock_guard lock(mutex);
        // Swapping the list out keeps the lock short and lets the completions run without it.
        settle.swap(finished);
    }
    for (auto& s : settle)
        s();
}

template <class T>
Task<T> OnlineServices::OnWorker(std::function<T()> call) {
    Completion<T> done(engine.Completions());
    Post([this, call = std::move(call), done] {
        ++callsMade;
        std::function<void()> settle;
        try {
            if constexpr (std::is_void_v<T>) {
                call();
                settle = [done] { done.Complete(); };
            } else {
                // The call runs here, on the worker, while the capture is initialised, so an
                // exception from it reaches the catch below; the main thread only delivers the
                // stored value.
                settle = [done, value = call()] { done.Complete(value); };
            }
        } catch (...) {
            settle = [done, error = std::current_exception()] { done.Fail(error); };
        }
        std::lock_guard lock(mutex);
        finished.push_back(std::move(settle));
    });
    co_return co_await done;
}

Task<void> OnlineServices::InitializeAsync(InitializationOptions options) {
    return OnWorker<void>([this, options] {
        StartEmbeddedIfSilent();
        client.Initialize(options.profile);
    });
}

Task<void> OnlineServices::SignInAnonymouslyAsync() {
    return OnWorker<void>([this] { client.SignInAnonymously(); });
}

Task<Lobby> OnlineServices::QuickJoinLobbyAsync() {
    return OnWorker<Lobby>([this] { return client.QuickJoinLobby(); });
}

Task<Lobby> OnlineServices::CreateLobbyAsync(std::string name, int maxPlayers, CreateLobbyOptions options) {
    return OnWorker<Lobby>(
        [this, name, maxPlayers, options] { return client.CreateLobby(name, maxPlayers, options); });
}

void OnlineServices::SendHeartbeatPing(std::string lobbyId) {
    // Counted when queued, whereas callsMade goes up once the worker reaches the job.
    ++heartbeatsSent;
    Post([this, lobbyId] {
        ++callsMade;
        try {
            client.SendHeartbeatPing(lobbyId);
        } catch (const ServiceError&) {
            // Not read: the next slot's heartbeat follows.
        }
    });
}

Task<Allocation> OnlineServices::CreateAllocationAsync(int maxConnections) {
    return OnWorker<Allocation>([this, maxConnections] { return client.CreateAllocation(maxConnections); });
}

Task<std::string> OnlineServices::GetJoinCodeAsync(Guid allocationId) {
    return OnWorker<std::string>([this, allocationId] { return client.GetJoinCode(allocationId); });
}

Task<JoinAllocation> OnlineServices::JoinAllocationAsync(std::string joinCode) {
    return OnWorker<JoinAllocation>([this, joinCode] { return client.JoinByCode(joinCode); });
}

void OnlineServices::StartEmbeddedIfSilent() {
    // The probe comes last, so it is skipped when embedding is off or this process already serves.
    if (!startEmbedded || embedded || ServicesClient::Answers(address.host, address.port)) return;
    auto host = std::make_unique<ServiceHost>();
    try {
        host->Start(address.host, address.port);
    } catch (const std::runtime_error& e) {
        // Programs started together all find no service; the one that binds first serves, and the
        // others use it once it answers (it binds before it starts serving).
        const auto until = std::chrono::steady_clock::now() + kWinnerWait;
        // Blocks only the worker, but calls queued behind it wait too. With 20 ms pauses, 3 s
        // allows at most about 150 probes.
        while (std::chrono::steady_clock::now() < until) {
            if (ServicesClient::Answers(address.host, address.port)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw ServiceError(0, std::string("no online services answer at ") + address.ToString() +
                                  " and none can start here: " + e.what());
    }
    // Kept only after a successful start, so Embedded() stays false in a program that uses
    // another's services.
    embedded = std::move(host);
}

void OnlineServices::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void OnlineServices::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            // The condition is tested before sleeping, so a job posted while the worker was busy
            // is not missed.
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace engine
