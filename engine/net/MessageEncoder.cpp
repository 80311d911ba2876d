/*
 * Builds the wire bytes of a message in the field order the decoder reads. Encode visits the
 * variant with Encoder, whose overload for the type starts a Writer with the header, appends the
 * fields and calls Finish to fill in the body length. A value over a checked limit throws instead
 * of being cut short, so no partial message comes back. ForwardToDelivered works on finished bytes
 * instead and rewrites just the type and the connection id.
 */
#include "engine/net/MessageEncoder.h"

#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/net/PoseQuantiser.h"

namespace engine {
namespace {

class Writer {
public:
    explicit Writer(MessageType type) {
        bytes.reserve(128);  // most messages in one allocation
        // The two zeros hold the place of the body length until Finish knows it.
        bytes = {wire::kVersion, static_cast<std::uint8_t>(type), 0, 0};
    }
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        // Shifting makes the order independent of the machine's own: 0x00010203 goes out as 03 02
        // 01 00.
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    template <std::size_t N>
    void Fixed(const std::array<std::uint8_t, N>& v) {
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void Name(const std::string& v) {
        // Must come before the cast to one byte, which would turn a size of 300 into 44 and leave
        // the receiver reading the rest of the name as other fields.
        if (v.size() > wire::kMaxName) throw std::length_error("name too long: " + v);
        U8(static_cast<std::uint8_t>(v.size()));
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    void Payload(const std::vector<std::uint8_t>& v) {
        if (v.size() > wire::kMaxPayload) throw std::length_error("payload too long");
        U16(static_cast<std::uint16_t>(v.size()));
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    // Moves the buffer out, so a Writer is used up by this call.
    std::vector<std::uint8_t> Finish() {
        if (bytes.size() > wire::kMaxMessage) throw std::length_error("message too long");
        // The header is not counted. A Forward with 1024 payload bytes has a body of 4 + 2 + 1024
        // = 1030, written as 06 04 (hex).
        const std::size_t body = bytes.size() - wire::kHeaderSize;
        bytes[2] = static_cast<std::uint8_t>(body);
        bytes[3] = static_cast<std::uint8_t>(body >> 8);
        return std::move(bytes);
    }

private:
    std::vector<std::uint8_t> bytes;
};

// The overload set for std::visit. An alternative added to NetMessage does not compile until it
// has an overload here.
struct Encoder {
    std::vector<std::uint8_t> operator()(const ChallengeMessage& m) const {
        Writer w(MessageType::Challenge);
        w.Fixed(m.nonce);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const HelloMessage& m) const {
        Writer w(MessageType::Hello);
        w.Fixed(m.allocationId);
        w.Fixed(m.connectionData);
        w.Fixed(m.proof);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const WelcomeMessage& m) const {
        Writer w(MessageType::Welcome);
        w.U32(m.connectionId);
        w.U32(m.hostConnectionId);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const RefusedMessage& m) const {
        Writer w(MessageType::Refused);
        w.U8(static_cast<std::uint8_t>(m.reason));
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const PeerJoinedMessage& m) const {
        Writer w(MessageType::PeerJoined);
        w.U32(m.connectionId);
        w.U8(m.host ? 1 : 0);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const PeerLeftMessage& m) const {
        Writer w(MessageType::PeerLeft);
        w.U32(m.connectionId);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const ForwardMessage& m) const {
        Writer w(MessageType::Forward);
        w.U32(m.target);
        w.Payload(m.payload);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const DeliveredMessage& m) const {
        Writer w(MessageType::Delivered);
        w.U32(m.source);
        w.Payload(m.payload);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const SpawnMessage& m) const {
        Writer w(MessageType::Spawn);
        w.U32(m.objectId);
        w.U32(m.owner);
        w.Name(m.prefab);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const DespawnMessage& m) const {
        Writer w(MessageType::Despawn);
        w.U32(m.objectId);
        return w.Finish();
    }
    std::vector<std::uint8_t> operator()(const ObjectStateMessage& m) const {
        Writer w(MessageType::ObjectState);
        w.U32(m.objectId);
        w.U32(m.sequence);
        // Written ahead of the poses, since it is all that tells the receiver which parts they
        // belong to: parts 0 and 3 give binary 1001, which is 9.
        w.U16(Mask(m.poses, wire::kMaxPart + 1u));
        for (const PartPose& p : m.poses) {
            // The decoder makes the same test and would drop the whole message for one such pose.
            if (!PoseQuantiser::InRange(p.pose)) throw std::length_error("pose out of range");
            for (const std::int32_t v : p.pose.position)
                w.U32(static_cast<std::uint32_t>(v));
            w.U64(p.pose.rotation);
        }
        w.U16(Mask(m.animators, wire::kMaxPart + 1u));
        for (const AnimatorValues& a : m.animators) {
            std::uint16_t mask = 0;
            // Starting at -1 lets index 0 pass the first comparison. An index equal to the last
            // one fails it, which keeps out duplicates.
            int last = -1;
            // The values are gone through twice, because the complete mask has to stand before the
            // first float.
            for (const ParameterValue& v : a.values) {
                if (v.index >= wire::kMaxParameters || v.index <= last)
                    throw std::length_error("parameters out of order or over the limit");
                last = v.index;
                mask = static_cast<std::uint16_t>(mask | (1u << v.index));
            }
            w.U16(mask);
            for (const ParameterValue& v : a.values)
                w.F32(v.value);
        }
        return w.Finish();
    }

    // The mask of the entries' part indices, which must increase and stay below `limit`.
    template <class Entry>
    static std::uint16_t Mask(const std::vector<Entry>& entries, unsigned limit) {
        std::uint16_t mask = 0;
        int last = -1;
        for (const Entry& e : entries) {
            // The order matters as much as the range: the decoder hands out poses by rising bit,
            // so entries given as 3, 0 would land on each other's parts.
            if (e.part >= limit || e.part <= last) throw std::length_error("parts out of order or over the limit");
            last = e.part;
            mask = static_cast<std::uint16_t>(mask | (1u << e.part));
        }
        return mask;
    }
};

}  // namespace

std::vector<std::uint8_t> MessageEncoder::Encode(const NetMessage& message) {
    return std::visit(Encoder{}, message);
}

void MessageEncoder::ForwardToDelivered(std::span<std::uint8_t> forward, std::uint32_t source) {
    // Forward and Delivered share their layout: header, a connection id, the payload.
    if (forward.size() < wire::kHeaderSize + 4 || forward[1] != static_cast<std::uint8_t>(MessageType::Forward))
        throw std::invalid_argument("not a Forward message");
    forward[1] = static_cast<std::uint8_t>(MessageType::Delivered);
    // The source takes the place of the target in bytes 4 to 7, lowest byte first as in
    // Writer::U32. Both are four bytes, so the length in the header stays right.
    for (std::size_t i = 0; i < 4; ++i)
        forward[wire::kHeaderSize + i] = static_cast<std::uint8_t>(source >> (8 * i));
}

}  // namespace engine
