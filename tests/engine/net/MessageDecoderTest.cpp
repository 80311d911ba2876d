/*
 * Holds the wire format to its rules from both ends. Sample messages go through the encoder and
 * back through the decoder, then good bytes are damaged to see that the decoder drops them and
 * counts the right reason. The helpers build such bytes by hand, since the encoder throws on bad
 * values instead of writing them. A change of size needs the header's length refreshed, or the
 * length check would answer in place of the check under test. The decoder's counters run on from
 * call to call, so the table tests make a new one for each case.
 */
#include "engine/net/MessageDecoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/net/MessageEncoder.h"
#include "engine/net/PoseQuantiser.h"

using namespace engine;

namespace {

// The order matters: tests take the object state as EveryKind()[10], so a new kind goes in after
// it or those indices change too. Single bytes are set at uneven places in the fixed arrays, some
// in the last slot, so that a shifted or shortened copy would show.
std::vector<NetMessage> EveryKind() {
    ChallengeMessage challenge;
    challenge.nonce[3] = 9;
    HelloMessage hello;
    hello.allocationId[0] = 1;
    hello.connectionData[15] = 2;
    hello.proof[31] = 3;
    ObjectStateMessage state{7, 41, {}, {}};
    state.poses.push_back(
        {0, *PoseQuantiser::Quantise(Vec3(1.5f, -2.0f, 3.25f), glm::normalize(Quat(0.9f, 0.1f, 0.3f, 0.2f)))});
    state.poses.push_back({15, *PoseQuantiser::Quantise(Vec3(-0.5f), glm::normalize(Quat(-0.2f, 0.1f, -0.9f, 0.3f)))});
    state.animators.push_back({1, {{0, 0.5f}, {1, 1.0f}}});
    state.animators.push_back({3, {{15, -2.0f}}});
    return {challenge,
            hello,
            WelcomeMessage{4, 1},
            RefusedMessage{RefusalReason::BadProof},
            PeerJoinedMessage{5, true},
            PeerLeftMessage{5},
            ForwardMessage{0, {1, 2, 3}},
            DeliveredMessage{2, std::vector<std::uint8_t>(wire::kMaxPayload, 0xab)},
            SpawnMessage{9, 2, "Avatar"},
            DespawnMessage{9},
            state};
}

// Compares the encoded bytes, so the message types need no equality of their own. A field that the
// encoder left out would go unseen here, which is why the round trip test also reads some fields
// directly.
bool SameMessage(const NetMessage& a, const NetMessage& b) {
    return MessageEncoder::Encode(a) == MessageEncoder::Encode(b) && a.index() == b.index();
}

// Overwrites the header's length with the size of what follows it.
void FixLength(std::vector<std::uint8_t>& bytes) {
    // Needs at least a whole header: with fewer bytes this unsigned subtraction would wrap round
    // to a huge length.
    const std::size_t body = bytes.size() - wire::kHeaderSize;
    // Low byte first: a body of 1025 bytes, 0x0401, is written as 0x01 and then 0x04.
    bytes[2] = static_cast<std::uint8_t>(body);
    bytes[3] = static_cast<std::uint8_t>(body >> 8);
}

// Puts a header in front of hand-written fields, which lets a test state values that the encoder
// would refuse. The length is set last because it is worked out from the size with the header in
// place.
std::vector<std::uint8_t> WithBody(MessageType type, std::vector<std::uint8_t> body) {
    body.insert(body.begin(), wire::kHeaderSize, 0);
    body[0] = wire::kVersion;
    body[1] = static_cast<std::uint8_t>(type);
    FixLength(body);
    return body;
}

// Writes over four bytes, lowest first, at an offset counted from the start of the message.
// Nothing is checked, so at + 3 must lie inside the vector. Negative numbers arrive here as their
// two's complement bits.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t bits) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void PutF32(std::vector<std::uint8_t>& bytes, std::size_t at, float value) {
    PutU32(bytes, at, std::bit_cast<std::uint32_t>(value));
}

}  // namespace

// One decoder takes the whole list, so its counters must add up to the list's size with nothing
// dropped.
TEST(MessageDecoderTest, EveryKindComesBackAsItWasSent) {
    MessageDecoder decoder;
    for (const NetMessage& sent : EveryKind()) {
        const std::optional<NetMessage> got = decoder.Decode(MessageEncoder::Encode(sent));
        ASSERT_TRUE(got) << "kind " << sent.index() << ": " << DropReasonName(decoder.LastReason());
        EXPECT_TRUE(SameMessage(sent, *got)) << "kind " << sent.index();
    }
    EXPECT_EQ(decoder.Accepted(), EveryKind().size());
    EXPECT_EQ(decoder.DroppedTotal(), 0u);
    // Decoded after the counters were checked, as this extra call would raise the accepted count
    // by one.
    const auto state = std::get<ObjectStateMessage>(*decoder.Decode(MessageEncoder::Encode(EveryKind()[10])));
    ASSERT_EQ(state.poses.size(), 2u);
    EXPECT_EQ(state.poses[1].part, 15);
    ASSERT_EQ(state.animators.size(), 2u);
    EXPECT_EQ(state.animators[0].values[1].index, 1);
    EXPECT_EQ(state.animators[0].values[1].value, 1.0f);
    EXPECT_EQ(state.animators[1].values[0].index, 15);
}

