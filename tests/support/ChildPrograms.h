#pragma once
// Programs in processes of their own, each read by a thread of its own. The shell prints each one's
// process id first and then execs the program in its place, so that a test can signal it; a program's
// output ends with "exit <status>" once it has ended.
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class ChildPrograms {
public:
    ChildPrograms() = default;
    explicit ChildPrograms(const std::vector<std::string>& commands) {
        for (const std::string& command : commands)
            Add(command);
    }
    ChildPrograms(const ChildPrograms&) = delete;
    ChildPrograms& operator=(const ChildPrograms&) = delete;
    // Whatever still runs is killed.
    ~ChildPrograms() {
        for (int i = 0; i < Count(); ++i)
            Kill(i, SIGKILL);
        for (std::thread& t : threads)
            t.join();
    }

    // Starts a program (stderr into its output); returns its index.
    int Add(const std::string& command) {
        std::lock_guard lock(mutex);
        out.emplace_back();
        done.push_back(false);
        const int index = static_cast<int>(out.size()) - 1;
        threads.emplace_back([this, index, command] { Run(index, "echo pid $$; exec " + command + " 2>&1"); });
        return index;
    }

    // True once `text` shows in the program's output; false when it ended or `limit` passed without it.
    bool WaitFor(int program, const std::string& text, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return Has(program, text) || done[program]; }) &&
               Has(program, text);
    }
    bool WaitEnded(int program, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return bool(done[program]); });
    }
    bool Ended(int program) {
        std::lock_guard lock(mutex);
        return done[program];
    }
    void Kill(int program, int signal) {
        std::lock_guard lock(mutex);
        std::smatch pid;
        if (!done[program] && std::regex_search(out[program], pid, std::regex("^pid (\\d+)\n")))
            ::kill(std::stoi(pid[1]), signal);
    }
    std::string Output(int program) {
        std::lock_guard lock(mutex);
        return out[program];
    }
    int Count() {
        std::lock_guard lock(mutex);
        return static_cast<int>(out.size());
    }

private:
    bool Has(int program, const std::string& text) const {
        return out[program].find(text) != std::string::npos;
    }
    void Run(int program, const std::string& command) {
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
            std::lock_guard lock(mutex);
            out[program] += buffer;
            changed.notify_all();
        }
        const int status = pipe ? pclose(pipe) : -1;
        std::lock_guard lock(mutex);
        out[program] += "exit " + std::to_string(status) + "\n";
        done[program] = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Grow only under the lock; each reading thread indexes its own entry.
    std::vector<std::string> out;
    std::vector<char> done;
    std::vector<std::thread> threads;
};

}  // namespace testing_support
