/*
 * Splits an address text at its last colon and checks both halves; text that does not fit gives
 * nullopt.
 */
#include "engine/net/NetAddress.h"

#include <charconv>

namespace engine {

std::optional<NetAddress> NetAddress::Parse(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    for (const char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return std::nullopt;
    const std::string_view portText = text.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is not a digit, so the comparison of end
    // refuses 80x. 65536 parses, but is over the range.
    if (error != std::errc{} || end != portText.data() + portText.size() || port > 65535) return std::nullopt;
    return NetAddress{std::string(host), static_cast<std::uint16_t>(port)};
}

}  // namespace engine
