/*
 * Turns colour text into a Color in one of two ways, chosen by a leading '#'. Hexadecimal digits
 * go through ParseHex; other text is lowercased and looked up whole in a fixed table.
 */
#include "engine/ui/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view digits, Color& out) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Three or four digits mean one per channel, six or eight mean two, so n / per is 3 or 4
    // channels.
    const std::size_t per = n <= 4 ? 1 : 2;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t c = 0; c < n / per; ++c) {
        int value = 0;
        for (std::size_t k = 0; k < per; ++k) {
            const int d = HexDigit(digits[c * per + k]);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        // In "F80" the digits 15, 8 and 0 become 255, 136 and 0.
        if (per == 1) value *= 17;  // "F" stands for "FF"
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    // Reached only after every digit has parsed, which keeps `out` untouched on failure.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') return ParseHex(text.substr(1), out);
    std::string name;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char c : text)
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    static const std::array<std::pair<std::string_view, Color>, 11> kNames{{
        {"black", Color::Black()},
        {"white", Color::White()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", Color::Magenta()},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
    }};
    for (const auto& [key, color] : kNames) {
        if (name == key) {
            out = color;
            return true;
        }
    }
    return false;
}

}  // namespace engine
