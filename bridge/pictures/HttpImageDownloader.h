#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Havlora {

// HTTP GETs of pictures with libcurl, each on a worker thread of its own, polled from the main
// thread: the caller waits across frames until Done() and takes the result there. Only http
// and https are spoken, redirects are not followed, and time and size are bounded.
class HttpImageDownloader {
public:
    struct Limits {
        long connectTimeoutSeconds = 10;
        long totalTimeoutSeconds = 30;
        std::size_t maxBytes = 16 * 1024 * 1024;
    };

    struct Result {
        bool ok = false;
        long status = 0;   // HTTP status, 0 when no answer came
        std::string error; // why it failed; empty when ok
        std::vector<std::uint8_t> body;
    };

    // One GET. Dropping the request cancels the transfer at once, waking its thread, and waits
    // for that thread to close the connection and end.
    class Request {
    public:
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
        ~Request();

        bool Done() const { return state_->done.load(); }
        // The answer once Done(); a logic error before.
        Result TakeResult();

    private:
        friend class HttpImageDownloader;
        struct State {
            std::atomic<bool> done{false};
            std::atomic<bool> cancel{false};
            std::mutex mutex;
            Result result;
        };
        // The transfer's libcurl multi handle, which the dropping thread can wake.
        struct Multi;
        Request(std::string url, Limits limits);
        static void Run(State& state, Multi& multi, const std::string& url, Limits limits);

        std::shared_ptr<State> state_;
        std::unique_ptr<Multi> multi_;
        std::thread worker_;
    };

    HttpImageDownloader() = default;
    explicit HttpImageDownloader(Limits limits) : limits_(limits) {}
    virtual ~HttpImageDownloader() = default;

    // The URL goes to libcurl as it is; one holding a control character, a space or a
    // backslash is misuse (std::invalid_argument): libcurl would read it differently.
    virtual std::unique_ptr<Request> Get(const std::string& url);

    // Requests started so far.
    std::size_t RequestCount() const { return requestCount_; }

private:
    Limits limits_;
    std::size_t requestCount_ = 0;
};

} // namespace Havlora
