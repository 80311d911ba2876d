#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "HOST:PORT" as the command line gives it: a host name or dotted IPv4 address, and a port 0 to 65535.
struct NetAddress {
    // Where the program looks for the online services, and where they listen, unless told otherwise.
    static constexpr std::string_view kDefaultHost = "127.0.0.1";
    static constexpr std::uint16_t kDefaultPort = 7780;

    std::string host{kDefaultHost};
    std::uint16_t port = kDefaultPort;

    static std::optional<NetAddress> Parse(std::string_view text);
    std::string ToString() const { return host + ":" + std::to_string(port); }
};

}  // namespace engine
