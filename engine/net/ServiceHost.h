#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/RelayService.h"
#include "engine/net/ServiceState.h"

namespace httplib {
class Server;
}

namespace engine {

// The online services, ours: sign-in and lobbies over HTTP with JSON, and the relay over UDP, on one
// address. Serves from its own threads between Start and Stop (or destruction); used by the separate
// services program and, embedded, by the program when no service answers.
class ServiceHost {
public:
    explicit ServiceHost(ServiceSettings settings = {});
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;
    ~ServiceHost();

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

    ServiceState state;
    RelayService relay;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::string address;
    std::uint16_t httpPort = 0;
};

}  // namespace engine
