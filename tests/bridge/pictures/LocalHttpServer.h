#pragma once

#include <atomic>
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

private:
    void Loop();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace TestSupport
