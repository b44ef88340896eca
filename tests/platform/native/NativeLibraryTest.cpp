/*
 * Loads a shared library by bare name and calls its entry points, first through NativeLibrary
 * alone and then through the VessaLibrary wrapper. The wrapper tests register a plain function as
 * the library's callback; it appends what it gets, with the calling thread, to one record at
 * namespace scope. The fixture empties that record and registers the callback before a test, and
 * unregisters it afterwards. Assertions then read the record once the sending calls have returned
 * or the sending threads are joined.
 */
#include "platform/native/NativeLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/messages/MessageInbox.h"
#include "platform/native/VessaLibrary.h"

namespace {

using platform::NativeLibrary;
using platform::NativeLibraryError;
using platform::VessaLibrary;

// Where the library's callback leaves what it gets, with the thread it came on.
struct Received {
    std::mutex mutex;
    std::vector<engine::NativeMessage> messages;
    std::vector<std::thread::id> threads;
};
// The callback is a plain function pointer with no room for an object of its own, so what it
// stores must be reachable from namespace scope.
Received received;

void Collect(const char* target, const char* function, const char* content) {
    // Several senders may be in here at once. One lock over both appends also keeps the vectors in
    // step, so messages[i] came on threads[i].
    std::lock_guard lock(received.mutex);
    received.messages.push_back({target, function, content});
    received.threads.push_back(std::this_thread::get_id());
}

class VessaLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard lock(received.mutex);
        received.messages.clear();
        received.threads.clear();
        library.SetMessagingMethod(&Collect);
    }
    void TearDown() override { library.SetMessagingMethod(nullptr); }

    VessaLibrary library;
};

TEST(NativeLibraryTest, BareNameIsLookedForInTheConfiguredFolderFirst) {
    // Without the variable there is no configured folder to compare with, so running the binary by
    // hand without it stops here.
    const char* folder = std::getenv(NativeLibrary::directoryVariable);
    ASSERT_NE(folder, nullptr) << "CTest sets " << NativeLibrary::directoryVariable;
    auto candidates = NativeLibrary::Candidates("HavloraVessaLibrary");
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates.front(), (std::filesystem::path(folder) / "libHavloraVessaLibrary.so").string());
    // The last candidate has no folder, which leaves the search to the system's loader.
    EXPECT_EQ(candidates.back(), "libHavloraVessaLibrary.so");

    NativeLibrary library("HavloraVessaLibrary");
    // Equal to the first candidate, so the copy in the configured folder won over one the loader
    // might find elsewhere.
    EXPECT_EQ(library.Location(), candidates.front());
    EXPECT_TRUE(library.HasSymbol("SetMessagingMethod"));
    // An exported symbol carries no type: the signature written here has to match the library's by
    // hand.
    EXPECT_GT(library.Symbol<std::int32_t()>("GetTextureWidth")(), 0);
}

TEST(NativeLibraryTest, MissingLibraryOrEntryPointRaisesNamingIt) {
    try {
        NativeLibrary missing("TovixNoSuchLibrary");
        FAIL() << "loaded a library that does not exist";
    } catch (const NativeLibraryError& error) {
        EXPECT_NE(std::string(error.what()).find("TovixNoSuchLibrary"), std::string::npos);
    }
    NativeLibrary library("HavloraVessaLibrary");
    try {
        library.Symbol<void()>("NoSuchEntryPoint");
        FAIL() << "found an entry point that does not exist";
    } catch (const NativeLibraryError& error) {
        EXPECT_NE(std::string(error.what()).find("NoSuchEntryPoint"), std::string::npos);
    }
    // The loaded library goes with the move, so lookups must work through the new owner.
    NativeLibrary moved = std::move(library);
    EXPECT_TRUE(moved.HasSymbol("GetTextureID"));
}

