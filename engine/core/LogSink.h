#pragma once
#include <string>

namespace engine {

// Info: what happened. Warning: something is missing or was refused, but the run is still right (no
// sound device, a message dropped). Error: the run went wrong (a failed hook, a missing reference).
enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Where the log's lines go: the bounded in-memory buffer, the terminal, later a file.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// "info", "warning" or "error".
const char* LevelName(LogLevel level);

}  // namespace engine
