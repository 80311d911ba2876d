/*
 * Runs the peer program twice against services held by the test and checks the meeting from the
 * printed text alone. Each thread blocks in RunPeer until its program ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "support/LocalServices.h"

namespace {

// Runs the online peer program to its end and returns what it printed.
std::string RunPeer(std::uint16_t port, double seconds) {
    // Standard error is folded into standard output, since popen reads only the latter.
    const std::string command = std::string(MANIOBRA_ONLINE_PEER) +
                                " --services 127.0.0.1:" + std::to_string(port) + " --seconds " +
                                std::to_string(seconds) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // pclose also waits for the program to end.
    pclose(pipe);
    return out;
}

}  // namespace

TEST(TwoProcessTest, TheFirstProgramHostsAndTheSecondJoinsItsAllocation) {
    testing_support::LocalServices services;
    std::string first, second;
    std::thread a([&] { first = RunPeer(services.Port(), 7.0); });
    // The head start lets the first program open its lobby. The second then runs from 1.5 to about
    // 5.5 seconds, inside the first one's seven.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    std::thread b([&] { second = RunPeer(services.Port(), 4.0); });
    // The strings are written by the threads and may be read only after both joins.
    a.join();
    b.join();
    EXPECT_NE(first.find("Network: started as host"), std::string::npos) << first;
    EXPECT_NE(second.find("Network: started as client"), std::string::npos) << second;
    EXPECT_NE(second.find("avatars: 2"), std::string::npos) << second;
    // The first saw the second's avatar come and, once it ended, go.
    EXPECT_NE(first.find("avatars: 1"), std::string::npos) << first;
    EXPECT_EQ(second.find("[error] "), std::string::npos) << second;
}
