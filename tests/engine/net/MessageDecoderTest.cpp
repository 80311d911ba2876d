#include "engine/net/MessageDecoder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/net/MessageEncoder.h"

using namespace engine;

namespace {

std::vector<NetMessage> EveryKind() {
    ChallengeMessage challenge;
    challenge.nonce[3] = 9;
    HelloMessage hello;
    hello.allocationId[0] = 1;
    hello.connectionData[15] = 2;
    hello.proof[31] = 3;
    TransformStateMessage transform{7, 3, 41, Vec3(1.5f, -2.0f, 3.25f),
                                    glm::normalize(Quat(0.9f, 0.1f, 0.3f, 0.2f))};
    AnimatorStateMessage animator{7, 2, 5, {{"Trigger", 0.5f}, {"Grip", 1.0f}}};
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
            transform,
            animator};
}

bool SameMessage(const NetMessage& a, const NetMessage& b) {
    return MessageEncoder::Encode(a) == MessageEncoder::Encode(b) && a.index() == b.index();
}

// Overwrites the header's length with the size of what follows it.
void FixLength(std::vector<std::uint8_t>& bytes) {
    const std::size_t body = bytes.size() - wire::kHeaderSize;
    bytes[2] = static_cast<std::uint8_t>(body);
    bytes[3] = static_cast<std::uint8_t>(body >> 8);
}

std::vector<std::uint8_t> WithBody(MessageType type, std::vector<std::uint8_t> body) {
    body.insert(body.begin(), wire::kHeaderSize, 0);
    body[0] = wire::kVersion;
    body[1] = static_cast<std::uint8_t>(type);
    FixLength(body);
    return body;
}

void PutF32(std::vector<std::uint8_t>& bytes, std::size_t at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

TEST(MessageDecoderTest, EveryKindComesBackAsItWasSent) {
    MessageDecoder decoder;
    for (const NetMessage& sent : EveryKind()) {
        const std::optional<NetMessage> got = decoder.Decode(MessageEncoder::Encode(sent));
        ASSERT_TRUE(got) << "kind " << sent.index() << ": " << DropReasonName(decoder.LastReason());
        EXPECT_TRUE(SameMessage(sent, *got)) << "kind " << sent.index();
    }
    EXPECT_EQ(decoder.Accepted(), EveryKind().size());
    EXPECT_EQ(decoder.DroppedTotal(), 0u);
    const auto animator =
        std::get<AnimatorStateMessage>(*decoder.Decode(MessageEncoder::Encode(EveryKind()[11])));
    ASSERT_EQ(animator.parameters.size(), 2u);
    EXPECT_EQ(animator.parameters[0].name, "Trigger");
    EXPECT_EQ(animator.parameters[1].value, 1.0f);
}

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
    auto trailing = spawn;
    trailing.push_back(0);
    FixLength(trailing);
    auto longLength = spawn;
    longLength[2] += 1;
    std::vector<std::uint8_t> tooBig(wire::kMaxMessage + 1, 0);
    tooBig[0] = wire::kVersion;
    tooBig[1] = static_cast<std::uint8_t>(MessageType::Forward);
    FixLength(tooBig);
    // A payload that says it is longer than any payload may be.
    std::vector<std::uint8_t> bigPayload = WithBody(MessageType::Forward, {0, 0, 0, 0, 0x01, 0x04});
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
        MessageDecoder decoder;
        EXPECT_FALSE(decoder.Decode(c.bytes)) << c.name;
        EXPECT_EQ(decoder.Dropped(c.reason), 1u) << c.name << ": " << DropReasonName(decoder.LastReason());
    }
}

TEST(MessageDecoderTest, ValuesOutOfTheirBoundsAreDropped) {
    const auto transform =
        MessageEncoder::Encode(TransformStateMessage{7, 3, 1, Vec3(0.0f), Quat(1, 0, 0, 0)});
    // Body offsets: object id 4, part 8, sequence 9, position 13/17/21, rotation w 25, x 29, y 33, z 37.
    auto objectZero = transform;
    std::fill_n(objectZero.begin() + 4, 4, 0);
    auto part16 = transform;
    part16[8] = 16;
    auto nanPosition = transform;
    PutF32(nanPosition, 17, std::numeric_limits<float>::quiet_NaN());
    auto infinity = transform;
    PutF32(infinity, 13, std::numeric_limits<float>::infinity());
    auto farAway = transform;
    PutF32(farAway, 21, 2.0e6f);
    auto notUnit = transform;
    PutF32(notUnit, 25, 2.0f);
    auto zeroRotation = transform;
    PutF32(zeroRotation, 25, 0.0f);

    auto animator = MessageEncoder::Encode(AnimatorStateMessage{7, 0, 1, {{"Grip", 1.0f}}});
    auto tooManyParameters = animator;
    tooManyParameters[13] = static_cast<std::uint8_t>(wire::kMaxParameters + 1);
    auto controlCharacter = animator;
    controlCharacter[15] = '\n';
    auto emptyName = WithBody(MessageType::AnimatorState, {7, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0});

    auto spawn = MessageEncoder::Encode(SpawnMessage{9, 2, "Avatar"});
    auto ownerZero = spawn;
    std::fill_n(ownerZero.begin() + 8, 4, 0);
    auto ownerHuge = spawn;
    ownerHuge[11] = 0xff;
    auto nameTooLong =
        WithBody(MessageType::Spawn, {9, 0, 0, 0, 2, 0, 0, 0, static_cast<std::uint8_t>(wire::kMaxName + 1)});
    nameTooLong.resize(nameTooLong.size() + wire::kMaxName + 1, 'a');
    FixLength(nameTooLong);

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"object id 0", objectZero},
        {"part over the limit", part16},
        {"NaN position", nanPosition},
        {"infinite position", infinity},
        {"position far away", farAway},
        {"rotation not unit", notUnit},
        {"zero rotation", zeroRotation},
        {"too many parameters", tooManyParameters},
        {"control character in a name", controlCharacter},
        {"empty parameter name", emptyName},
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

TEST(MessageDecoderTest, EncoderRefusesWhatTheDecoderWouldDrop) {
    EXPECT_THROW(MessageEncoder::Encode(SpawnMessage{1, 1, std::string(wire::kMaxName + 1, 'a')}),
                 std::length_error);
    EXPECT_THROW(MessageEncoder::Encode(ForwardMessage{0, std::vector<std::uint8_t>(wire::kMaxPayload + 1)}),
                 std::length_error);
    AnimatorStateMessage many{1, 0, 0, std::vector<AnimatorParameter>(wire::kMaxParameters + 1, {"a", 0.0f})};
    EXPECT_THROW(MessageEncoder::Encode(many), std::length_error);
}