// The rewrite happens in place and must give exactly the bytes of a freshly encoded
// DeliveredMessage. The sender 0x12345 takes more than two bytes, so a sender cut to 16 bits would
// show.
TEST(MessageDecoderTest, TheRelayPassesAForwardOnAsTheDeliveredMessageOfTheSamePayload) {
    const std::vector<std::uint8_t> payload = MessageEncoder::Encode(EveryKind()[10]);
    std::vector<std::uint8_t> bytes = MessageEncoder::Encode(ForwardMessage{wire::kEveryone, payload});
    MessageEncoder::ForwardToDelivered(bytes, 0x12345);
    EXPECT_EQ(bytes, MessageEncoder::Encode(DeliveredMessage{0x12345, payload}));
    std::vector<std::uint8_t> spawn = MessageEncoder::Encode(SpawnMessage{9, 2, "Avatar"});
    EXPECT_THROW(MessageEncoder::ForwardToDelivered(spawn, 1), std::invalid_argument);
}

// Tries each length from nothing up to one byte short. With a 4-byte header, a 12-byte message
// gives 12 plain cuts and 8 more with a corrected header, so 20 drops; the total must match,
// whichever reason each drop had.
TEST(MessageDecoderTest, EveryCutShortMessageIsDropped) {
    MessageDecoder decoder;
    std::uint64_t cuts = 0;
    for (const NetMessage& sent : EveryKind()) {
        const std::vector<std::uint8_t> whole = MessageEncoder::Encode(sent);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_FALSE(decoder.Decode(cut)) << "kind " << sent.index() << " cut to " << size;
            ++cuts;
            // The same cut with a header that agrees with it: the fields themselves run short.
            if (size < wire::kHeaderSize) continue;
            FixLength(cut);
            EXPECT_FALSE(decoder.Decode(cut)) << "kind " << sent.index() << " cut to " << size;
            ++cuts;
        }
    }
    EXPECT_EQ(decoder.Accepted(), 0u);
    EXPECT_EQ(decoder.DroppedTotal(), cuts);
    EXPECT_GT(decoder.Dropped(DropReason::Truncated), 0u);
    EXPECT_GT(decoder.Dropped(DropReason::BadLength), 0u);
}

TEST(MessageDecoderTest, MalformedHeadersAndSizesAreDroppedForTheirReason) {
    const std::vector<std::uint8_t> spawn = MessageEncoder::Encode(SpawnMessage{9, 2, "Avatar"});
    auto badVersion = spawn;
    badVersion[0] = 2;
    auto unknownType = spawn;
    unknownType[1] = 99;
    // The header is made to agree with the extra byte, so the length check passes and the decoder
    // finds the leftover only once the last field is read.
    auto trailing = spawn;
    trailing.push_back(0);
    FixLength(trailing);
    auto longLength = spawn;
    // The spawn's body is 15 bytes (two ids of 4, the name's length, 6 letters), so the header now
    // claims 16, one more than is there.
    longLength[2] += 1;
    std::vector<std::uint8_t> tooBig(wire::kMaxMessage + 1, 0);
    tooBig[0] = wire::kVersion;
    tooBig[1] = static_cast<std::uint8_t>(MessageType::Forward);
    FixLength(tooBig);
    // A payload that says it is longer than any payload may be.
    std::vector<std::uint8_t> bigPayload = WithBody(MessageType::Forward, {0, 0, 0, 0, 0x01, 0x04});
    // The count bytes 0x01, 0x04 read as 0x0401, or 1025, and that many bytes are added. The
    // payload is therefore complete, and its size is the one thing wrong with it.
    bigPayload.resize(bigPayload.size() + 0x401, 0);
    FixLength(bigPayload);

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        DropReason reason;
    } cases[] = {
        {"bad version", badVersion, DropReason::BadVersion},
        {"unknown type", unknownType, DropReason::UnknownType},
        {"bytes after the last field", trailing, DropReason::Oversized},
        {"header longer than the message", longLength, DropReason::BadLength},
        {"over the message limit", tooBig, DropReason::Oversized},
        {"over the payload limit", bigPayload, DropReason::Oversized},
    };
    for (const auto& c : cases) {
        // A new decoder for each case keeps the expected count at exactly one.
        MessageDecoder decoder;
        EXPECT_FALSE(decoder.Decode(c.bytes)) << c.name;
        EXPECT_EQ(decoder.Dropped(c.reason), 1u) << c.name << ": " << DropReasonName(decoder.LastReason());
    }
}

