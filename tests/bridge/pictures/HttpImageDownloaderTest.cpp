/*
 * Runs HttpImageDownloader against a LocalHttpServer that answers by path, with one path that
 * stalls. Get hands back a request that is polled with Done and then read once through TakeResult.
 * Failed downloads arrive as a Result with ok false and an error text, while misuse, such as
 * taking a result too early or passing a malformed URL, throws.
 */
#include "bridge/pictures/HttpImageDownloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LocalHttpServer.h"

namespace {

using namespace std::string_literals;
using Havlora::HttpImageDownloader;

TEST(HttpImageDownloaderTest, DroppingAStalledDownloadClosesItsConnectionAndReturns) {
    TestSupport::LocalHttpServer server;
    server.Serve("/slow.png", {200, {}, true});
    // The server never answers and the time limits are far away: only the drop can end it.
    HttpImageDownloader downloader(HttpImageDownloader::Limits{600, 600, 1024});
    // The server's counts are running totals, so round i waits for i requests and i closed stalls.
    // If round 2 left its connection open, the closed count would stay at 1 and the wait for 2
    // would fail.
    for (std::size_t i = 1; i <= 3; ++i) {
        auto request = downloader.Get(server.Origin() + "/slow.png");
        // Dropping before the server has the request might cancel it with no connection made, and
        // then there would be nothing to see closing.
        ASSERT_TRUE(server.WaitForRequests(i));
        EXPECT_FALSE(request->Done());
        request.reset();
        ASSERT_TRUE(server.WaitForClosedStalls(i));
    }
}

TEST(HttpImageDownloaderTest, AnswersAndTheirFailures) {
    TestSupport::LocalHttpServer server;
    server.Serve("/a.png", {200, {1, 2, 3}});
    server.Serve("/big.png", {200, std::vector<std::uint8_t>(2048, 7)});
    server.Serve("/slow.png", {200, {}, true});
    // The 1024-byte cap lies between the 3-byte and the 2048-byte picture, so one passes and the
    // other fails on size alone.
    HttpImageDownloader downloader(HttpImageDownloader::Limits{10, 10, 1024});
    auto wait = [](HttpImageDownloader::Request& request) {
        // The worker finishes on its own, well within the time limits; the main thread only polls,
        // bounded far beyond them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        if (!request.Done()) {
            ADD_FAILURE() << "the download never ended";
            return HttpImageDownloader::Result{};
        }
        return request.TakeResult();
    };
    {
        // A stalled answer, so the result is surely not there yet however the threads run.
        auto stalled = downloader.Get(server.Origin() + "/slow.png");
        ASSERT_TRUE(server.WaitForRequests(1));
        EXPECT_THROW((void)stalled->TakeResult(), std::logic_error);
    }
    // The temporary request lives until the end of the full expression, so the reference inside
    // wait stays valid until the result is taken.
    const auto got = wait(*downloader.Get(server.Origin() + "/a.png"));
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.body, (std::vector<std::uint8_t>{1, 2, 3}));

    const auto missing = wait(*downloader.Get(server.Origin() + "/none.png"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "HTTP/1.1 404");

    const auto big = wait(*downloader.Get(server.Origin() + "/big.png"));
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, "the answer is larger than 1024 bytes");
    EXPECT_TRUE(big.body.empty());
    // The stalled, the good, the missing and the oversized request all count, whatever their
    // outcome.
    EXPECT_EQ(downloader.RequestCount(), 4u);
}

TEST(HttpImageDownloaderTest, UrlsLibcurlWouldReadOtherwiseAreMisuse) {
    HttpImageDownloader downloader;
    for (const auto& url : {"http://evil\0@127.0.0.1/a.png"s, "http://127.0.0.1/a b"s,
                            "http://127.0.0.1\\@x/"s, "http://127.0.0.1/a\r\n"s}) {
        EXPECT_THROW((void)downloader.Get(url), std::invalid_argument) << url;
    }
    // A refused URL throws before it is counted as a request.
    EXPECT_EQ(downloader.RequestCount(), 0u);
}

} // namespace
