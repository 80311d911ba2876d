#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Every line is kept (tests read them) and handed to the echo, if one is set.
class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return lines; }
    std::size_t ErrorCount() const;
    bool Contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    void Clear() { lines.clear(); }

    // Called for each new line, e.g. to print it.
    void SetEcho(std::function<void(const LogLine&)> echo) { this->echo = std::move(echo); }

private:
    std::vector<LogLine> lines;
    std::function<void(const LogLine&)> echo;
};

}  // namespace engine
