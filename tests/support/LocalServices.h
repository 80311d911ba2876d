/*
 * Runs the service host inside the test process and gives tests signed-in clients for it, together
 * with the relay connection data made from an allocation. The host is started on construction, so
 * its port is known before a client is made. The polling helper drives work that finishes on other
 * threads, under a wall-clock limit.
 */
#pragma once
// The real online services on a free loopback port, for one test.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/RelayConnection.h"
#include "engine/services/ServiceHost.h"
#include "engine/net/ServicesClient.h"

namespace testing_support {

class LocalServices {
public:
    explicit LocalServices(engine::ServiceSettings settings = {}) : host(settings) {
        // Port 0 lets the system pick a free port, so Port() has to be asked for the real one.
        host.Start("127.0.0.1", 0);
    }

    std::uint16_t Port() const { return host.Port(); }
    engine::ServiceHost& Host() { return host; }

    // A client signed in under `profile`.
    std::unique_ptr<engine::ServicesClient> SignedIn(const std::string& profile) {
        // The caller owns the client, which connects to this host's port.
        auto client = std::make_unique<engine::ServicesClient>("127.0.0.1", Port());
        client->Initialize(profile);
        client->SignInAnonymously();
        return client;
    }

private:
    engine::ServiceHost host;
};

inline engine::RelayServerData HostData(const engine::Allocation& a) {
    // The empty braces leave out the host connection data, which only the joining side passes.
    return {a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, {}, false};
}
inline engine::RelayServerData ClientData(const engine::JoinAllocation& a) {
    return {a.relayServer.ipV4,
            a.relayServer.port,
            a.allocationIdBytes,
            a.key,
            a.connectionData,
            a.hostConnectionData,
            false};
}

// Polls until `done` holds or two seconds pass; true when it held.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the first poll, so one that already holds returns true
    // without polling.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
