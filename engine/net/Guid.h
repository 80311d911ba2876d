#pragma once
#include <string>

#include "engine/net/NetMessage.h"

namespace engine {

// A random 128-bit globally unique identifier (version 4).
struct Guid {
    wire::Bytes16 bytes{};

    static Guid NewGuid();
    // 32 lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    std::string ToString() const;
    // Reads the form ToString writes; false (and `out` untouched) for anything else.
    static bool TryParse(const std::string& text, Guid& out);

    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace engine
