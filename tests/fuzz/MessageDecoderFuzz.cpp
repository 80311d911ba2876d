// libFuzzer target for the network decoder: any bytes must either be dropped or decode into a message
// that encodes back to the very same bytes (so nothing accepted is half-read), relayed payloads are
// decoded again as the receivers do, a Forward passed on as the relay does is the Delivered message of
// its payload, and every accepted pose restores to finite values and a unit rotation.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/MessageDecoder.h"
#include "engine/net/MessageEncoder.h"
#include "engine/net/PoseQuantiser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MessageDecoder decoder;
    const std::span<const std::uint8_t> input(data, size);
    const std::optional<engine::NetMessage> message = decoder.Decode(input);
    if (!message) return 0;
    const std::vector<std::uint8_t> again = engine::MessageEncoder::Encode(*message);
    if (!std::equal(again.begin(), again.end(), input.begin(), input.end())) std::abort();
    if (const auto* delivered = std::get_if<engine::DeliveredMessage>(&*message))
        decoder.Decode(delivered->payload);
    if (const auto* forward = std::get_if<engine::ForwardMessage>(&*message)) {
        decoder.Decode(forward->payload);
        std::vector<std::uint8_t> passed(input.begin(), input.end());
        engine::MessageEncoder::ForwardToDelivered(passed, 7);
        const std::optional<engine::NetMessage> delivered = decoder.Decode(passed);
        const auto* d = delivered ? std::get_if<engine::DeliveredMessage>(&*delivered) : nullptr;
        if (!d || d->source != 7 || d->payload != forward->payload) std::abort();
    }
    if (const auto* state = std::get_if<engine::ObjectStateMessage>(&*message))
        for (const engine::PartPose& p : state->poses) {
            const engine::Vec3 position = engine::PoseQuantiser::Position(p.pose);
            const engine::Quat rotation = engine::PoseQuantiser::Rotation(p.pose);
            const float norm = glm::length(rotation);
            if (!std::isfinite(position.x + position.y + position.z) || !(std::fabs(norm - 1.0f) < 1e-3f))
                std::abort();
        }
    return 0;
}
