#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

// A tiny HTTP/1.0 server on 127.0.0.1 and an ephemeral port, for download tests: answers GETs
// of the paths it was given, 404 for others, counts requests. One connection at a time, each
// bounded in size and time; it stops with the object.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::vector<std::uint8_t> body;
        // Answers nothing and holds the connection until the client closes it.
        bool stall = false;
    };

    LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer();

    void Serve(const std::string& path, Answer answer);
    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string Origin() const;
    // Paths asked for, in order.
    std::vector<std::string> Requests() const;
    // Waits (bounded by a generous guard, false when it passed) until that many requests came,
    // or until that many stalled connections were closed by their client.
    bool WaitForRequests(std::size_t count);
    bool WaitForClosedStalls(std::size_t count);

private:
    void Loop();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::size_t closedStalls_ = 0;
    std::condition_variable changed_;
    std::thread thread_;
};

} // namespace TestSupport
