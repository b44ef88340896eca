/*
 * Runs the library's simulated camera and checks the detection messages, the copied frames and the
 * texture that come out of it. Messages arrive on the camera's thread in a callback, which stores
 * them in a mailbox and wakes the waiting test. The library's settings are process-wide, so the
 * fixture sets a small picture and a short frame interval before a test and puts settings back
 * after it. Tests that compare messages with a picture stop the camera first, so that neither
 * moves on meanwhile.
 */
#include "platform/native/VessaLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/messages/MessageInbox.h"
#include "engine/render/ExternalTextures.h"
#include "engine/render/Texture2D.h"
#include "platform/phone/ScriptedChild.h"

namespace {

using platform::ScriptedChild;
using platform::VessaLibrary;

// Width and height differ, so a mix-up of the two shows in the tests.
constexpr std::int32_t kWidth = 96;
constexpr std::int32_t kHeight = 64;
// A bound for waits on the camera thread, far above what a frame takes.
constexpr auto kPatience = std::chrono::seconds(20);

// What the library's callback got, with the threads it came on; tests wait on it.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<engine::NativeMessage> messages;
    std::vector<std::thread::id> threads;
};
Mailbox mailbox;

void Collect(const char* target, const char* function, const char* content) {
    {
        // The lock ends before the notification, so a woken test does not run straight into a
        // mutex still held here.
        std::lock_guard lock(mailbox.mutex);
        mailbox.messages.push_back({target, function, content});
        mailbox.threads.push_back(std::this_thread::get_id());
    }
    mailbox.changed.notify_all();
}

class VessaLibraryCamera : public ::testing::Test {
protected:
    void SetUp() override {
        {
            std::lock_guard lock(mailbox.mutex);
            mailbox.messages.clear();
            mailbox.threads.clear();
        }
        library.SetMessagingMethod(&Collect);
        library.InitializeDetectionListener("Receiver");
        ASSERT_TRUE(library.SetCameraSize(kWidth, kHeight));
        // A thousandth of a second between frames, so waiting for several sets of messages stays
        // short.
        ASSERT_TRUE(library.SetFrameInterval(0.001));
    }
    void TearDown() override {
        // The camera goes first, so its thread sends nothing while the other settings are put
        // back. Whatever is left changed here would be met by the next test in the process.
        library.StopCamera();
        library.StopDetection();
        library.UpdateGameHint(ScriptedChild::kInactiveZone);
        library.SetCameraSize(1280, 720);
        library.SetFrameInterval(1.0 / 30.0);
        library.InitializeDetectionListener("");
        library.SetMessagingMethod(nullptr);
    }

    // Waits until `count` messages came; false when they did not within the bound.
    static bool WaitForMessages(std::size_t count) {
        std::unique_lock lock(mailbox.mutex);
        // The condition is checked under the lock before sleeping, so messages that came earlier
        // count too. On a timeout the result is the condition's last value.
        return mailbox.changed.wait_for(lock, kPatience,
                                        [count] { return mailbox.messages.size() >= count; });
    }
    static std::vector<engine::NativeMessage> Messages() {
        // Returns a copy, so a test can go through the messages without holding up the callback.
        std::lock_guard lock(mailbox.mutex);
        return mailbox.messages;
    }

    VessaLibrary library;
};

