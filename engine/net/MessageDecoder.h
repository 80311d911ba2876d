#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/net/NetMessage.h"

namespace engine {

enum class DropReason : std::uint8_t {
    Truncated,  // shorter than its header or than its own fields
    Oversized,  // over the message or payload limit, or bytes after the last field
    BadVersion,
    UnknownType,
    BadLength,    // header length differs from the bytes received
    OutOfBounds,  // an id, part, count, name or value outside its range
    Unexpected,   // well formed, but not a message this receiver takes here (set by the caller)
    OutOfOrder,   // older than state already applied (set by the caller)
    NotOwner,     // a write to an object the sender does not own (set by the caller)
    Count
};

std::string_view DropReasonName(DropReason reason);

// The one checked way in for bytes from the network: everything received is decoded here, and a
// message is either returned whole and within every bound, or dropped and counted. Stateless apart
// from its counters; receivers that check more (order, ownership) count their drops here too.
class MessageDecoder {
public:
    std::optional<NetMessage> Decode(std::span<const std::uint8_t> bytes);

    void Reject(DropReason reason) { ++dropped[static_cast<std::size_t>(reason)]; }

    std::uint64_t Accepted() const { return accepted; }
    std::uint64_t Dropped(DropReason reason) const { return dropped[static_cast<std::size_t>(reason)]; }
    std::uint64_t DroppedTotal() const;
    // Why the last call to Decode returned nothing.
    DropReason LastReason() const { return lastReason; }

private:
    std::optional<NetMessage> Drop(DropReason reason);

    std::uint64_t accepted = 0;
    std::array<std::uint64_t, static_cast<std::size_t>(DropReason::Count)> dropped{};
    DropReason lastReason = DropReason::Truncated;
};

}  // namespace engine
