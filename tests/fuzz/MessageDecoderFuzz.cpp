// libFuzzer target for the network decoder: any bytes must either be dropped or decode into a message
// that encodes back to the very same bytes (so nothing accepted is half-read), and relayed payloads are
// decoded again as the receivers do.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/MessageDecoder.h"
#include "engine/net/MessageEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MessageDecoder decoder;
    const std::span<const std::uint8_t> input(data, size);
    const std::optional<engine::NetMessage> message = decoder.Decode(input);
    if (!message) return 0;
    const std::vector<std::uint8_t> again = engine::MessageEncoder::Encode(*message);
    if (!std::equal(again.begin(), again.end(), input.begin(), input.end())) std::abort();
    if (const auto* delivered = std::get_if<engine::DeliveredMessage>(&*message))
        decoder.Decode(delivered->payload);
    if (const auto* forward = std::get_if<engine::ForwardMessage>(&*message))
        decoder.Decode(forward->payload);
    return 0;
}
