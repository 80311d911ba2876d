#pragma once
#include <string>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Where the log's lines go: the console echo, the bounded in-memory buffer, later a file.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

}  // namespace engine
