// The services program misused: each test starts a real `maniobra-services` on a free loopback port
// (with short limits made for the test where it needs them) and reaches it only over the network.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/EnetRuntime.h"
#include "engine/net/RelayConnection.h"
#include "engine/net/ServiceError.h"
#include "engine/net/ServicesClient.h"

using namespace std::chrono_literals;
using engine::ServiceError;
using engine::ServicesClient;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// A program in a process of its own, its standard output and error in a file.
class Child {
public:
    // The file name is settled before the fork, so both processes know it. The process id keeps
    // parallel test programs apart, and the counter keeps the children of one program apart.
    explicit Child(std::vector<std::string> args) {
        static int count = 0;
        output = std::filesystem::temp_directory_path() /
                 ("maniobra_services_test_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
        pid = ::fork();
        if (pid == 0) {
            // Both descriptors are duplicated from this one open file and share its write
            // position, so output and errors follow each other instead of overwriting.
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            std::vector<char*> argv;
            // The pointers lead into `args`, which was taken by value and lives until execv
            // replaces the process.
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~Child() {
        // A child that was already waited for is left alone, because its process id may belong to
        // another process by now.
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove(output);
    }
    // Reads the file from its start at each call, also while the program is still writing to it.
    std::string Output() const {
        std::ifstream in(output);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Waits until the output holds `pattern`; its first group, or empty after `limit`.
    std::string WaitFor(const std::regex& pattern, std::chrono::milliseconds limit = 10s) const {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            std::smatch m;
            // The whole output is searched again each time, so a line that was half written at one
            // look is matched at a later one.
            const std::string out = Output();
            // A pattern without a group gives the whole match, which leaves the empty string as
            // the sign of a timeout for the patterns used here.
            if (std::regex_search(out, m, pattern)) return m.size() > 1 ? m[1].str() : m[0].str();
            std::this_thread::sleep_for(20ms);
        }
        return {};
    }
    // Blocks without a limit until the program ends, so it suits programs that stop by themselves
    // or were just killed. Gives -1 when a signal ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // SIGKILL cannot be caught, so the program gets no chance to sign off or clean up. The wait
    // then reaps it and marks it as exited.
    void Kill() {
        ::kill(pid, SIGKILL);
        Wait();
    }
    // Resident memory in kB.
    long Resident() const {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        // The kernel writes the line as a label, blanks, a number and a unit. The conversion skips
        // the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        // The process is gone or has no such line.
        return -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
    std::filesystem::path output;
};

// The services program as a child process, together with the two ports it reports. The base class
// starts the process first, and the constructor body then waits for the line that names the ports.
class Services : public Child {
public:
    explicit Services(std::vector<std::string> options = {}) : Child(Arguments(std::move(options))) {
        // The group spans both numbers, for example "4000 (relay UDP 4001". The first conversion
        // stops at the blank and gives 4000; the text after the last blank gives 4001.
        const std::string ports = WaitFor(std::regex("listening on 127\\.0\\.0\\.1:(\\d+ \\(relay UDP \\d+)\\)"));
        // Both ports stay 0 when the program did not report in time, which a test can check before
        // going on.
        if (ports.empty()) return;
        port = static_cast<std::uint16_t>(std::stoi(ports));
        relayPort = static_cast<std::uint16_t>(std::stoi(ports.substr(ports.rfind(' ') + 1)));
    }
    std::uint16_t port = 0;
    std::uint16_t relayPort = 0;

    // Each call makes a separate client with its own session, so different profiles act as
    // different players.
    std::unique_ptr<ServicesClient> SignedIn(const std::string& profile) const {
        auto client = std::make_unique<ServicesClient>("127.0.0.1", port);
        client->Initialize(profile);
        client->SignInAnonymously();
        return client;
    }
    json Health() const {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(2s);
        const auto result = client.Get("/v1/health");
        // A failed call or another status gives a null JSON value rather than an empty object.
        return result && result->status == 200 ? json::parse(result->body) : json();
    }

private:
    // Static, because it runs before the base class and this object are constructed.
    static std::vector<std::string> Arguments(std::vector<std::string> options) {
        // Port 0 lets the system choose a free port, so services of several tests can run side by
        // side. The chosen number is read back from the output.
        std::vector<std::string> args{MANIOBRA_SERVICES, "--listen", "127.0.0.1:0"};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
};

int Connect(std::uint16_t port) {
    // The close-on-exec flag keeps this socket out of programs started later, which would
    // otherwise hold the connection open after the test closed it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the service sends on `fd` within `limit`, until it closes; `closed` tells whether it did.
std::string Receive(int fd, std::chrono::milliseconds limit, bool* closed = nullptr) {
    std::string got;
    const auto end = Clock::now() + limit;
    if (closed) *closed = false;
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        // Waits in slices of 10 ms, so the limit is noticed soon even when nothing arrives.
        if (::poll(&p, 1, 10) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed by the service.
        if (n <= 0) {
            if (closed) *closed = true;
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// Turns the client's exceptions into a status that can be compared. A call that returns normally
// counts as 200, and `what` is then left as it was; exceptions of other types pass through.
int StatusOf(const std::function<void()>& call, std::string* what = nullptr) {
    try {
        call();
    } catch (const ServiceError& e) {
        if (what) *what = e.what();
        return e.Status();
    }
    return 200;
}

// A raw call with a JSON text of the test's making as its body.
int Post(std::uint16_t port, const std::string& path, const std::string& body, const std::string& token = {}) {
    httplib::Client client("127.0.0.1", port);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto result = client.Post(path, headers, body, "application/json");
    // 0 stands for no answer at all and cannot be mistaken for an HTTP status.
    return result ? result->status : 0;
}

// Signs in with a raw request and returns the bare token, for tests that build their own HTTP
// calls. Empty when the service did not answer.
std::string TokenOf(std::uint16_t port, const std::string& profile) {
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Post("/v1/auth/anonymous", json{{"profile", profile}}.dump(), "application/json");
    return result ? json::parse(result->body)["sessionToken"].get<std::string>() : "";
}

// The host leaves the host connection data empty, while ClientData below fills in what the join
// call returned about the host.
engine::RelayServerData HostData(const engine::Allocation& a) {
    return {a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData, {}, false};
}
engine::RelayServerData ClientData(const engine::JoinAllocation& a) {
    return {a.relayServer.ipV4, a.relayServer.port, a.allocationIdBytes, a.key, a.connectionData,
            a.hostConnectionData, false};
}

// Polls `connection` until it leaves Connecting, or `limit` passes.
engine::RelayConnection::State Settle(engine::RelayConnection& connection, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (connection.GetState() == engine::RelayConnection::State::Connecting && Clock::now() < end) {
        // The handshake advances through these polls; sleeping alone would leave the state at
        // Connecting.
        connection.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return connection.GetState();
}

// Lobby options with one public entry that holds the code. The limit tests pass made-up codes
// here, the relay test a real one.
engine::CreateLobbyOptions WithCode(const std::string& code) {
    engine::CreateLobbyOptions options;
    options.data["JOIN_CODE"] = engine::DataObject{engine::DataVisibility::Public, code, std::nullopt};
    return options;
}

}  // namespace

// The child is started directly here, since these runs are expected to exit and never report a
// port.
TEST(ServicesProgramTest, HelpListsEveryLimitAndABadArgumentIsNamed) {
    Child help({MANIOBRA_SERVICES, "--help"});
    // Waiting for the exit first makes sure that the output read next is complete.
    EXPECT_EQ(help.Wait(), 0);
    const std::string usage = help.Output();
    for (const char* option :
         {"--listen", "--lobby-timeout", "--session-timeout", "--join-timeout", "--lobbies-per-player",
          "--allocations-per-player", "--max-members", "--lobby-entries", "--lobby-entry-bytes",
          "--request-timeout", "--max-connections", "--max-header-bytes", "--max-body-bytes", "--hello-timeout",
          "--relay-per-address", "--relay-ids"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;

    // The rows cover values that a number parser may accept but a limit must not, such as
    // infinity, "nan", zero, negatives and fractions of whole numbers, as well as repeated,
    // unknown and unfinished options.
    const struct {
        std::vector<std::string> args;
        std::string named;
    } bad[] = {
        {{"--lobby-timeout", "inf"}, "--lobby-timeout needs seconds from 0.001 to 86400, got \"inf\""},
        {{"--lobby-timeout", "nan"}, "got \"nan\""},
        {{"--lobby-timeout", "1e300"}, "got \"1e300\""},
        {{"--lobby-timeout", "1e10"}, "got \"1e10\""},
        {{"--session-timeout", "0"}, "--session-timeout needs seconds"},
        {{"--hello-timeout", "-1"}, "--hello-timeout needs seconds"},
        {{"--listen", "127.0.0.1:0", "--listen", "127.0.0.1:1"}, "--listen given twice"},
        {{"--listen", "nowhere"}, "--listen needs ADDRESS:PORT, got \"nowhere\""},
        {{"--max-connections", "0"}, "--max-connections needs a whole number from 1 to 4096, got \"0\""},
        {{"--relay-ids", "20.5"}, "--relay-ids needs a whole number"},
        {{"--frobnicate", "1"}, "unknown argument \"--frobnicate\""},
        {{"--max-body-bytes"}, "--max-body-bytes needs a value"},
    };
    for (const auto& c : bad) {
        std::vector<std::string> args{MANIOBRA_SERVICES};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Child child(args);
        // Here too code 2 marks a bad command line, and the message must quote the option or the
        // value.
        EXPECT_EQ(child.Wait(), 2) << c.named;
        EXPECT_NE(child.Output().find(c.named), std::string::npos) << child.Output();
    }
}

// A hundred clients send one request head byte by byte. The service must go on answering others
// meanwhile, and must measure its timeout over the whole request and not from the last byte
// received.
TEST(ServicesProgramTest, SlowClientsNeitherHoldTheServiceNorStayPastTheRequestTimeout) {
    Services services({"--request-timeout", "1.5"});
    ASSERT_NE(services.port, 0) << services.Output();
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i)
        slow.push_back(Connect(services.port));
    // At one byte per 50 ms, about 30 bytes are sent within the timeout of 1.5 s, which ends
    // before the head does.
    const std::string head = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Padding: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n";
    std::atomic<bool> trickling = true;
    std::thread trickler([&] {
        for (std::size_t at = 0; trickling && at < head.size(); ++at) {
            // A connection that the service has closed gives an error here instead of a signal
            // that would end the test program, and a full socket is passed over instead of holding
            // up the others.
            for (const int fd : slow)
                (void)::send(fd, &head[at], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(50ms);
        }
    });
    // While they trickle, a health request is answered within a second, every time.
    const auto end = Clock::now() + 2500ms;
    int answered = 0;
    while (Clock::now() < end) {
        httplib::Client client("127.0.0.1", services.port);
        client.set_connection_timeout(1s);
        client.set_read_timeout(1s);
        const auto start = Clock::now();
        const auto result = client.Get("/v1/health");
        ASSERT_TRUE(result && result->status == 200) << "no answer while 100 clients trickle";
        EXPECT_LT(Clock::now() - start, 1s);
        ++answered;
        std::this_thread::sleep_for(100ms);
    }
    trickling = false;
    // The thread uses the sockets and the flag by reference, so it has to end before the sockets
    // are read and closed below.
    trickler.join();
    // A round takes 100 ms and the time of one answer, so 2.5 s has room for about 25; more than
    // 10 shows that the answers came steadily.
    EXPECT_GT(answered, 10);
    // Their requests took longer than the timeout: each was closed unanswered.
    for (const int fd : slow) {
        bool closed = false;
        EXPECT_EQ(Receive(fd, 500ms, &closed), "");
        EXPECT_TRUE(closed);
        ::close(fd);
    }
}

// Fills the service's 8 places with silent connections and checks that a ninth gets its refusal
// without having sent a request.
TEST(ServicesProgramTest, PastTheConnectionLimitANewConnectionIsRefusedAtOnce) {
    Services services({"--max-connections", "8", "--request-timeout", "1"});
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i)
        idle.push_back(Connect(services.port));
    // A connection can be complete for the client before the service has accepted it. The pause
    // lets the service count the eight first.
    std::this_thread::sleep_for(100ms);
    const int extra = Connect(services.port);
    const auto start = Clock::now();
    bool closed = false;
    const std::string answer = Receive(extra, 1000ms, &closed);
    // Well below the request timeout of 1 s, so the close must come from the connection limit and
    // not from that timeout.
    EXPECT_LT(Clock::now() - start, 300ms);
    EXPECT_NE(answer.find("503"), std::string::npos) << answer;
    EXPECT_NE(answer.find("too many connections"), std::string::npos) << answer;
    EXPECT_TRUE(closed);
    ::close(extra);
    // The idle ones are closed by the request timeout, and the service answers again.
    std::this_thread::sleep_for(1300ms);
    for (const int fd : idle)
        ::close(fd);
    EXPECT_EQ(services.Health().value("status", ""), "ok");
}

// Declares bodies far beyond the limits and checks that each refusal is decided from the head,
// without the body being stored.
TEST(ServicesProgramTest, OversizedHeadsAndBodiesAreRefusedWithoutTheServiceGrowing) {
    Services services;
    const std::string token = TokenOf(services.port, "big00001");
    ASSERT_FALSE(token.empty());
    // Taken after the first sign-in, so memory that is needed once for handling a request is not
    // counted as growth.
    const long before = services.Resident();
    // Four 200 MB bodies at once, without a token and with one, and a head past its limit.
    const struct {
        // A missing token is refused with 401 before the length matters. With a token, or on the
        // sign-in path that needs none, the length gives 413. A chunked body declares no length
        // and gives 411.
        std::string head;
        const char* status;
    } cases[] = {
        {"POST /v1/lobbies HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 200000000\r\n\r\n",
         "401"},
        {"POST /v1/lobbies HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
             "\r\nContent-Type: application/json\r\nContent-Length: 200000000\r\n\r\n",
         "413"},
        {"POST /v1/auth/anonymous HTTP/1.1\r\nHost: x\r\nContent-Length: 200000000\r\n\r\n", "413"},
        {"POST /v1/relay/join HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
             "\r\nTransfer-Encoding: chunked\r\n\r\n",
         "411"},
    };
    std::vector<std::thread> senders;
    // Sized before the threads start. Each thread writes its own element, so no lock is needed.
    std::vector<std::string> answers(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        senders.emplace_back([&, i] {
            const int fd = Connect(services.port);
            (void)::send(fd, cases[i].head.data(), cases[i].head.size(), MSG_NOSIGNAL);
            const std::string chunk(1 << 16, 'x');
            // Pushes body bytes as long as the service takes them, up to 64 MB.
            for (int n = 0; n < 1024; ++n) {
                pollfd p{fd, POLLOUT, 0};
                // Stops when the socket takes nothing for 200 ms or the service has closed it;
                // both mean that the body is no longer being read.
                if (::poll(&p, 1, 200) <= 0 || ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
            }
            answers[i] = Receive(fd, 500ms);
            ::close(fd);
        });
    for (std::thread& t : senders)
        t.join();
    // An empty answer is allowed here: when a connection is closed with unread data, TCP may reset
    // it, and the reset can discard an answer already on its way. The next round sends no body and
    // so insists on the answer.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        if (!answers[i].empty()) {
            EXPECT_NE(answers[i].find(cases[i].status), std::string::npos) << answers[i];
        }
    // Without a body sent, each is answered with its refusal.
    for (const auto& c : cases) {
        const int fd = Connect(services.port);
        (void)::send(fd, c.head.data(), c.head.size(), MSG_NOSIGNAL);
        const std::string answer = Receive(fd, 1000ms);
        // The first 12 characters are the protocol, a blank and the status, as in "HTTP/1.1 413".
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << answer;
        ::close(fd);
    }
    const int fd = Connect(services.port);
    const std::string longHead = "GET /v1/health HTTP/1.1\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n";
    (void)::send(fd, longHead.data(), longHead.size(), MSG_NOSIGNAL);
    bool closed = false;
    // The kind of refusal is left open: an error answer or a plain close will do, as long as the
    // request does not succeed.
    EXPECT_EQ(Receive(fd, 1000ms, &closed).find("200 OK"), std::string::npos);
    EXPECT_TRUE(closed);
    ::close(fd);
    // 4096 kB is a small part of even one declared body of 200 MB, so storing a body would show.
    EXPECT_LT(services.Resident() - before, 4096) << "kB grown";
    EXPECT_EQ(services.Health().value("status", ""), "ok");
}

// Sends number texts that a careless conversion would turn into valid values, and expects a
// refusal for each.
TEST(ServicesProgramTest, NumbersThatAreNotIntegersInRangeAreRefused) {
    Services services;
    const std::string token = TokenOf(services.port, "nums0001");
    // The number is pasted into the JSON as text, so the service receives exactly this spelling;
    // building it through a JSON library could change it.
    const auto lobby = [&](const std::string& maxPlayers) {
        return Post(services.port, "/v1/lobbies",
                    R"({"name":"Lobby Name","isPrivate":false,"maxPlayers":)" + maxPlayers + "}", token);
    };
    // The accepted case comes first and shows that the later refusals are due to the number and
    // not to the rest of the request.
    EXPECT_EQ(lobby("20"), 200);
    // 4294967316 is 2^32 + 20 and would become a valid 20 if cut to 32 bits. The last value is
    // 2^64, one past the largest unsigned 64-bit number.
    for (const char* bad : {"4294967316", "20.9", "20.0", "-1", "0", "\"20\"", "1e3", "18446744073709551616"})
        EXPECT_EQ(lobby(bad), 400) << bad;
    // 4294967298 is 2^32 + 2, which would pass as 2 after the same cut.
    for (const char* bad : {"4294967298", "2.5", "true"})
        EXPECT_EQ(Post(services.port, "/v1/relay/allocations", std::string(R"({"maxConnections":)") + bad + "}", token),
                  400)
            << bad;
    // The range check must also reach nested fields: the index is 2^32 + 1, which would become 1.
    EXPECT_EQ(Post(services.port, "/v1/lobbies",
                   R"({"name":"L","isPrivate":false,"maxPlayers":2,"data":{"K":{"visibility":"public","value":"v","index":4294967297}}})",
                   token),
              400);
}

// Crowds the relay with connections that never identify themselves, then checks that they are
// dropped in time for a real peer, and that one address alone cannot take the places.
TEST(ServicesProgramTest, IdleRelayConnectionsAreDroppedAfterTheDeadlineWhileARealPeerConnects) {
    Services services;
    auto owner = services.SignedIn("relay001");
    const engine::Allocation allocation = owner->CreateAllocation(4);
    engine::EnsureEnet();
    // 1,100 connections that never prove a slot, from 20 addresses of the loopback network.
    std::vector<ENetHost*> idle;
    // 20 addresses with 55 connections each make 1,100. 55 stays below the bound of 64 per address
    // that the end of this test checks.
    for (int i = 0; i < 20; ++i) {
        ENetAddress from{};
        enet_address_set_host_ip(&from, ("127.0.0." + std::to_string(2 + i)).c_str());
        // The port was left at 0, so the system picks one. The host has room for 55 peers with one
        // channel each and no bandwidth limit.
        ENetHost* h = enet_host_create(&from, 55, 1, 0, 0);
        ASSERT_NE(h, nullptr);
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = services.relayPort;
        // These calls only start the connections; the handshakes proceed when the hosts are
        // serviced below.
        for (int p = 0; p < 55; ++p)
            enet_host_connect(h, &to, 1, 0);
        idle.push_back(h);
    }
    int connected = 0, dropped = 0;
    auto serviceIdle = [&] {
        for (ENetHost* h : idle) {
            ENetEvent e;
            // A wait of 0 handles what is there and returns, so one loop can serve the 20 hosts in
            // turn.
            while (enet_host_service(h, &e, 0) > 0) {
                if (e.type == ENET_EVENT_TYPE_CONNECT) ++connected;
                if (e.type == ENET_EVENT_TYPE_DISCONNECT) ++dropped;
                // A received packet belongs to the receiver, who has to free it.
                if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
            }
        }
    };
    const auto fill = Clock::now() + 1s;
    while (Clock::now() < fill) {
        serviceIdle();
        std::this_thread::sleep_for(1ms);
    }
    // Fewer than the 1,100 started are required, since the relay need not have room for each of
    // them.
    EXPECT_GE(connected, 1000) << "the relay's places are taken";
    engine::RelayConnection real;
    real.Connect(HostData(allocation));
    const auto start = Clock::now();
    while (real.GetState() == engine::RelayConnection::State::Connecting && Clock::now() - start < 8s) {
        real.Poll();
        // The idle hosts must be serviced all along. They keep answering at the protocol level, so
        // a drop comes from the relay's own deadline and not from a silent peer timing out.
        serviceIdle();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(real.GetState(), engine::RelayConnection::State::Connected);
    // The loop above waits up to 8 s, so a slow connection fails here with its time measured
    // instead of just being cut off.
    EXPECT_LT(Clock::now() - start, 5s);
    // Those that got in late are dropped at their own deadline; the real peer stays.
    const auto late = Clock::now() + 5s;
    int peers = -1;
    // Asks again until one peer is left. -1 stands for a missing field and cannot be taken for
    // success.
    while (Clock::now() < late && (peers = services.Health().value("relayPeers", -1)) != 1) {
        // 50 ms of polling between two health requests keeps the real connection served while the
        // idle ones run out.
        for (const auto until = Clock::now() + 50ms; Clock::now() < until;) {
            real.Poll();
            serviceIdle();
            std::this_thread::sleep_for(1ms);
        }
    }
    EXPECT_EQ(peers, 1) << "the idle ones were dropped";
    EXPECT_EQ(real.GetState(), engine::RelayConnection::State::Connected);
    // The drops must also have arrived at the clients, not just in the service's own count.
    EXPECT_GT(dropped, 0);
    for (ENetHost* h : idle)
        enet_host_destroy(h);

    // From one address, at most the per-address bound get a place at all.
    ENetAddress from{};
    // An address that the idle hosts did not use, so its count starts from nothing.
    enet_address_set_host_ip(&from, "127.0.0.40");
    ENetHost* one = enet_host_create(&from, 100, 1, 0, 0);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = services.relayPort;
    for (int p = 0; p < 100; ++p)
        enet_host_connect(one, &to, 1, 0);
    const auto settle = Clock::now() + 1s;
    while (Clock::now() < settle) {
        ENetEvent e;
        while (enet_host_service(one, &e, 1) > 0)
            if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
    }
    // Counts the peers that are connected now. Counting connect events would include those that
    // got in and were dropped again.
    int alive = 0;
    for (std::size_t p = 0; p < one->peerCount; ++p)
        alive += one->peers[p].state == ENET_PEER_STATE_CONNECTED;
    EXPECT_LE(alive, 64);
    // At least one must get in; otherwise a relay that refuses everyone would pass the bound
    // above.
    EXPECT_GT(alive, 0);
    enet_host_destroy(one);
}

// With 8 relay ids, 40 admissions in a row need each id about five times, so they succeed only if
// ids are given back and used again.
TEST(ServicesProgramTest, AdmissionsPastTheIdSpaceReuseIdsAndAPeerStillConnects) {
    Services services({"--relay-ids", "8"});
    auto owner = services.SignedIn("ids00001");
    const engine::Allocation allocation = owner->CreateAllocation(4);
    const std::string code = owner->GetJoinCode(allocation.allocationId);
    auto joiner = services.SignedIn("ids00002");
    int admitted = 0;
    for (int i = 0; i < 40; ++i) {
        // A slot is given back when the relay sees its connection drop: at once, or (when the
        // disconnect was lost) at the connection's timeout.
        engine::RelayConnection c;
        // Each admission has 8 s to succeed, which leaves time for an earlier slot that is freed
        // only by its timeout.
        const auto end = Clock::now() + 8s;
        while (c.GetState() != engine::RelayConnection::State::Connected && Clock::now() < end) {
            std::optional<engine::JoinAllocation> slot;
            // A refusal is expected while earlier slots are still held, and leads to another try
            // after a short pause.
            if (StatusOf([&] { slot = joiner->JoinByCode(code); }) == 200) {
                c.Connect(ClientData(*slot));
                // A slot that was granted may still fail to connect within 2 s; the loop then asks
                // for a new one.
                if (Settle(c, 2s) == engine::RelayConnection::State::Connected) break;
            }
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_EQ(c.GetState(), engine::RelayConnection::State::Connected) << "admission " << i;
        // 0 is not a valid id here: 8 ids run from 1 to 8.
        EXPECT_GE(c.ConnectionId(), 1u);
        EXPECT_LE(c.ConnectionId(), 8u);
        ++admitted;
    }
    EXPECT_EQ(admitted, 40);
    // The host connects last, with the allocation made at the start, which must still work after
    // the 40 joiners.
    engine::RelayConnection host;
    host.Connect(HostData(allocation));
    EXPECT_EQ(Settle(host, 3s), engine::RelayConnection::State::Connected);
}

// Creates 100,000 sessions and checks that the unused ones disappear, while one that is used more
// often than the timeout stays.
TEST(ServicesProgramTest, ExpiredSessionsAreFreedAndAUsedOneStays) {
    Services services({"--session-timeout", "1.5"});
    const std::string kept = TokenOf(services.port, "kept0001");
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    std::atomic<int> signedIn = 0;
    // 8 threads with 12,500 sign-ins each make the 100,000.
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", services.port);
            // One connection is reused for each thread's calls, since opening one per sign-in
            // would be far slower. Sending small requests without delay serves the same end.
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < 12500; ++i) {
                // Thread 3 at its call 17 signs in as "p3_17", so no profile occurs twice and each
                // call makes a new player.
                const std::string body = R"({"profile":"p)" + std::to_string(t) + "_" + std::to_string(i) + R"("})";
                const auto result = client.Post("/v1/auth/anonymous", body, "application/json");
                if (result && result->status == 200) ++signedIn;
            }
        });
    // The kept token is used while the others sign in, and so stays valid.
    while (signedIn < 100000 && Clock::now() - start < 40s) {
        // 404 is the good answer: the token was accepted and there is no lobby to join. A lost
        // session would give 401.
        EXPECT_EQ(Post(services.port, "/v1/lobbies/quickjoin", "{}", kept), 404);
        std::this_thread::sleep_for(200ms);
    }
    for (std::thread& t : clients)
        t.join();
    ASSERT_EQ(signedIn, 100000);
    const json held = services.Health();
    // Not compared with 100,000, because sessions from the beginning may have expired before the
    // last sign-ins were done.
    EXPECT_GT(held.value("sessions", 0), 0);
    const long grown = services.Resident();
    // Two pauses of 0.9 s add up to 1.8 s, past the timeout of 1.5 s for the unused tokens, while
    // each gap between uses of the kept one stays below it.
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(900ms);
        EXPECT_EQ(Post(services.port, "/v1/lobbies/quickjoin", "{}", kept), 404) << "still signed in";
    }
    // Every other token went unused past the timeout: only the kept one is held.
    const json after = services.Health();
    EXPECT_EQ(after.value("sessions", -1), 1) << after.dump();
    // The players must go together with their sessions, or their records would pile up.
    EXPECT_EQ(after.value("players", -1), 1) << after.dump();
    // Freed memory stays with the allocator (and under the sanitizers in its quarantine), so resident
    // memory need not fall; the expiry itself must not grow it beyond a few pages of bookkeeping.
    EXPECT_LE(services.Resident() - grown, 2048) << "kB grown";
    // Now the kept token rests for longer than 1.5 s and must expire like the others.
    std::this_thread::sleep_for(1700ms);
    EXPECT_EQ(Post(services.port, "/v1/lobbies/quickjoin", "{}", kept), 401) << "expired";
    EXPECT_EQ(services.Health().value("sessions", -1), 0);
}

// Runs a real host in a process of its own and kills it, so that the service has to notice the
// loss by itself.
TEST(ServicesProgramTest, AKilledHostsLobbyIsGoneWithinSecondsAndTheNextTraineeHosts) {
    Services services;
    Child host({MANIOBRA_ONLINE_PEER, "--services", "127.0.0.1:" + std::to_string(services.port), "--seconds", "60"});
    // Waits for the host's own message; without it there is no lobby to lose, and the test stops
    // with the host's output.
    ASSERT_NE(host.WaitFor(std::regex("Network: started as host"), 20s), "") << host.Output();
    // The host is on the relay once it started; give it a moment to connect.
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(services.Health().value("lobbies", -1), 1);
    host.Kill();
    const auto killed = Clock::now();
    // The loop allows 10 s but the check after it asks for less than 7 s, so a late removal is
    // reported as too slow.
    while (services.Health().value("lobbies", -1) != 0 && Clock::now() - killed < 10s)
        std::this_thread::sleep_for(50ms);
    EXPECT_LT(Clock::now() - killed, 7s);
    EXPECT_EQ(services.Health().value("allocations", -1), 0);
    // Quick join finds no open lobby. To the next player this answer means that it should host.
    EXPECT_EQ(StatusOf([&] { services.SignedIn("next0001")->QuickJoinLobby(); }), 404) << "the next one hosts";
}

// Follows the single free place of a two-player lobby through the ways it can be given back, and
// ends with the host leaving. The steps depend on each other: each one starts with the place as
// the step before left it.
TEST(ServicesProgramTest, LobbyPlacesAreFreedByLeavingByADroppedSlotAndByNotReachingTheRelay) {
    Services services({"--join-timeout", "0.5"});
    auto host = services.SignedIn("place001");
    const engine::Allocation allocation = host->CreateAllocation(2);
    const std::string code = host->GetJoinCode(allocation.allocationId);
    // Size 2 counts the host, so one joiner fills the lobby and each further quick join shows at
    // once whether the place is free.
    const engine::Lobby lobby = host->CreateLobby("Lobby Name", 2, WithCode(code));
    engine::RelayConnection hostLink;
    hostLink.Connect(HostData(allocation));
    ASSERT_EQ(Settle(hostLink, 3s), engine::RelayConnection::State::Connected);

    // A joiner that never reaches the relay loses its place.
    auto idle = services.SignedIn("place002");
    idle->QuickJoinLobby();
    idle->JoinByCode(code);
    EXPECT_EQ(StatusOf([&] { services.SignedIn("place003")->QuickJoinLobby(); }), 404) << "full";
    // 0.7 s is past the join timeout of 0.5 s, by which a joiner must have reached the relay.
    std::this_thread::sleep_for(700ms);
    auto second = services.SignedIn("place004");
    ASSERT_EQ(second->QuickJoinLobby().id, lobby.id);
    // One whose relay slot drops loses it too.
    {
        // Lives in this block only; leaving the block destroys the connection, which is the drop
        // being tested.
        engine::RelayConnection link;
        link.Connect(ClientData(second->JoinByCode(code)));
        ASSERT_EQ(Settle(link, 3s), engine::RelayConnection::State::Connected);
        // The same wait as before, but this joiner is connected, so the timeout must not take its
        // place.
        std::this_thread::sleep_for(700ms);
        EXPECT_EQ(StatusOf([&] { services.SignedIn("place005")->QuickJoinLobby(); }), 404) << "still full";
    }
    const auto dropped = Clock::now();
    auto third = services.SignedIn("place006");
    // The call that succeeds also takes the place, so from here on `third` is the second member.
    while (StatusOf([&] { third->QuickJoinLobby(); }) == 404 && Clock::now() - dropped < 2s)
        std::this_thread::sleep_for(20ms);
    EXPECT_LT(Clock::now() - dropped, 1s);
    // One that leaves frees it at once; one not in it cannot leave it.
    EXPECT_EQ(StatusOf([&] { services.SignedIn("place007")->LeaveLobby(lobby.id); }), 404);
    third->LeaveLobby(lobby.id);
    EXPECT_EQ(services.SignedIn("place008")->QuickJoinLobby().id, lobby.id);
    // The host's relay connection dropping closes the lobby at once, and frees its allocation.
    hostLink.Close();
    const auto closed = Clock::now();
    while (services.Health().value("lobbies", -1) != 0 && Clock::now() - closed < 2s)
        std::this_thread::sleep_for(10ms);
    // Half a second is short enough to show that the closed connection itself ends the lobby, and
    // not a later timeout.
    EXPECT_LT(Clock::now() - closed, 500ms);
    EXPECT_EQ(services.Health().value("allocations", -1), 0);
    // The host's session is still valid, so 404 means that the lobby is gone and not that the
    // player is unknown.
    EXPECT_EQ(StatusOf([&] { host->SendHeartbeatPing(lobby.id); }), 404);
}

// Tries each limit one step past its end: a fifth lobby after 4, 257 bytes against 256, 21 entries
// against 20, and a fifth allocation after 4. The messages are checked so that a refusal for
// another reason does not pass.
TEST(ServicesProgramTest, AFifthLobbyAndAnOversizedEntryAreRefusedWithTheirReason) {
    Services services;
    auto player = services.SignedIn("limit001");
    for (int i = 0; i < 4; ++i)
        player->CreateLobby("Lobby Name", 20, WithCode("CODE0" + std::to_string(i)));
    std::string what;
    EXPECT_EQ(StatusOf([&] { player->CreateLobby("Lobby Name", 20, WithCode("CODE05")); }, &what), 409);
    EXPECT_NE(what.find("a player hosts at most 4 open lobbies"), std::string::npos) << what;
    // A second player, because the first has reached its lobby limit and would be refused for that
    // instead.
    auto other = services.SignedIn("limit002");
    EXPECT_EQ(StatusOf([&] { other->CreateLobby("Lobby Name", 20, WithCode(std::string(257, 'A'))); }, &what), 400);
    EXPECT_NE(what.find("a lobby data entry holds at most 256 bytes"), std::string::npos) << what;
    engine::CreateLobbyOptions many;
    // The entries are tiny and have different keys, so their number is the one limit they can
    // exceed.
    for (int i = 0; i < 21; ++i)
        many.data["K" + std::to_string(i)] = engine::DataObject{engine::DataVisibility::Public, "v", std::nullopt};
    EXPECT_EQ(StatusOf([&] { other->CreateLobby("Lobby Name", 20, many); }, &what), 400);
    EXPECT_NE(what.find("a lobby holds at most 20 data entries"), std::string::npos) << what;
    for (int i = 0; i < 4; ++i)
        other->CreateAllocation(2);
    EXPECT_EQ(StatusOf([&] { other->CreateAllocation(2); }, &what), 409);
    EXPECT_NE(what.find("a player holds at most 4 relay allocations"), std::string::npos) << what;
}

// Causes two kinds of refusal as fast as possible and checks that the log grows with time and not
// with the number of calls.
TEST(ServicesProgramTest, RefusalsAreLoggedAtMostOnceASecondPerReason) {
    Services services;
    const auto start = Clock::now();
    httplib::Client client("127.0.0.1", services.port);
    // One connection for the whole run makes the calls quick enough to bring far more refusals
    // than log lines.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    int calls = 0;
    while (Clock::now() - start < 2500ms) {
        client.Post("/v1/lobbies/quickjoin", "{}", "application/json");
        client.Post("/v1/auth/anonymous", "[]", "application/json");
        ++calls;
    }
    // Without several hundred refusals the low counts below would prove little.
    ASSERT_GT(calls, 200);
    // After more than a second of quiet, one further refusal may be logged again and can report
    // how many were held back.
    std::this_thread::sleep_for(1100ms);
    client.Post("/v1/lobbies/quickjoin", "{}", "application/json");
    const std::string out = services.Output();
    // Counts how often a text occurs, moving on by one character after each find.
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n;
    };
    // About one line at 0, 1 and 2 s and one for the late call make 4; the bounds leave one either
    // way for timing.
    EXPECT_GE(count("refused: not signed in"), 3);
    EXPECT_LE(count("refused: not signed in"), 5);
    // This reason has no late call, so the expected count and both bounds are one lower.
    EXPECT_GE(count("refused: the body is not a JSON object"), 2);
    EXPECT_LE(count("refused: the body is not a JSON object"), 4);
    // The end of the note on held-back refusals: what is not logged one by one must still be
    // counted.
    EXPECT_NE(out.find("more)"), std::string::npos) << out;
}
