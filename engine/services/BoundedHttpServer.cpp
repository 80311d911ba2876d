/*
 * Accepts connections on the library's bound socket and gives each admitted one a detached thread,
 * which feeds requests to the library through a stream that counts bytes and limits waits. Serve
 * starts the acceptor; Accept either records the descriptor in `open` and starts ServeConnection,
 * or answers 503. ServeConnection handles requests one after another until a limit, an error or a
 * wish to close ends the loop. Halt stops accepting, shuts the open sockets down and waits for
 * `open` to empty, because the detached threads still use the server.
 */
#include "engine/services/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// One flag per connection thread: a handler runs on the thread that called process_request, so
// CloseAfterAnswer reaches its own connection's loop without a lock.
thread_local bool closeAfterAnswer = false;

constexpr int kRequestsPerConnection = 100;

// Milliseconds left until `deadline`, at least 0.
int MillisecondsTo(Clock::time_point deadline) {
    // Rounded up, so that 0.4 ms left becomes a wait of 1 ms and not a run of zero-length polls.
    // The clamp keeps the count within poll's int, where a negative value would mean no time
    // limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// The time left is worked out anew on each turn, so a signal that interrupts poll does not extend
// the wait. A hang-up or socket error also counts as ready: the recv or send that follows reports
// it.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, MillisecondsTo(deadline));
        if (n > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

void Address(const sockaddr_storage& a, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One connection's bytes, each request within its deadline and its head and body within their sizes:
// past either, reads and writes fail and the library gives the request up.
class BoundedStream : public httplib::Stream {
public:
    BoundedStream(int fd, const BoundedHttpServer::Limits& limits) : fd(fd), limits(limits) {}

    // Leaves `begin` and `end` alone: the buffer may already hold the start of the next request,
    // sent right behind the last one.
    void StartRequest() {
        deadline = Clock::now() + limits.requestTimeout;
        headBytes = 0;
        bodyBytes = 0;
        headDone = false;
        tail = 0;
        overrun = false;
        late = false;
    }
    bool Overrun() const { return overrun; }
    bool Late() const { return late || Clock::now() >= deadline; }
    bool HasBuffered() const { return begin < end; }

    bool is_readable() const override { return begin < end || WaitFor(fd, POLLIN, deadline); }
    bool is_writable() const override { return WaitFor(fd, POLLOUT, deadline); }

    ssize_t read(char* out, size_t size) override {
        if (begin == end) {
            if (!WaitFor(fd, POLLIN, deadline)) {
                late = true;
                return -1;
            }
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return n;
            begin = 0;
            end = static_cast<std::size_t>(n);
        }
        // The limits count bytes handed out, not bytes received, so a following request in the
        // buffer is not charged to this one. With 10 bytes buffered and a size of 4, this call
        // gives 4 and the next can give 6 without touching the socket.
        std::size_t n = std::min(size, end - begin);
        for (std::size_t i = 0; i < n; ++i) {
            if (headDone) {
                if (++bodyBytes > limits.maxBodyBytes) return Overran();
                continue;
            }
            if (++headBytes > limits.maxHeaderBytes) return Overran();
            // The head ends at the first empty line.
            tail = (tail << 8) | static_cast<std::uint8_t>(buffer[begin + i]);
            // The newest byte is the lowest in `tail`, so its low 32 bits match CR LF CR LF even
            // when the four bytes came in separate reads.
            if ((tail & 0xffffffffu) == 0x0d0a0d0au) headDone = true;
        }
        std::memcpy(out, buffer + begin, n);
        begin += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* data, size_t size) override {
        std::size_t sent = 0;
        if (Late()) return -1;
        while (sent < size) {
            if (!WaitFor(fd, POLLOUT, deadline)) {
                late = true;
                return -1;
            }
            // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising
            // SIGPIPE, which by default ends the process.
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return -1;
            sent += static_cast<std::size_t>(n);
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0) Address(a, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0) Address(a, ip, port);
    }
    socket_t socket() const override { return fd; }

private:
    ssize_t Overran() {
        overrun = true;
        return -1;
    }

    int fd;
    const BoundedHttpServer::Limits& limits;
    Clock::time_point deadline;
    std::size_t headBytes = 0, bodyBytes = 0;
    bool headDone = false;
    std::uint64_t tail = 0;
    bool overrun = false;
    bool late = false;
    char buffer[4096];
    std::size_t begin = 0, end = 0;
};

}  // namespace

BoundedHttpServer::BoundedHttpServer(Limits limits, std::function<void(const std::string&)> refused)
    : limits(limits), refused(std::move(refused)) {
    set_keep_alive_max_count(kRequestsPerConnection);
    // The library takes whole seconds: 5000 ms gives 5, while 500 ms would divide to 0 and is
    // raised to 1. The idle wait itself is done in ServeConnection, in milliseconds.
    set_keep_alive_timeout(std::max<time_t>(1, limits.requestTimeout.count() / 1000));
    set_payload_max_length(limits.maxBodyBytes);
}

BoundedHttpServer::~BoundedHttpServer() { Halt(); }

void BoundedHttpServer::CloseAfterAnswer() { closeAfterAnswer = true; }

void BoundedHttpServer::Serve() {
    // The library listens with a backlog of a few: a burst of connections would wait on the client's
    // retry, a second later, before this could even refuse them.
    ::listen(svr_sock_, 512);
    serving = true;
    acceptor = std::thread([this] { Accept(); });
}

void BoundedHttpServer::Halt() {
    // The acceptor is joined before the lock is taken, as it needs the same mutex to add a
    // connection; after the join no new one can appear. The shutdown wakes threads waiting in
    // poll. A handler must not call Halt, which would wait for that handler's own connection to
    // end.
    if (serving.exchange(false)) {
        acceptor.join();
        std::unique_lock lock(mutex);
        for (const int fd : open)
            ::shutdown(fd, SHUT_RDWR);
        idle.wait(lock, [this] { return open.empty(); });
    }
    // Closed after the acceptor is gone, so nothing polls a closed descriptor. The exchange keeps
    // a second Halt, such as the destructor's, from closing it again, and a server bound but never
    // served is covered too.
    if (const int listener = svr_sock_.exchange(INVALID_SOCKET); listener != INVALID_SOCKET) ::close(listener);
}

void BoundedHttpServer::Accept() {
    const int listener = svr_sock_;
    while (serving) {
        if (!WaitFor(listener, POLLIN, Clock::now() + std::chrono::milliseconds(50))) continue;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        {
            std::lock_guard lock(mutex);
            if (static_cast<int>(open.size()) < limits.maxConnections) {
                open.insert(fd);
                std::thread([this, fd] { ServeConnection(fd); }).detach();
                continue;
            }
        }
        // Built once and sent without reading the request; MSG_DONTWAIT keeps a client that does
        // not read from holding up the acceptor.
        static const std::string kBusy = [] {
            const std::string body = "{\"error\":\"too many connections\"}";
            return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        }();
        (void)::send(fd, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(fd);
        // Runs on the acceptor thread, while ServeConnection calls it from connection threads, so
        // the callback must bear concurrent calls.
        if (refused) refused("too many connections");
    }
}

void BoundedHttpServer::ServeConnection(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        BoundedStream stream(fd, limits);
        for (int n = 0; n < kRequestsPerConnection && serving; ++n) {
            // Between requests the connection may idle as long as one request may take.
            if (n > 0 && !stream.HasBuffered() &&
                !WaitFor(fd, POLLIN, Clock::now() + limits.requestTimeout))
                break;
            stream.StartRequest();
            closeAfterAnswer = false;
            bool closed = false;
            const bool last = n + 1 == kRequestsPerConnection;
            const bool answered = process_request(stream, last, closed, nullptr);
            // Overrun is asked first, since a request can be both too large and late. A client
            // that just closes before the deadline sets neither, and nothing is reported.
            if (!answered) {
                if (refused && stream.Overrun()) refused("a request head or body too large");
                else if (refused && stream.Late()) refused("a request not complete in time");
            }
            // After an overrun or a timeout, the rest of the request could still arrive and be
            // taken for the start of the next one.
            if (!answered || closed || closeAfterAnswer || last || stream.Late() || stream.Overrun()) break;
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    std::lock_guard lock(mutex);
    open.erase(fd);
    // Notified with the lock still held, so Halt cannot return and let the server be destroyed
    // before this call is done.
    idle.notify_all();
}

}  // namespace engine
