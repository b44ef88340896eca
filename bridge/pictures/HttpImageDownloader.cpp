#include "bridge/pictures/HttpImageDownloader.h"

#include <stdexcept>
#include <utility>

#include <curl/curl.h>

namespace Havlora {

namespace {

struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body->size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

void GlobalInit() {
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised) {
        throw std::runtime_error("libcurl could not be initialised");
    }
}

} // namespace

std::unique_ptr<HttpImageDownloader::Request> HttpImageDownloader::Get(const std::string& url) {
    GlobalInit();
    ++requestCount_;
    return std::unique_ptr<Request>(new Request(url, limits_));
}

HttpImageDownloader::Request::Request(std::string url, Limits limits) : state_(std::make_shared<State>()) {
    worker_ = std::thread([state = state_, url = std::move(url), limits] { Run(state, url, limits); });
}

HttpImageDownloader::Request::~Request() {
    state_->cancel = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

HttpImageDownloader::Result HttpImageDownloader::Request::TakeResult() {
    if (!Done()) {
        throw std::logic_error("HttpImageDownloader: the request has not finished");
    }
    std::lock_guard lock(state_->mutex);
    return std::move(state_->result);
}

void HttpImageDownloader::Request::Run(const std::shared_ptr<State>& state, const std::string& url,
                                       Limits limits) {
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "libcurl could not make a handle";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        Transfer transfer{&result.body, limits.maxBytes, false, &state->cancel};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        if (code != CURLE_OK) {
            result.error = transfer.tooLarge
                               ? "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes"
                           : errorText[0] != '\0' ? std::string(errorText)
                                                  : std::string(curl_easy_strerror(code));
        } else if (result.status < 200 || result.status >= 300) {
            result.error = "HTTP/1.1 " + std::to_string(result.status);
        } else {
            result.ok = true;
        }
        if (!result.ok) {
            result.body.clear();
        }
        curl_easy_cleanup(curl);
    }
    std::lock_guard lock(state->mutex);
    state->result = std::move(result);
    state->done = true;
}

} // namespace Havlora
