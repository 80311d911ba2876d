#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/OnlineServices.h"
#include "engine/services/RelayService.h"
#include "engine/services/ServiceState.h"

namespace engine {

class BoundedHttpServer;

// The online services, ours: sign-in and lobbies over HTTP with JSON, and the relay over UDP, on one
// address. Serves from its own threads between Start and Stop (or destruction); used by the separate
// services program and, embedded, by the program when no service answers. Every refusal (a failed call,
// a connection or request past a limit, a relay peer refused or dropped) is told to `refused` with its
// reason, a fixed text without anything the caller sent; it is called from the serving threads.
class ServiceHost : public EmbeddedServices {
public:
    explicit ServiceHost(ServiceSettings settings = {}, std::function<void(const std::string&)> refused = {});
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;
    ~ServiceHost() override;

    // `address` is dotted IPv4; port 0 takes a free one. The relay listens on the same port number over
    // UDP when it is free, else on any. Throws std::runtime_error when it cannot listen, also when
    // another service already listens there: the port is never shared.
    void Start(const std::string& address, std::uint16_t port);
    void Stop();

    const std::string& Address() const { return address; }
    std::uint16_t Port() const { return httpPort; }
    std::uint16_t RelayPort() const { return relay.Port(); }
    ServiceState& State() { return state; }
    const RelayService& Relay() const { return relay; }

private:
    void Route();

    std::function<void(const std::string&)> refused;
    ServiceState state;
    RelayService relay;
    std::unique_ptr<BoundedHttpServer> server;
    std::string address;
    std::uint16_t httpPort = 0;
};

}  // namespace engine
