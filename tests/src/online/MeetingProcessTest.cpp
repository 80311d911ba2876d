/*
 * Runs the online programs as separate processes and judges them by the text they print. One case
 * starts eight together on a port without services and adds up how many embedded them; the other
 * kills the hosting process and times the error line of the survivor. Both first take an unused
 * port, put it into the command lines and then wait, with a limit, on what ChildPrograms has
 * collected.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildPrograms.h"
#include "support/LocalServices.h"

namespace {

using Clock = std::chrono::steady_clock;

using Programs = testing_support::ChildPrograms;

// A loopback port that nothing listens on now.
std::uint16_t FreePort() {
    // The probe's services end with this scope, after the port number has been copied into the
    // return value, so the number outlives its listener.
    testing_support::LocalServices probe;
    return probe.Port();
}

std::string Peer(std::uint16_t port, double seconds) {
    return std::string(MANIOBRA_ONLINE_PEER) + " --embedded --services 127.0.0.1:" + std::to_string(port) +
           " --seconds " + std::to_string(seconds);
}

int MostAvatarsSeen(const std::string& output) {
    int most = 0;
    // Each report gives the count at one moment, so the largest is kept: reports of 1, 2 and 1
    // give 2, and output without a report gives 0.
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
        // The output is read only once the program has ended, so the searches below see all of it.
        ASSERT_TRUE(programs.WaitEnded(i, std::chrono::seconds(40)));
        const std::string output = programs.Output(i);
        embedded += Occurrences(output, "services: embedded\n");
        EXPECT_EQ(output.find("not signed in"), std::string::npos) << output;
        EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
        const bool host = output.find("Network: started as host") != std::string::npos;
        const bool client = output.find("Network: started as client") != std::string::npos;
        // With two booleans, != is an exclusive or: a program that reports both roles, or neither,
        // fails.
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

    // SIGKILL cannot be caught, so the host sends no farewell and the other program has to notice
    // the loss by itself.
    programs.Kill(0, SIGKILL);
    const auto killed = Clock::now();
    ASSERT_TRUE(programs.WaitFor(other, "[error] Network: the connection to the relay was lost",
                                 std::chrono::seconds(6)))
        << programs.Output(other);
    EXPECT_LE(Clock::now() - killed, std::chrono::seconds(6));
    // A second more shows that the error line was not the program's last act before ending.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_FALSE(programs.Ended(other)) << programs.Output(other);
}
