#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    lines.push_back({level, std::string(text)});
    if (echo) echo(lines.back());
}

std::size_t Log::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

bool Log::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
