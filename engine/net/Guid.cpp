/*
 * Makes random ids and converts them to and from 36-character lowercase hex text, high nibble
 * first both ways.
 */
#include "engine/net/Guid.h"

#include "engine/net/KeyedProof.h"

namespace engine {
namespace {
constexpr char kDigits[] = "0123456789abcdef";
bool IsHyphenAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Uppercase digits give -1, so TryParse rejects them.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

Guid Guid::NewGuid() {
    Guid g;
    KeyedProof::FillRandom(g.bytes);
    // Sets the version 4 and variant bits of a random UUID: 0xff becomes 0x4f here and 0xbf in
    // byte 8.
    g.bytes[6] = static_cast<std::uint8_t>((g.bytes[6] & 0x0f) | 0x40);
    g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3f) | 0x80);
    return g;
}

std::string Guid::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put these hyphens at text positions 8, 13, 18 and 23, as IsHyphenAt
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

bool Guid::TryParse(const std::string& text, Guid& out) {
    if (text.size() != 36) return false;
    Guid g;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-') return false;
            continue;
        }
        const int v = HexValue(text[i]);
        if (v < 0) return false;
        // Even nibbles fill the high half: 'a' then '3' gives 0xa0, then 0xa3. The OR needs bytes
        // that start at zero.
        g.bytes[nibble / 2] = static_cast<std::uint8_t>(g.bytes[nibble / 2] | (v << (nibble % 2 ? 0 : 4)));
        ++nibble;
    }
    // Written only after the whole text parses, so a failure leaves out untouched.
    out = g;
    return true;
}

}  // namespace engine
