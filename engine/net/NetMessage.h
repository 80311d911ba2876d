#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Every message that crosses the network, between a peer and the relay and, inside relayed payloads,
// between peers. Wire form: version (u8), type (u8), body length (u16, little-endian), body. Integers
// are little-endian, floats IEEE-754 single, strings a u8 length then that many bytes.
namespace wire {
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kMaxMessage = 1200;
inline constexpr std::size_t kMaxPayload = 1024;
inline constexpr std::size_t kMaxName = 48;
inline constexpr std::size_t kMaxParameters = 16;
inline constexpr std::uint8_t kMaxPart = 15;
// Connection ids are given by the relay from 1 up; 0 means "every other member" as a target.
inline constexpr std::uint32_t kEveryone = 0;
inline constexpr std::uint32_t kMaxConnectionId = 1u << 20;

using Bytes16 = std::array<std::uint8_t, 16>;
using Bytes32 = std::array<std::uint8_t, 32>;
}  // namespace wire

enum class MessageType : std::uint8_t {
    // Relay control.
    Challenge = 1,
    Hello = 2,
    Welcome = 3,
    Refused = 4,
    PeerJoined = 5,
    PeerLeft = 6,
    Forward = 7,
    Delivered = 8,
    // Between peers, inside Forward and Delivered payloads.
    Spawn = 16,
    Despawn = 17,
    ObjectState = 18,
};

enum class RefusalReason : std::uint8_t { UnknownAllocation = 1, BadProof = 2, Full = 3, Protocol = 4 };

// Relay to a connecting peer: the nonce its proof must cover.
struct ChallengeMessage {
    wire::Bytes16 nonce{};
};
// Peer to relay: which allocation slot it claims, and the keyed proof over the nonce.
struct HelloMessage {
    wire::Bytes16 allocationId{};
    wire::Bytes16 connectionData{};
    wire::Bytes32 proof{};
};
struct WelcomeMessage {
    std::uint32_t connectionId = 0;
    std::uint32_t hostConnectionId = 0;  // 0 while the host is not connected
};
struct RefusedMessage {
    RefusalReason reason = RefusalReason::Protocol;
};
struct PeerJoinedMessage {
    std::uint32_t connectionId = 0;
    bool host = false;
};
struct PeerLeftMessage {
    std::uint32_t connectionId = 0;
};
struct ForwardMessage {
    std::uint32_t target = wire::kEveryone;
    std::vector<std::uint8_t> payload;
};
struct DeliveredMessage {
    std::uint32_t source = 0;
    std::vector<std::uint8_t> payload;
};
struct SpawnMessage {
    std::uint32_t objectId = 0;
    std::uint32_t owner = 0;
    std::string prefab;
};
struct DespawnMessage {
    std::uint32_t objectId = 0;
};
// A world pose as it crosses the network: the position in steps of PoseQuantiser::kPositionStep, the
// rotation packed in 64 bits: which component was left out (bits 0-1) and its sign (bit 2), then the
// other three in 20 bits each, bit 63 clear. PoseQuantiser makes and restores it; the decoder holds it to
// PoseQuantiser::InRange.
struct QuantisedPose {
    std::array<std::int32_t, 3> position{};
    std::uint64_t rotation = 0;
    friend bool operator==(const QuantisedPose&, const QuantisedPose&) = default;
};
struct PartPose {
    std::uint8_t part = 0;  // index among the object's networked transforms
    QuantisedPose pose;
};
struct ParameterValue {
    std::uint8_t index = 0;  // index in the networked animator's parameter list
    float value = 0.0f;
};
struct AnimatorValues {
    std::uint8_t part = 0;  // index among the object's networked animators
    std::vector<ParameterValue> values;  // by increasing index
};
// One networked object's state from one peer in one frame: the parts and animator values that changed
// (or all of them, now and then), by increasing part index. Wire body: object id (u32), sequence (u32),
// a mask of the parts present (u16) and their poses (12 + 8 bytes each), a mask of the animators present
// (u16) and for each a mask of its parameters (u16) and their values (f32).
struct ObjectStateMessage {
    std::uint32_t objectId = 0;
    std::uint32_t sequence = 0;
    std::vector<PartPose> poses;
    std::vector<AnimatorValues> animators;
};

using NetMessage = std::variant<ChallengeMessage, HelloMessage, WelcomeMessage, RefusedMessage,
                                PeerJoinedMessage, PeerLeftMessage, ForwardMessage, DeliveredMessage,
                                SpawnMessage, DespawnMessage, ObjectStateMessage>;

}  // namespace engine
