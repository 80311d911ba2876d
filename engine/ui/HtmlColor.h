#pragma once
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Parses an HTML colour into `out`: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hexadecimal digits of
// either case; a channel's value over 255, alpha 1 when not given) or one of the names black, white, red,
// green, blue, yellow, cyan, magenta, gray, grey, clear (case-insensitive). False, with `out` untouched,
// for anything else.
bool TryParseHtmlString(std::string_view text, Color& out);

}  // namespace engine
