// How long dropping a picture download in progress holds the main thread. The server takes the
// connection and the request and never answers; the time is that of the drop alone.
#include "bridge/pictures/HttpImageDownloader.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// A listening socket on 127.0.0.1 whose connections are accepted and left unanswered.
class SilentServer {
public:
    SilentServer() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    ~SilentServer() { ::close(listener_); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/a.png"; }

    // The next connection, once its request has arrived.
    int AcceptRequest() const {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        char buffer[1024];
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        return client;
    }

private:
    int listener_;
    int port_ = 0;
};

void BM_DropAStalledDownload(benchmark::State& state) {
    SilentServer server;
    Havlora::HttpImageDownloader downloader(Havlora::HttpImageDownloader::Limits{600, 600, 1024});
    for (auto _ : state) {
        state.PauseTiming();
        auto request = downloader.Get(server.Url());
        const int client = server.AcceptRequest();
        state.ResumeTiming();
        request.reset();
        state.PauseTiming();
        ::close(client);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropAStalledDownload)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
