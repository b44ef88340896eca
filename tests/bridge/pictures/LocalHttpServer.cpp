/*
 * Answers HTTP requests for tests on one background thread. The constructor binds a loopback
 * socket and starts Loop, which accepts a connection, hands it to Handle and closes it before
 * taking the next. Handle reads the request head, records the path, then writes the matching
 * answer or holds the connection open. Test threads and the server thread share the answers, the
 * request list and the stall counter under mutex_, and changed_ wakes the waiters when either
 * count grows.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace TestSupport {

LocalHttpServer::LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        throw std::runtime_error("LocalHttpServer: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below writes the chosen one back into
    // address for port_.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, so the thread sees listener_ and port_ already set and a failed setup leaves
    // no thread to join.
    thread_ = std::thread([this] { Loop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: Loop must have ended before its listener is closed and the members it
    // uses are destroyed.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LocalHttpServer::Origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LocalHttpServer::WaitForRequests(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The count is the total since construction, and requests that came before the call satisfy it
    // without a wait.
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return requests_.size() >= count; });
}

bool LocalHttpServer::WaitForClosedStalls(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return closedStalls_ >= count; });
}

void LocalHttpServer::Loop() {
    while (!stop_) {
        // The 50 ms limit is what lets an idle loop notice stop_.
        pollfd wait{listener_, POLLIN, 0};
        if (::poll(&wait, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Handle(client);
            ::close(client);
        }
    }
}

void LocalHttpServer::Handle(int client) {
    timeval timeout{2, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[1024];
    // The blank line may be split between two reads, so the whole text is searched each time. The
    // size is checked before a read, so the text can reach 16383 + 1024 = 17407 bytes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        const auto got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET <path> HTTP/1.1"
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    // For "GET /a HTTP/1.1" first is 3 and second is 6, so substr(4, 2) gives "/a". A line without
    // two spaces is recorded as an empty path.
    const std::string path = first == std::string::npos || second == std::string::npos
                                 ? ""
                                 : request.substr(first + 1, second - first - 1);
    Answer answer{404, {}};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (const auto found = answers_.find(path); found != answers_.end()) {
            // Copied so that the lock is free during the slow sending or stalling below.
            answer = found->second;
        }
    }
    changed_.notify_all();
    if (answer.stall) {
        while (!stop_) {
            pollfd wait{client, POLLIN, 0};
            // Bytes the client still sends are read and dropped; only an end or error of the
            // connection counts as a closed stall.
            if (::poll(&wait, 1, 50) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) {
                std::lock_guard lock(mutex_);
                ++closedStalls_;
                changed_.notify_all();
                return;
            }
        }
        return;
    }
    std::string head = "HTTP/1.0 " + std::to_string(answer.status) +
                       (answer.status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string out = head + std::string(answer.body.begin(), answer.body.end());
    std::size_t sent = 0;
    // send may take only a part, and MSG_NOSIGNAL turns a vanished client into an error instead of
    // a SIGPIPE that ends the test process.
    while (sent < out.size()) {
        const auto n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace TestSupport