TEST_F(VessaLibraryTest, CallbackRunsOnTheSendersThreadOrOnTheLibrarys) {
    EXPECT_TRUE(library.SendMessage("Receiver", "OnPositionDetectedManaged", "4"));
    EXPECT_TRUE(library.SendMessageFromThread("Receiver", "OnUlvoScanStarted", ""));
    // Nothing waits between the calls and this count, so SendMessageFromThread must have delivered
    // before it returned.
    ASSERT_EQ(received.messages.size(), 2u);
    EXPECT_EQ(received.messages[0].target, "Receiver");
    EXPECT_EQ(received.messages[0].method, "OnPositionDetectedManaged");
    EXPECT_EQ(received.messages[0].payload, "4");
    EXPECT_EQ(received.threads[0], std::this_thread::get_id());
    EXPECT_NE(received.threads[1], std::this_thread::get_id());

    library.SetMessagingMethod(nullptr);
    // With no callback registered a send returns false and the message is dropped, not kept for
    // later: the count stays at 2.
    EXPECT_FALSE(library.SendMessage("Receiver", "Lost", ""));
    EXPECT_EQ(received.messages.size(), 2u);
}

TEST_F(VessaLibraryTest, ListenerNameAddressesTheDetectorsMessages) {
    library.InitializeDetectionListener("");
    // An empty listener name leaves nobody to address. The single message counted below shows that
    // this one was not delivered.
    EXPECT_FALSE(library.SendToListener("OnROIDetection", "{}"));
    library.InitializeDetectionListener("PluginReceiver");
    EXPECT_EQ(library.ListenerName(), "PluginReceiver");
    EXPECT_TRUE(library.SendToListener("OnROIDetection", "{}"));
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(received.messages[0].target, "PluginReceiver");
    EXPECT_NE(library.GetTextureID(), 0u);
    EXPECT_GT(library.GetTextureHeight(), 0);
}

TEST_F(VessaLibraryTest, SendersOnManyThreadsLoseNothingAndKeepTheirOrder) {
    constexpr int senders = 4;
    constexpr int perSender = 50;
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s) {
        threads.emplace_back([this, s] {
            for (int i = 0; i < perSender; ++i) {
                // The target names the sender and the payload its position, so both loss and
                // reordering can be told from the record.
                library.SendMessage("T" + std::to_string(s), "M", std::to_string(i));
            }
        });
    }
    // Re-registering meanwhile must not tear a message.
    for (int i = 0; i < 20; ++i) {
        library.SetMessagingMethod(&Collect);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(received.messages.size(), static_cast<std::size_t>(senders * perSender));
    // next[s] is the payload expected next from sender s. T0/0, T1/0, T0/1 passes, since senders
    // may interleave; T0/1 before T0/0 fails.
    std::vector<int> next(senders, 0);
    for (const auto& message : received.messages) {
        int sender = std::stoi(message.target.substr(1));
        EXPECT_EQ(std::stoi(message.payload), next[sender]++);
    }
}

TEST_F(VessaLibraryTest, FirstCallsFromManyThreadsAtOnceAllReachTheLibrary) {
    // A fresh library, so every thread's call is a first one; the thread sanitizer watches the
    // lookups.
    VessaLibrary fresh;
    constexpr int threads = 8;
    std::latch start(threads);
    std::vector<std::thread> callers;
    // -1 is no width, so a call that never stored its result shows. Each thread writes its own
    // element, which needs no lock.
    std::vector<int> widths(threads, -1);
    for (int t = 0; t < threads; ++t) {
        callers.emplace_back([&, t] {
            // Holds every thread until all 8 have arrived, so that the first calls overlap as much
            // as possible.
            start.arrive_and_wait();
            // No callback was registered through `fresh`. The messages still reach Collect,
            // because the registration made through the fixture's wrapper belongs to the library
            // and not to one wrapper.
            fresh.SendMessage("T", "M", std::to_string(t));
            widths[static_cast<std::size_t>(t)] = fresh.GetTextureWidth();
        });
    }
    for (auto& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(received.messages.size(), static_cast<std::size_t>(threads));
    EXPECT_EQ(widths, std::vector<int>(threads, fresh.GetTextureWidth()));
}

} // namespace
