#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildPrograms.h"
#include "support/LocalServices.h"

namespace {

// Root, head, left hand, right hand (position, rotation) and each hand's "Trigger" and "Grip".
constexpr int kValues = 4 * 7 + 4;
// Poses cross the network as 32-bit floats and the report prints 7 digits.
constexpr float kTolerance = 1e-4f;

struct Report {
    std::uint32_t id = 0;
    std::vector<float> own;
    std::map<std::uint32_t, std::vector<float>> seen;
    std::map<std::uint32_t, int> moves;
};

// Scripted peers of the online peer program, each in its own process; every peer ends when the test
// creates its file.
class Peers {
public:
    Peers(std::uint16_t port, int count, bool forgeOnFirst, int fps) : dir(MakeDir()) {
        for (int i = 0; i < count; ++i) {
            std::string command = std::string(MANIOBRA_ONLINE_PEER) +
                                  " --services 127.0.0.1:" + std::to_string(port) + " --peers " +
                                  std::to_string(count) + " --seconds 60 --report " + ReportFile() +
                                  " --until " + Until(i) + " --fps " + std::to_string(fps);
            if (forgeOnFirst && i == 0) command += " --forge";
            programs.Add(command);
            // The first hosts; the others join once its lobby exists.
            if (i == 0) WaitFor(0, "Network: started as host", std::chrono::seconds(20));
        }
    }
    ~Peers() {
        for (int i = 0; i < Count(); ++i)
            Release(i);
        for (int i = 0; i < Count(); ++i)
            programs.WaitEnded(i, std::chrono::seconds(30));
        std::filesystem::remove_all(dir);
    }

    bool WaitFor(int peer, const std::string& text, std::chrono::seconds limit) {
        return programs.WaitFor(peer, text, limit);
    }
    bool WaitEnded(int peer, std::chrono::seconds limit) { return programs.WaitEnded(peer, limit); }
    // Every peer reports what it sees, once per new `round`; the file appears whole.
    void AskForReports(int round) {
        std::ofstream(ReportFile() + ".new") << round;
        std::filesystem::rename(ReportFile() + ".new", ReportFile());
    }
    void Release(int peer) { std::ofstream(Until(peer)) << "go"; }
    std::string Output(int peer) { return programs.Output(peer); }
    int Count() { return programs.Count(); }

private:
    static std::filesystem::path MakeDir() {
        const auto d = std::filesystem::temp_directory_path() /
                       ("maniobra_peers_" + std::to_string(::getpid()) + "_" +
                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(d);
        return d;
    }
    std::string ReportFile() const { return (dir / "report").string(); }
    std::string Until(int peer) const { return (dir / ("until" + std::to_string(peer))).string(); }

    std::filesystem::path dir;
    testing_support::ChildPrograms programs;
};

// The last report in `output`.
Report Parse(const std::string& output) {
    Report r;
    std::istringstream lines(output.substr(0, output.rfind("reported")));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        std::uint32_t id = 0;
        in >> kind >> id;
        if (kind != "own" && kind != "seen") continue;
        std::vector<float> values(kValues);
        for (float& v : values)
            in >> v;
        if (kind == "own") {
            r.id = id;
            r.own = values;
        } else {
            std::string word;
            in >> word >> r.moves[id];
            r.seen[id] = values;
        }
    }
    return r;
}

// Every peer sees every other peer's avatar (but the one `forger` forged) where its owner put it, with
// its owner's hand values, and saw its head move on the way there.
void ExpectEveryoneSeesEveryone(const std::vector<Report>& reports, int forger = -1) {
    for (std::size_t p = 0; p < reports.size(); ++p) {
        const Report& viewer = reports[p];
        ASSERT_EQ(viewer.own.size(), static_cast<std::size_t>(kValues)) << "peer " << p;
        for (std::size_t q = 0; q < reports.size(); ++q) {
            if (q == p) continue;
            const Report& owner = reports[q];
            if (static_cast<int>(p) == forger && viewer.seen.find(owner.id) == viewer.seen.end()) continue;
            const auto seen = viewer.seen.find(owner.id);
            ASSERT_NE(seen, viewer.seen.end()) << "peer " << viewer.id << " misses " << owner.id;
            for (int v = 0; v < kValues; ++v)
                EXPECT_NEAR(seen->second[v], owner.own[v], kTolerance)
                    << "peer " << viewer.id << " sees value " << v << " of " << owner.id;
            EXPECT_GE(viewer.moves.at(owner.id), 2) << "peer " << viewer.id << " on " << owner.id;
        }
    }
}

bool Matches(const std::vector<Report>& reports, int forger) {
    for (std::size_t p = 0; p < reports.size(); ++p)
        for (std::size_t q = 0; q < reports.size(); ++q) {
            if (q == p || static_cast<int>(p) == forger) continue;
            const auto seen = reports[p].seen.find(reports[q].id);
            if (seen == reports[p].seen.end() || reports[q].own.size() != seen->second.size()) return false;
            for (std::size_t v = 0; v < seen->second.size(); ++v)
                if (std::abs(seen->second[v] - reports[q].own[v]) > kTolerance) return false;
        }
    return true;
}

// Reports once every peer has settled; on a loaded machine an unreliable pose can come late past that,
// so reports are asked for again until they agree or `limit` has passed.
std::vector<Report> WaitForReports(Peers& peers, std::chrono::seconds limit, int forger = -1) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (int i = 0; i < peers.Count(); ++i)
        EXPECT_TRUE(peers.WaitFor(i, "settled", limit)) << peers.Output(i);
    std::vector<Report> reports;
    for (int round = 1;; ++round) {
        peers.AskForReports(round);
        reports.clear();
        for (int i = 0; i < peers.Count(); ++i) {
            EXPECT_TRUE(peers.WaitFor(i, "reported " + std::to_string(round) + "\n", limit))
                << peers.Output(i);
            reports.push_back(Parse(peers.Output(i)));
        }
        if (Matches(reports, forger) || std::chrono::steady_clock::now() > deadline ||
            testing::Test::HasFailure())
            return reports;
    }
}

}  // namespace