TEST_F(VessaLibraryCamera, DetectionSendsTheChildsMessagesFromTheCameraThread) {
    library.UpdateGameHint(2);
    library.StartDetection();
    library.StartCamera();
    // One frame with face and brush gives 5 messages, so 15 are three frames' worth.
    ASSERT_TRUE(WaitForMessages(15)) << "three sets";
    library.StopCamera();
    const auto messages = Messages();
    // StopCamera lets a frame under way send all its messages: 15 or 20 may be there, but not 17.
    ASSERT_EQ(messages.size() % 5, 0u) << "whole sets: the camera stops between frames";
    const std::vector<std::string> order{"OnFaceDetectionCompletedManaged", "OnROIDetection",
                                         "OnPositionDetectedManaged", "OnBrushBorderState",
                                         "OnFrequencyState"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].target, "Receiver");
        EXPECT_EQ(messages[i].method, order[i % 5]);
    }
    // The third message of a set carries the zone, here the 2 given as the hint.
    EXPECT_EQ(messages[2].payload, "2");
    std::lock_guard lock(mailbox.mutex);
    for (const std::thread::id& thread : mailbox.threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST_F(VessaLibraryCamera, FramesComeWithoutDetectionButNoMessages) {
    // The library's state is process-wide: count from the frames of earlier tests.
    const std::int64_t before = library.CopyFrame().serial;
    library.StartCamera();
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    VessaLibrary::Frame frame;
    // CopyFrame does not wait for a frame, so the loop asks again until the serial has grown by 3.
    // The deadline turns a camera that never delivers into a failure instead of a hang.
    while (frame.serial < before + 3 && std::chrono::steady_clock::now() < deadline) {
        frame = library.CopyFrame();
        std::this_thread::yield();
    }
    library.StopCamera();
    ASSERT_GE(frame.serial, before + 3);
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    // Four bytes a pixel: 96 * 64 * 4 = 24576.
    EXPECT_EQ(frame.pixels.size(), static_cast<std::size_t>(kWidth * kHeight * 4));
    EXPECT_TRUE(Messages().empty());

    // Stopped: no newer frame, and nothing copied for one already had.
    const VessaLibrary::Frame last = library.CopyFrame();
    EXPECT_EQ(library.CopyFrame().serial, last.serial);
    // Passing the serial already held asks only for something newer, which spares copying the
    // pixels again.
    EXPECT_TRUE(library.CopyFrame(last.serial).pixels.empty());
}

TEST_F(VessaLibraryCamera, NewestFrameReachesTheRegisteredTextureOnTheMainThread) {
    engine::Engine engine;
    const std::uint32_t id = library.UseExternalTextures(engine);
    // Asking again for the same engine returns the id already registered.
    EXPECT_EQ(library.UseExternalTextures(engine), id);
    EXPECT_EQ(library.GetTextureID(), id);
    EXPECT_EQ(library.GetTextureWidth(), kWidth);
    EXPECT_EQ(library.GetTextureHeight(), kHeight);
    const auto texture = engine::ExternalTextures::Of(engine).Find(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, library.Texture());
    // Counted before the camera runs, so the check below sees only what the tick applied.
    const int applied = texture->ApplyCount();

    library.StartDetection();
    library.StartCamera();
    ASSERT_TRUE(WaitForMessages(5));
    // Stopped after whole sets, so the last face message tells of the newest frame.
    library.StopCamera();
    // The tick uploads the newest frame once, however many the camera made since the last one.
    engine.Tick(0.1f);
    EXPECT_EQ(texture->ApplyCount(), applied + 1);
    EXPECT_FALSE(library.UpdateTexture()) << "no newer frame";
    ASSERT_EQ(texture->Width(), kWidth);
    ASSERT_EQ(texture->Height(), kHeight);

    const auto messages = Messages();
    ASSERT_GE(messages.size(), 5u);
    // The face message opens a set of 5, so the newest one is fifth from the end.
    const auto& face = messages[messages.size() - 5];
    ASSERT_EQ(face.method, "OnFaceDetectionCompletedManaged");
    const auto points = nlohmann::json::parse(face.payload).at("points");
    for (std::size_t eye : {4u, 5u}) {
        // Four numbers describe a box: x, y, width, height. Eye 4 has points[16] to points[19],
        // and its centre is x + width / 2, y + height / 2.
        const float x = points[eye * 4].get<float>() + points[eye * 4 + 2].get<float>() * 0.5f;
        const float y = points[eye * 4 + 1].get<float>() + points[eye * 4 + 3].get<float>() * 0.5f;
        // The messages tell of the upright portrait picture; the camera films it transposed,
        // as the desktop renderer turns and mirrors it back.
        const engine::Color32 c =
            texture->GetPixel32(kWidth - 1 - static_cast<int>(y * kWidth), static_cast<int>(x * kHeight));
        // Portrait y picks the column, counted from the right, and x the row. An eye centred at
        // (0.25, 0.5) is read at column 96 - 1 - 48 = 47, row 16.
        EXPECT_EQ((std::array<std::uint8_t, 4>{c.r, c.g, c.b, c.a}), ScriptedChild::kEye) << eye;
    }
}

TEST_F(VessaLibraryCamera, BadSettingsAreRefusedAndChangeNothing) {
    EXPECT_FALSE(library.SetCameraSize(0, 10));
    EXPECT_FALSE(library.SetCameraSize(10, -1));
    EXPECT_EQ(library.GetTextureWidth(), kWidth);
    EXPECT_FALSE(library.SetFrameInterval(-0.5));
    // Comparisons with NaN are false, so a check for negative values alone would let it through.
    EXPECT_FALSE(library.SetFrameInterval(std::numeric_limits<double>::quiet_NaN()));
    // Detection without a camera sends nothing; stopping twice is harmless.
    library.StartDetection();
    library.StopCamera();
    library.StopCamera();
    EXPECT_TRUE(Messages().empty());
}

} // namespace
