/*
 * Runs each GET as one libcurl easy handle inside a multi handle of its own, driven by a worker
 * thread. Get checks the URL and starts the worker; Run drives the transfer, turns its outcome
 * into a Result and publishes it by setting the done flag last. The two threads share the State
 * and the multi handle, which the dropping thread uses only to wake the worker until it has joined
 * it.
 */
#include "bridge/pictures/HttpImageDownloader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <curl/curl.h>

namespace Havlora {

namespace {

struct Transfer {
    // Points into the Result that Run is building, so that Result may be moved only after the
    // transfer has ended.
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly maxBytes passes; one byte more is refused before it is stored. The flag
    // lets Run tell this apart from other write errors.
    if (transfer->body->size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

void GlobalInit() {
    // The static runs the initialisation once, even with several callers, and before a worker can
    // use libcurl. A failure is remembered too, so later calls throw again without a new attempt.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised) {
        throw std::runtime_error("libcurl could not be initialised");
    }
}

bool IsPlainUrl(const std::string& url) {
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control characters; as it is, they pass.
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F || c == '\\';
    });
}

struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

struct HttpImageDownloader::Request::Multi {
    Multi() : handle(curl_multi_init()) {
        if (handle == nullptr) {
            throw std::runtime_error("libcurl could not make a multi handle");
        }
    }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;
    ~Multi() { curl_multi_cleanup(handle); }

    CURLM* handle;
};

std::unique_ptr<HttpImageDownloader::Request> HttpImageDownloader::Get(const std::string& url) {
    if (!IsPlainUrl(url)) {
        throw std::invalid_argument(
            "HttpImageDownloader: the URL holds a control character, a space or a backslash");
    }
    GlobalInit();
    ++requestCount_;
    return std::unique_ptr<Request>(new Request(url, limits_));
}

HttpImageDownloader::Request::Request(std::string url, Limits limits)
    : state_(std::make_shared<State>()), multi_(std::make_unique<Multi>()) {
    // Started in the body, once state and multi handle exist. The worker holds a plain pointer to
    // the multi handle, so it must be joined before that handle is freed.
    worker_ = std::thread([state = state_, multi = multi_.get(), url = std::move(url), limits] {
        Run(*state, *multi, url, limits);
    });
}

HttpImageDownloader::Request::~Request() {
    // Set before the wakeup: a worker woken first could still read false and go back to waiting. A
    // wakeup that comes between two polls is not lost, as it ends the next one.
    state_->cancel = true;
    // Ends the worker's wait on the sockets now, not at its next poll interval.
    curl_multi_wakeup(multi_->handle);
    if (worker_.joinable()) {
        worker_.join();
    }
}

HttpImageDownloader::Result HttpImageDownloader::Request::TakeResult() {
    if (!Done()) {
        throw std::logic_error("HttpImageDownloader: the request has not finished");
    }
    std::lock_guard lock(state_->mutex);
    // Moves the answer out, so it can be taken only once.
    return std::move(state_->result);
}

void HttpImageDownloader::Request::Run(State& state, Multi& multi, const std::string& url, Limits limits) {
    Result result;
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (curl == nullptr) {
        result.error = "libcurl could not make a handle";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        Transfer transfer{&result.body, limits.maxBytes, false};
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for timeouts, which must not happen in a program with
        // several threads.
        curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
        CURLcode code = CURLE_OK;
        CURLMcode multiCode = curl_multi_add_handle(multi.handle, curl.get());
        int running = 1;
        // Ends on a multi error, on cancel or when no transfer is running; poll returns early on
        // socket activity or a wakeup.
        while (multiCode == CURLM_OK && !state.cancel) {
            multiCode = curl_multi_perform(multi.handle, &running);
            if (multiCode != CURLM_OK || running == 0) {
                break;
            }
            multiCode = curl_multi_poll(multi.handle, nullptr, 0, 1000, nullptr);
        }
        int queued = 0;
        if (const CURLMsg* message = curl_multi_info_read(multi.handle, &queued);
            message != nullptr && message->msg == CURLMSG_DONE) {
            // Must be read before the handle is removed below, which invalidates the message.
            code = message->data.result;
        }
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
        // Cancel comes first because a cancelled transfer may leave no message, and code would
        // still read CURLE_OK.
        if (state.cancel) {
            result.error = "cancelled";
        } else if (multiCode != CURLM_OK) {
            result.error = curl_multi_strerror(multiCode);
        } else if (code != CURLE_OK) {
            result.error = transfer.tooLarge
                               ? "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes"
                           : errorText[0] != '\0' ? std::string(errorText)
                                                  : std::string(curl_easy_strerror(code));
        } else if (result.status < 200 || result.status >= 300) {
            // Redirects end here as well: a 302 becomes the error "HTTP/1.1 302". The prefix is
            // fixed text, not the protocol version spoken.
            result.error = "HTTP/1.1 " + std::to_string(result.status);
        } else {
            result.ok = true;
        }
        if (!result.ok) {
            // Drops a partial body or the server's error page, so a failed result carries no
            // bytes.
            result.body.clear();
        }
        // Closes the connection before the dropping thread is let go.
        curl_multi_remove_handle(multi.handle, curl.get());
    }
    std::lock_guard lock(state.mutex);
    state.result = std::move(result);
    // Last, because Done() reads this flag without the mutex: once it is true, the result is
    // complete.
    state.done = true;
}

} // namespace Havlora
