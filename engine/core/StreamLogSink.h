#pragma once
#include <ostream>

#include "engine/core/LogSink.h"

namespace engine {

// Each line as "[level] text" on a stream (the terminal), flushed as it is written: a run that is killed
// or crashes still shows everything it logged.
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::ostream& out) : out(out) {}

    void Write(const LogLine& line) override {
        out << '[' << LevelName(line.level) << "] " << line.text << '\n';
        out.flush();
    }

private:
    std::ostream& out;
};

}  // namespace engine
