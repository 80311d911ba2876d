#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalServices.h"

namespace {

using Clock = std::chrono::steady_clock;

// Programs in processes of their own, each read by a thread of its own; each prints its process id first
// (the shell execs the program in its place) so that a test can kill it.
class Programs {
public:
    explicit Programs(const std::vector<std::string>& commands)
        : out(commands.size()), done(commands.size()) {
        for (std::size_t i = 0; i < commands.size(); ++i)
            Start(i, commands[i]);
    }
    ~Programs() {
        for (std::size_t i = 0; i < out.size(); ++i)
            Kill(static_cast<int>(i), SIGKILL);
        for (std::thread& t : threads)
            t.join();
    }

    // Adds a program; returns its index.
    int Add(const std::string& command) {
        std::lock_guard lock(mutex);
        out.emplace_back();
        done.push_back(false);
        const int index = static_cast<int>(out.size()) - 1;
        StartLocked(index, command);
        return index;
    }

    bool WaitFor(int program, const std::string& text, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, limit, [&] { return Has(program, text) || done[program]; }) &&
               Has(program, text);
    }
    bool WaitEnded(int program, std::chrono::seconds limit) {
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
    void Start(std::size_t i, const std::string& command) {
        std::lock_guard lock(mutex);
        StartLocked(static_cast<int>(i), command);
    }
    void StartLocked(int i, const std::string& command) {
        threads.emplace_back([this, i, command] { Run(i, "echo pid $$; exec " + command + " 2>&1"); });
    }
    void Run(int i, const std::string& command) {
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
            std::lock_guard lock(mutex);
            out[i] += buffer;
            changed.notify_all();
        }
        const int status = pipe ? pclose(pipe) : -1;
        std::lock_guard lock(mutex);
        out[i] += "exit " + std::to_string(status) + "\n";
        done[i] = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> out;
    std::vector<char> done;
    std::vector<std::thread> threads;
};

// A loopback port that nothing listens on now.
std::uint16_t FreePort() {
    testing_support::LocalServices probe;
    return probe.Port();
}

std::string Peer(std::uint16_t port, double seconds) {
    return std::string(MANIOBRA_ONLINE_PEER) + " --embedded --services 127.0.0.1:" + std::to_string(port) +
           " --seconds " + std::to_string(seconds);
}

int MostAvatarsSeen(const std::string& output) {
    int most = 0;
    const std::regex line("avatars now: (\\d+)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        most = std::max(most, std::stoi((*it)[1]));
    return most;
}

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(MeetingProcessTest, EightProgramsStartedTogetherWithoutServicesShareTheOneThatStarts) {
    constexpr int kPrograms = 8;
    const std::uint16_t port = FreePort();
    Programs programs(std::vector<std::string>(kPrograms, Peer(port, 10.0)));
    int embedded = 0, clients = 0;
    for (int i = 0; i < kPrograms; ++i) {
        ASSERT_TRUE(programs.WaitEnded(i, std::chrono::seconds(40)));
        const std::string output = programs.Output(i);
        embedded += Occurrences(output, "services: embedded\n");
        EXPECT_EQ(output.find("not signed in"), std::string::npos) << output;
        EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
        const bool host = output.find("Network: started as host") != std::string::npos;
        const bool client = output.find("Network: started as client") != std::string::npos;
        EXPECT_TRUE(host != client) << "each program is host or client:\n" << output;
        if (client) {
            ++clients;
            // Its own avatar and its host's at least.
            EXPECT_GE(MostAvatarsSeen(output), 2) << output;
        }
    }
    EXPECT_EQ(embedded, 1);
    RecordProperty("clients", clients);
}

TEST(MeetingProcessTest, WhenTheHostsProgramDiesTheOtherSaysSoWithinSixSecondsAndRunsOn) {
    const std::uint16_t port = FreePort();
    // The host carries the services, as the first trainee's program does; the other is the program
    // itself, its log read through a pipe as when redirected.
    Programs programs({Peer(port, 60.0)});
    ASSERT_TRUE(programs.WaitFor(0, "Network: started as host", std::chrono::seconds(20)))
        << programs.Output(0);
    const int other = programs.Add(
        std::string(MANIOBRA_PROGRAM) +
        " --headless --scene OnlineScene --frames 5000000 --services 127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(programs.WaitFor(other, "Network: started as client", std::chrono::seconds(20)))
        << programs.Output(other);
    ASSERT_TRUE(programs.WaitFor(0, "avatars now: 2", std::chrono::seconds(20))) << programs.Output(0);

    programs.Kill(0, SIGKILL);
    const auto killed = Clock::now();
    ASSERT_TRUE(programs.WaitFor(other, "[error] Network: the connection to the relay was lost",
                                 std::chrono::seconds(6)))
        << programs.Output(other);
    EXPECT_LE(Clock::now() - killed, std::chrono::seconds(6));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(programs.Ended(other)) << programs.Output(other);
}
