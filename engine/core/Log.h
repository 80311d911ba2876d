#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/core/MemoryLogSink.h"

namespace engine {

// The engine's log: a list of sinks, each of which gets every line in the order written. The first is the
// bounded in-memory buffer that tests read (Lines()); the program adds the terminal (StreamLogSink).
// Errors and warnings are counted apart: only errors mean that the run went wrong.
//
// Failures (Failure) are rate-limited by their text, which names the object, the component and the
// message: the first kFullRepeats of a run of equal failures are written in full, the rest are counted and
// written as one line per second, "<text> (<n> more times)". A failure whose text has not come back for
// a second starts a new run. So a hook failing every frame for an hour keeps the log readable and its
// memory bounded.
class Log {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;
    static constexpr int kFullRepeats = 3;
    static constexpr double kSummaryPeriod = 1.0;  // seconds

    explicit Log(std::size_t capacity = kDefaultCapacity);

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // An error that may repeat; `now` in seconds on a clock that does not stop (the engine's real time).
    void Failure(std::string_view text, double now);
    // Writes the counts that are due and forgets the runs that ended (called once a frame).
    void Tick(double now);

    const std::deque<LogLine>& Lines() const { return memory->Lines(); }
    const MemoryLogSink& Memory() const { return *memory; }
    // Errors reported since the start (or the last Clear), those counted into a summary line included.
    std::size_t ErrorCount() const { return errors; }
    std::size_t WarningCount() const { return warnings; }
    bool Contains(std::string_view text, LogLevel level = LogLevel::Info) const;
    // Empties the in-memory buffer and the counts.
    void Clear() {
        memory->Clear();
        errors = 0;
        warnings = 0;
    }

    // The log keeps the sink, after those it has; lines written from now on reach it.
    LogSink& AddSink(std::unique_ptr<LogSink> sink);

private:
    struct Run {
        int written = 0;      // lines of this run written in full
        int suppressed = 0;   // failures counted since the last line
        double lastLine = 0;  // when a line of this run was last written
        double lastSeen = 0;
    };
    void Summarize(const std::string& text, Run& run, double now);
    void Emit(const LogLine& line);

    std::vector<std::unique_ptr<LogSink>> sinks;
    MemoryLogSink* memory;  // sinks' first
    std::unordered_map<std::string, Run> runs;
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

}  // namespace engine
