#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// The services' refusals written at most once a second per reason, each line saying how many of that
// reason went unsaid since the last, so that the log stays bounded however hard the services are
// misused. Thread-safe.
class RefusalLog {
public:
    explicit RefusalLog(std::function<void(const std::string&)> write) : write(std::move(write)) {}

    void Note(const std::string& reason);

private:
    struct Reason {
        std::chrono::steady_clock::time_point lastLine;
        std::uint64_t unsaid = 0;
    };

    std::function<void(const std::string&)> write;
    std::mutex mutex;
    std::map<std::string, Reason> reasons;
};

}  // namespace engine