// Each case spoils one field and leaves the header true, so the drop has to come from the check on
// that value.
TEST(MessageDecoderTest, ValuesOutOfTheirBoundsAreDropped) {
    // One pose and one animator value keep the offsets fixed. They index the whole encoded
    // message, so the header's four bytes are counted in.
    ObjectStateMessage one{7, 1, {{3, *PoseQuantiser::Quantise(Vec3(0.0f), Quat(1, 0, 0, 0))}}, {{0, {{2, 1.0f}}}}};
    const auto state = MessageEncoder::Encode(one);
    // Body offsets: object id 4, sequence 8, pose mask 12, part 3's position 14/18/22, its rotation
    // 26 to 33; animator mask 34, part 0's parameter mask 36, its value 38.
    auto objectZero = state;
    std::fill_n(objectZero.begin() + 4, 4, 0);
    auto farAway = state;
    // The range is the same on both sides of zero. This puts y one step above the top, and the
    // next case puts z one step below the bottom.
    PutU32(farAway, 18, static_cast<std::uint32_t>(PoseQuantiser::kMaxPositionSteps + 1));
    auto farBehind = state;
    PutU32(farBehind, 22, static_cast<std::uint32_t>(-PoseQuantiser::kMaxPositionSteps - 1));
    auto spareBit = state;
    spareBit[33] |= 0x80;
    // Three components of 0.707 each: more than what is left for the one they stand beside.
    auto tooLarge = state;
    // Sets every bit of the rotation but the topmost, so the spare bit stays clear and cannot be
    // the cause. Three squares of 0.707 add up to about 1.5, while a unit quaternion has only 1 to
    // share among all four.
    std::fill_n(tooLarge.begin() + 26, 7, 0xff);
    tooLarge[33] = 0x7f;
    auto nanValue = state;
    PutF32(nanValue, 38, std::numeric_limits<float>::quiet_NaN());

    auto spawn = MessageEncoder::Encode(SpawnMessage{9, 2, "Avatar"});
    auto ownerZero = spawn;
    std::fill_n(ownerZero.begin() + 8, 4, 0);
    auto ownerHuge = spawn;
    // Byte 11 is the owner's highest, so owner 2 becomes 0xff000002.
    ownerHuge[11] = 0xff;
    auto nameTooLong =
        WithBody(MessageType::Spawn, {9, 0, 0, 0, 2, 0, 0, 0, static_cast<std::uint8_t>(wire::kMaxName + 1)});
    // The promised letters are really there and the length is set again, so the name is too long
    // but not cut short.
    nameTooLong.resize(nameTooLong.size() + wire::kMaxName + 1, 'a');
    FixLength(nameTooLong);

    // No reason column here: all these cases must be dropped as OutOfBounds.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"object id 0", objectZero},
        {"position a step past the range", farAway},
        {"position a step before the range", farBehind},
        {"the rotation's spare bit set", spareBit},
        {"components larger than the left-out one", tooLarge},
        {"parameter value not a number", nanValue},
        {"owner 0", ownerZero},
        {"owner past the id range", ownerHuge},
        {"name too long", nameTooLong},
        {"refusal reason unknown", WithBody(MessageType::Refused, {9})},
        {"peer joined with flag 2", WithBody(MessageType::PeerJoined, {1, 0, 0, 0, 2})},
        {"welcome to connection 0", WithBody(MessageType::Welcome, {0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        MessageDecoder decoder;
        EXPECT_FALSE(decoder.Decode(c.bytes)) << c.name;
        EXPECT_EQ(decoder.Dropped(DropReason::OutOfBounds), 1u)
            << c.name << ": " << DropReasonName(decoder.LastReason());
    }
}

// The encoder throws where the decoder would drop, so a sender's mistake shows at the sender and
// never goes out.
TEST(MessageDecoderTest, EncoderRefusesWhatTheDecoderWouldDrop) {
    EXPECT_THROW(MessageEncoder::Encode(SpawnMessage{1, 1, std::string(wire::kMaxName + 1, 'a')}),
                 std::length_error);
    EXPECT_THROW(MessageEncoder::Encode(ForwardMessage{0, std::vector<std::uint8_t>(wire::kMaxPayload + 1)}),
                 std::length_error);
    const QuantisedPose still = *PoseQuantiser::Quantise(Vec3(0.0f), Quat(1, 0, 0, 0));
    QuantisedPose outOfRange = still;
    outOfRange.position[0] = PoseQuantiser::kMaxPositionSteps + 1;
    EXPECT_THROW(MessageEncoder::Encode(ObjectStateMessage{1, 0, {{0, outOfRange}}, {}}), std::length_error);
    // Parts must come in rising order. The message marks them in a mask, which says which parts
    // are present but not in what order they were listed.
    EXPECT_THROW(MessageEncoder::Encode(ObjectStateMessage{1, 0, {{2, still}, {1, still}}, {}}), std::length_error);
    EXPECT_THROW(MessageEncoder::Encode(ObjectStateMessage{1, 0, {{wire::kMaxPart + 1, still}}, {}}),
                 std::length_error);
    // The index is kMaxParameters itself, with nothing added, because parameter indices stop below
    // it.
    EXPECT_THROW(MessageEncoder::Encode(ObjectStateMessage{1, 0, {}, {{0, {{static_cast<std::uint8_t>(wire::kMaxParameters), 1.0f}}}}}),
                 std::length_error);
}
