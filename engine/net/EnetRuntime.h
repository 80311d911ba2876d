#pragma once
#include <enet/enet.h>

#include <mutex>
#include <stdexcept>

namespace engine {

// ENet's process-wide set-up, done once before the first host is made.
inline void EnsureEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) throw std::runtime_error("the UDP transport could not start");
    });
}

}  // namespace engine
