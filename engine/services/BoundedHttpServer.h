#pragma once
// Only .cpp files include this: it brings in the HTTP library.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace engine {

// The services' HTTP server: the library's request parsing and routing, with connections served here
// so that each one is bounded. A request (head and body) is read and answered within `requestTimeout`
// of its first byte, whatever the sender's pace; the head and the body have their size limits (the body
// is checked against its declared length before a byte of it is read, by the pre-routing handler the
// owner sets); an idle kept-alive connection closes after `requestTimeout`; beyond `maxConnections`
// open connections a new one is answered 503 and closed at once. One thread per open connection.
class BoundedHttpServer : public httplib::Server {
public:
    struct Limits {
        std::chrono::milliseconds requestTimeout{5000};
        int maxConnections = 128;
        std::size_t maxHeaderBytes = 8192;
        std::size_t maxBodyBytes = 65536;
    };

    BoundedHttpServer(Limits limits, std::function<void(const std::string&)> refused);
    ~BoundedHttpServer() override;

    // After bind_to_port or bind_to_any_port: serves from a thread of its own until Halt.
    void Serve();
    void Halt();

    // Called from a handler: the connection closes after this answer (its body was not read).
    static void CloseAfterAnswer();

private:
    void Accept();
    void ServeConnection(int fd);

    Limits limits;
    std::function<void(const std::string&)> refused;
    std::thread acceptor;
    std::atomic<bool> serving{false};
    std::mutex mutex;
    std::condition_variable idle;
    std::set<int> open;
};

}  // namespace engine
