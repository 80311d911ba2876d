/*
 * Turns received bytes into a typed message, or drops them with one counted reason. Decode checks
 * the four-byte header, then hands the body to a Reader, from which ReadBody takes the fields of
 * the given type in wire order. Reads do not report errors one by one: the first failure sticks in
 * the Reader, later reads give zeros or empty values, and Decode asks for the outcome once at the
 * end. A partly filled message can therefore exist inside ReadBody, but it does not leave Decode.
 */
#include "engine/net/MessageDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "engine/net/PoseQuantiser.h"

namespace engine {
namespace {

// Reads fields in order; the first read past the end, or out of its bounds, fails the whole message.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> body) : body(body) {}

    bool Ok() const { return !failed; }
    DropReason Failure() const { return failure; }
    bool AtEnd() const { return position == body.size(); }

    std::uint8_t U8() {
        if (!Need(1)) return 0;
        return body[position++];
    }
    std::uint16_t U16() {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the operands of | are evaluated. Bytes 34 12 (hex) give 0x1234.
        const std::uint16_t lo = U8();
        return static_cast<std::uint16_t>(lo | (U8() << 8));
    }
    std::uint32_t U32() {
        if (!Need(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(body[position++]) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        const std::uint64_t lo = U32();
        return lo | (static_cast<std::uint64_t>(U32()) << 32);
    }
    float F32() {
        const float v = std::bit_cast<float>(U32());
        // One NaN or infinity fails the whole message, so a message that is returned holds finite
        // floats.
        Check(std::isfinite(v));
        return v;
    }
    template <std::size_t N>
    std::array<std::uint8_t, N> Fixed() {
        std::array<std::uint8_t, N> v{};
        if (!Need(N)) return v;
        std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(position), N, v.begin());
        position += N;
        return v;
    }
    std::string Name() {
        const std::size_t size = U8();
        // The limit is tested before the bytes left, so a length of 60 is OutOfBounds even when
        // the body is also too short for it.
        Check(size <= wire::kMaxName);
        if (!Ok() || !Need(size)) return {};
        std::string v(reinterpret_cast<const char*>(body.data() + position), size);
        position += size;
        // Printable ASCII passes, 0x20 to 0x7e. Where char is signed, bytes from 0x80 up are
        // negative and fail the first test; where it is unsigned, they fail the second.
        for (const char c : v)
            Check(c >= 0x20 && c < 0x7f);
        return v;
    }
    std::vector<std::uint8_t> Payload() {
        const std::size_t size = U16();
        if (Ok() && size > wire::kMaxPayload) Fail(DropReason::Oversized);
        if (!Ok() || !Need(size)) return {};
        std::vector<std::uint8_t> v(body.begin() + static_cast<std::ptrdiff_t>(position),
                                    body.begin() + static_cast<std::ptrdiff_t>(position + size));
        position += size;
        return v;
    }
    // Connection and object ids: a relay-given connection id (1 up), or 0 where "everyone" is allowed.
    std::uint32_t Connection(bool zeroAllowed) {
        const std::uint32_t v = U32();
        Check((zeroAllowed || v != 0) && v <= wire::kMaxConnectionId);
        return v;
    }
    std::uint32_t ObjectId() {
        const std::uint32_t v = U32();
        Check(v != 0);
        return v;
    }

    void Check(bool inBounds) {
        if (!inBounds) Fail(DropReason::OutOfBounds);
    }
    void Fail(DropReason reason) {
        // The first reason stays, since later failures tend to follow from it: a truncated object
        // id reads as 0, and its own check would otherwise turn Truncated into OutOfBounds.
        if (failed) return;
        failed = true;
        failure = reason;
    }

private:
    bool Need(std::size_t n) {
        if (!Ok()) return false;
        // position is at most body.size(), so this subtraction cannot wrap below zero.
        if (body.size() - position < n) {
            Fail(DropReason::Truncated);
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> body;
    std::size_t position = 0;
    // A flag beside a plain value rather than an optional: optimised builds misread the optional's
    // engaged flag as possibly uninitialised.
    bool failed = false;
    DropReason failure{};
};

// Gives back a message even after a failed read, so the caller must ask the Reader before using
// it. The switch has no default: a type byte that matches no case drops out of it and fails as
// UnknownType.
std::optional<NetMessage> ReadBody(MessageType type, Reader& r) {
    switch (type) {
        case MessageType::Challenge:
            return ChallengeMessage{r.Fixed<16>()};
        case MessageType::Hello: {
            HelloMessage m;
            m.allocationId = r.Fixed<16>();
            m.connectionData = r.Fixed<16>();
            m.proof = r.Fixed<32>();
            return m;
        }
        case MessageType::Welcome: {
            WelcomeMessage m;
            m.connectionId = r.Connection(false);
            m.hostConnectionId = r.Connection(true);
            return m;
        }
        case MessageType::Refused: {
            const std::uint8_t reason = r.U8();
            r.Check(reason >= static_cast<std::uint8_t>(RefusalReason::UnknownAllocation) &&
                    reason <= static_cast<std::uint8_t>(RefusalReason::Protocol));
            return RefusedMessage{static_cast<RefusalReason>(reason)};
        }
        case MessageType::PeerJoined: {
            PeerJoinedMessage m;
            m.connectionId = r.Connection(false);
            const std::uint8_t host = r.U8();
            r.Check(host <= 1);
            m.host = host == 1;
            return m;
        }
        case MessageType::PeerLeft:
            return PeerLeftMessage{r.Connection(false)};
        case MessageType::Forward: {
            ForwardMessage m;
            m.target = r.Connection(true);
            m.payload = r.Payload();
            return m;
        }
        case MessageType::Delivered: {
            DeliveredMessage m;
            m.source = r.Connection(false);
            m.payload = r.Payload();
            return m;
        }
        case MessageType::Spawn: {
            SpawnMessage m;
            m.objectId = r.ObjectId();
            m.owner = r.Connection(false);
            m.prefab = r.Name();
            r.Check(!m.prefab.empty());
            return m;
        }
        case MessageType::Despawn:
            return DespawnMessage{r.ObjectId()};
        case MessageType::ObjectState: {
            ObjectStateMessage m;
            m.objectId = r.ObjectId();
            m.sequence = r.U32();
            // Bit n says that a pose for part n follows; the poses carry no index themselves. A
            // mask of 5 (binary 101) reserves two entries and reads parts 0 and 2. Going through
            // the bits upwards yields parts in increasing order without duplicates.
            const std::uint16_t poses = r.U16();
            m.poses.reserve(static_cast<std::size_t>(std::popcount(poses)));
            // The test of Ok ends the loop at the first failed read instead of filling the list
            // with zero poses.
            for (std::uint8_t part = 0; part <= wire::kMaxPart && r.Ok(); ++part) {
                if ((poses & (1u << part)) == 0) continue;
                PartPose p{part, {}};
                for (std::int32_t& v : p.pose.position)
                    v = static_cast<std::int32_t>(r.U32());
                p.pose.rotation = r.U64();
                r.Check(PoseQuantiser::InRange(p.pose));
                m.poses.push_back(p);
            }
            const std::uint16_t animators = r.U16();
            m.animators.reserve(static_cast<std::size_t>(std::popcount(animators)));
            for (std::uint8_t part = 0; part <= wire::kMaxPart && r.Ok(); ++part) {
                if ((animators & (1u << part)) == 0) continue;
                AnimatorValues a{part, {}};
                // The same scheme one level down: each animator present has its own mask, and a
                // set bit i is followed by the float for parameter i.
                const std::uint16_t parameters = r.U16();
                a.values.reserve(static_cast<std::size_t>(std::popcount(parameters)));
                for (std::uint8_t i = 0; i < wire::kMaxParameters && r.Ok(); ++i)
                    if ((parameters & (1u << i)) != 0) a.values.push_back({i, r.F32()});
                m.animators.push_back(std::move(a));
            }
            return m;
        }
    }
    r.Fail(DropReason::UnknownType);
    return std::nullopt;
}

}  // namespace

std::string_view DropReasonName(DropReason reason) {
    switch (reason) {
        case DropReason::Truncated:
            return "truncated";
        case DropReason::Oversized:
            return "oversized";
        case DropReason::BadVersion:
            return "bad version";
        case DropReason::UnknownType:
            return "unknown type";
        case DropReason::BadLength:
            return "bad length";
        case DropReason::OutOfBounds:
            return "out of bounds";
        case DropReason::Unexpected:
            return "unexpected";
        case DropReason::OutOfOrder:
            return "out of order";
        case DropReason::NotOwner:
            return "not the owner";
        case DropReason::Count:
            break;
    }
    return "unknown";
}

std::optional<NetMessage> MessageDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > wire::kMaxMessage) return Drop(DropReason::Oversized);
    // Must come before bytes 0 to 3 are looked at.
    if (bytes.size() < wire::kHeaderSize) return Drop(DropReason::Truncated);
    if (bytes[0] != wire::kVersion) return Drop(DropReason::BadVersion);
    // Little-endian and without the header: bytes 08 01 (hex) mean a body of 264, so exactly 268
    // bytes must have arrived.
    const std::size_t length = bytes[2] | (bytes[3] << 8);
    if (length != bytes.size() - wire::kHeaderSize) return Drop(DropReason::BadLength);

    Reader reader(bytes.subspan(wire::kHeaderSize));
    std::optional<NetMessage> message = ReadBody(static_cast<MessageType>(bytes[1]), reader);
    // Asked before AtEnd, because a failed read usually leaves bytes unread, and the drop would
    // then be reported as Oversized instead of its real reason.
    if (!reader.Ok()) return Drop(reader.Failure());
    if (!reader.AtEnd()) return Drop(DropReason::Oversized);
    ++accepted;
    return message;
}

std::uint64_t MessageDecoder::DroppedTotal() const {
    // The 64-bit start value sets the type of the sum; a plain 0 would add up in int.
    return std::accumulate(dropped.begin(), dropped.end(), std::uint64_t{0});
}

// Also sets lastReason, which Reject leaves alone. Drops that a caller counts through Reject
// therefore do not change what LastReason says about Decode.
std::optional<NetMessage> MessageDecoder::Drop(DropReason reason) {
    Reject(reason);
    lastReason = reason;
    return std::nullopt;
}

}  // namespace engine
