/*
 * Direct lines enter through Write and errors that may repeat through Failure; both reach the
 * sinks through Emit. Failure keeps one Run per distinct text. Tick must be given the same clock:
 * it writes the counts still pending when a text stops coming, and it is what removes idle runs
 * from the map.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::Log(std::size_t capacity) {
    auto buffer = std::make_unique<MemoryLogSink>(capacity);
    // The raw pointer is taken before the move. It stays valid as more sinks are added, since the
    // vector moves the owning pointers and not the sinks.
    memory = buffer.get();
    sinks.push_back(std::move(buffer));
}

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) ++errors;
    if (level == LogLevel::Warning) ++warnings;
    Emit({level, std::string(text)});
}

void Log::Emit(const LogLine& line) {
    for (const auto& sink : sinks)
        sink->Write(line);
}

void Log::Failure(std::string_view text, double now) {
    auto [it, fresh] = runs.try_emplace(std::string(text));
    Run& run = it->second;
    run.lastSeen = now;
    if (run.written < kFullRepeats) {
        ++run.written;
        run.lastLine = now;
        Error(text);
        return;
    }
    ++run.suppressed;
    // A suppressed failure does not pass through Write, so it is counted here.
    ++errors;
    // With a failure every 0.25 s from time 0, those at 0, 0.25 and 0.5 are written in full. The
    // one at 1.5 finds 1.5 - 0.5 = 1 and writes "(4 more times)", itself included.
    if (now - run.lastLine >= kSummaryPeriod) Summarize(it->first, run, now);
}

void Log::Summarize(const std::string& text, Run& run, double now) {
    // The failures it counts were counted in ErrorCount as they came.
    Emit({LogLevel::Error, text + " (" + std::to_string(run.suppressed) + " more times)"});
    run.suppressed = 0;
    run.lastLine = now;
}

void Log::Tick(double now) {
    for (auto it = runs.begin(); it != runs.end();) {
        Run& run = it->second;
        if (run.suppressed > 0 && now - run.lastLine >= kSummaryPeriod) Summarize(it->first, run, now);
        // A pending count keeps its run alive, so no count is lost. Summarize has just zeroed it
        // if it was due, and the run can then go in the same pass.
        if (run.suppressed == 0 && now - run.lastSeen >= kSummaryPeriod) {
            it = runs.erase(it);
        } else {
            ++it;
        }
    }
}

LogSink& Log::AddSink(std::unique_ptr<LogSink> sink) {
    sinks.push_back(std::move(sink));
    return *sinks.back();
}

// Matches the whole text, not a part of it, among the lines that the bounded buffer still holds.
bool Log::Contains(std::string_view text, LogLevel level) const {
    const auto& lines = memory->Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