TEST(ManyProcessTest, TwoPeersSeeEachOthersPathEndAndTheOneLeftSeesTheLeaverGo) {
    testing_support::LocalServices services;
    Peers peers(services.Port(), 2, false, 60);
    const std::vector<Report> reports = WaitForReports(peers, std::chrono::seconds(40));
    ASSERT_FALSE(HasFatalFailure());
    ExpectEveryoneSeesEveryone(reports);

    // The client leaves: the host drops its avatar, which moves no more there, and goes on.
    peers.Release(1);
    ASSERT_TRUE(peers.WaitEnded(1, std::chrono::seconds(20)));
    EXPECT_TRUE(peers.WaitFor(0, "avatars now: 1", std::chrono::seconds(20))) << peers.Output(0);
    peers.Release(0);
    ASSERT_TRUE(peers.WaitEnded(0, std::chrono::seconds(20)));
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(peers.Output(i).find("exit 0"), std::string::npos) << peers.Output(i);
        EXPECT_EQ(peers.Output(i).find("error: Network"), std::string::npos) << peers.Output(i);
    }
}

TEST(ManyProcessTest, TwentyPeersSeeEveryoneAndIgnoreAHeadPoseFromItsNonOwner) {
    testing_support::LocalServices services;
    constexpr int kPeers = 20;
    // A lower frame rate keeps the relay's load within what a loaded or instrumented test machine carries.
    Peers peers(services.Port(), kPeers, true, 20);
    const std::vector<Report> reports = WaitForReports(peers, std::chrono::seconds(50), 0);
    ASSERT_FALSE(HasFatalFailure());
    // The host sent a head of its own making for the forged avatar every frame; everyone else still
    // sees the owner's head (checked above) and counted the host's writes as from a non-owner.
    ExpectEveryoneSeesEveryone(reports, 0);
    if (HasFailure())
        for (int i = 0; i < kPeers; ++i)
            ADD_FAILURE() << "peer output " << i << ":\n" << peers.Output(i);
    const std::string host = peers.Output(0);
    const auto at = host.find("forged ");
    ASSERT_NE(at, std::string::npos) << host;
    const std::uint32_t forged = std::stoul(host.substr(at + 7));
    EXPECT_EQ(reports[0].seen.count(forged), 0u);
    for (int i = 0; i < kPeers; ++i)
        peers.Release(i);
    for (int i = 0; i < kPeers; ++i) {
        ASSERT_TRUE(peers.WaitEnded(i, std::chrono::seconds(30)));
        const std::string output = peers.Output(i);
        EXPECT_NE(output.find("exit 0"), std::string::npos) << output;
        if (i > 0) {
            EXPECT_EQ(output.find("not-owner drops: 0\n"), std::string::npos) << output;
        }
    }
}
