#pragma once
#include <cstddef>
#include <deque>

#include "engine/core/LogSink.h"

namespace engine {

// The last `capacity` lines, for tests and tools; older lines are dropped (and counted).
class MemoryLogSink : public LogSink {
public:
    explicit MemoryLogSink(std::size_t capacity) : capacity(capacity == 0 ? 1 : capacity) {}

    void Write(const LogLine& line) override {
        if (lines.size() == capacity) {
            lines.pop_front();
            ++dropped;
        }
        lines.push_back(line);
    }

    const std::deque<LogLine>& Lines() const { return lines; }
    std::size_t Capacity() const { return capacity; }
    std::size_t Dropped() const { return dropped; }
    void Clear() { lines.clear(); }

private:
    std::size_t capacity;
    std::deque<LogLine> lines;
    std::size_t dropped = 0;
};

}  // namespace engine
