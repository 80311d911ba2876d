/*
 * Decides under the lock whether a refusal becomes a line or just a count, and calls `write` after
 * releasing it, so a slow writer does not hold up other callers.
 */
#include "engine/services/RefusalLog.h"

namespace engine {

namespace {
constexpr auto kInterval = std::chrono::seconds(1);
// Reasons are the services' own fixed texts; this only guards the map's size.
constexpr std::size_t kMaxReasons = 256;
}  // namespace

void RefusalLog::Note(const std::string& reason) {
    const auto now = std::chrono::steady_clock::now();
    std::string line;
    {
        std::lock_guard lock(mutex);
        auto it = reasons.find(reason);
        if (it == reasons.end()) {
            if (reasons.size() >= kMaxReasons) return;
            // Back-dated by one interval: `now - r.lastLine` is then exactly 1 s, not less, so a
            // new reason is written at once.
            it = reasons.emplace(reason, Reason{now - kInterval, 0}).first;
        }
        Reason& r = it->second;
        if (now - r.lastLine < kInterval) {
            ++r.unsaid;
            return;
        }
        line = "refused: " + reason;
        if (r.unsaid > 0) line += " (" + std::to_string(r.unsaid) + " more)";
        r.lastLine = now;
        r.unsaid = 0;
    }
    write(line);
}

}  // namespace engine
