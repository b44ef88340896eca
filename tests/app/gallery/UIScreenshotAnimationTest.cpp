// Screenshots of the painted screen through the real project over the simulated phone: the
// flash's timing, a capture replacing another, the saves into the gallery folder and the avatar
// of each kind of current profile.

#include "app/gallery/UIScreenshotAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gallery/GalleryFixture.h"
#include "engine/ui/RawImage.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "platform/phone/SimulatedBackendStore.h"

namespace {

using gallery_test::GalleryFixture;
using Havlora::UIScreenshotAnimation;

// Four steps make exactly one second, and 0.25 has an exact binary form, so the frame counts in
// these tests meet the timer without rounding drift.
constexpr float kStep = 0.25f;
constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kBlue{0, 0, 255, 255};

// Puts the animation on a "Flash" object beside its own image and points it at a second image on
// another object, then counts both of its events, so a test can compare frames run with events
// raised.
class UIScreenshotAnimationTest : public GalleryFixture {
protected:
    UIScreenshotAnimationTest() {
        auto& displayObject = engine.CreateObject("Display");
        display = &displayObject.AddComponent<engine::RawImage>();
        // Both images start switched off, so finding them enabled later proves that the capture
        // switched them on.
        display->SetEnabled(false);
        auto& flashObject = engine.CreateObject("Flash");
        own = &flashObject.AddComponent<engine::RawImage>();
        own->SetEnabled(false);
        shot = &flashObject.AddComponent<UIScreenshotAnimation>();
        // shared_from_this joins the ownership the engine already holds; a shared pointer made
        // from the raw one would delete the component a second time.
        shot->TargetDisplay = std::static_pointer_cast<engine::RawImage>(display->shared_from_this());
        shot->Inject(engine.Services());
        // The subscriptions are kept as members for the whole test. The counters their handlers
        // write are declared before them and therefore destroyed after them.
        taken = shot->OnScreenshotTaken.Connect([this] { ++takenCount; });
        ended = shot->OnScreenshotAnimationEnd.Connect([this] { ++endCount; });
    }

    // Frames until the flash is over.
    void Capture() {
        shot->TakeScreenshot();
        for (int i = 0; i < 4; ++i) {
            engine.Tick(kStep);
        }
        // A fatal assertion returns from this helper only, so the calling test still runs on after
        // a failure here.
        ASSERT_TRUE(shot->RawTextureData.has_value());
    }

    engine::RawImage* display = nullptr;
    engine::RawImage* own = nullptr;
    UIScreenshotAnimation* shot = nullptr;
    int takenCount = 0;
    int endCount = 0;
    engine::Subscription taken;
    engine::Subscription ended;
};

// Follows one capture frame by frame: 0.25 on the timer after the first tick, 0.5 and 0.75 without
// bytes, then 1.0 with the bytes and the end event in the same tick.
TEST_F(UIScreenshotAnimationTest, PngBytesComeAtTheEndOfTheFrameThatBringsTheTimerToOneSecond) {
    // A save before any capture, one right after the request and those in the loop below must all
    // leave the folder empty, which is checked once the bytes exist.
    shot->SaveScreenshot();
    shot->TakeScreenshot();
    shot->SaveScreenshot();
    engine.Tick(kStep);
    EXPECT_EQ(takenCount, 1);
    ASSERT_NE(shot->LastCapture, nullptr);
    EXPECT_EQ(shot->LastCapture->Width(), 108);
    EXPECT_EQ(shot->LastCapture->Height(), 192);
    EXPECT_EQ(shot->LastCapture->GetPixel32(50, 100), kRed) << "the painted interface";
    EXPECT_EQ(display->texture, shot->LastCapture);
    EXPECT_TRUE(display->Enabled());
    EXPECT_TRUE(own->Enabled());
    EXPECT_FLOAT_EQ(shot->Timer, kStep) << "the capture's own frame counts";

    for (int frame = 2; frame <= 3; ++frame) {
        engine.Tick(kStep);
        shot->SaveScreenshot();
        EXPECT_FALSE(shot->RawTextureData.has_value()) << frame;
    }
    EXPECT_EQ(endCount, 0);
    engine.Tick(kStep);
    EXPECT_FLOAT_EQ(shot->Timer, 1.0f);
    ASSERT_TRUE(shot->RawTextureData.has_value());
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(GalleryFiles().empty()) << "nothing was saved while no bytes were ready";

    // Decoding the bytes again shows that they hold the painted picture and not merely a PNG
    // header.
    const engine::Texture2D png = Decode(*shot->RawTextureData);
    EXPECT_TRUE(Havlora::ImageCodec::IsPNG(*shot->RawTextureData));
    EXPECT_EQ(png.Width(), 108);
    EXPECT_EQ(png.GetPixel32(50, 100), kRed);

    shot->SaveScreenshot();
    const auto files = GalleryFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("Tovix_")) << files[0];
    // Two more seconds go by to show that the finished flash neither ends again nor starts another
    // capture.
    engine.Run(8, kStep);
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(takenCount, 1);
}

TEST_F(UIScreenshotAnimationTest, ANewCaptureDropsTheOldBytesReleasesTheOldPictureAndStopsTheRunningOne) {
    Capture();
    // A weak pointer watches the first texture without keeping it alive; a shared copy here would
    // stop it from ever expiring.
    std::weak_ptr<engine::Texture2D> first = shot->LastCapture;
    // The painted interface turns blue, so a pixel tells the second capture from the red first
    // one.
    fill->color = engine::Color{0, 0, 1, 1};

    shot->TakeScreenshot();
    // The bytes are gone as soon as the request is made, before a frame has run, so the save on
    // the next line finds nothing to write.
    EXPECT_FALSE(shot->RawTextureData.has_value());
    shot->SaveScreenshot();
    engine.Tick(kStep);
    EXPECT_TRUE(GalleryFiles().empty()) << "the previous picture is no longer the one shown";
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(display->texture->GetPixel32(50, 100), kBlue);

    // A third capture halfway through the second's flash: only it ends.
    engine.Tick(kStep);
    shot->TakeScreenshot();
    // The second capture stood at 0.5 s when the third was requested. Left running, it would end
    // within these three frames and raise the count to 2; the third has only reached 0.75 s.
    engine.Run(3, kStep);
    EXPECT_EQ(endCount, 1);
    engine.Tick(kStep);
    EXPECT_EQ(endCount, 2);
    EXPECT_EQ(takenCount, 3);
    engine.Run(8, kStep);
    EXPECT_EQ(endCount, 2);
    EXPECT_EQ(Decode(*shot->RawTextureData).GetPixel32(50, 100), kBlue);
}

TEST_F(UIScreenshotAnimationTest, ACaptureReplacedFromItsOwnEventLeavesTheNewOneItsWholeSecond) {
    std::vector<float> timerWhenTaken;
    const engine::Subscription again = shot->OnScreenshotTaken.Connect([this, &timerWhenTaken] {
        // The timer still reads 0 inside the event; the frame's 0.25 s is added afterwards in the
        // same tick.
        timerWhenTaken.push_back(shot->Timer);
        // Only the first event asks for another capture, otherwise each one would replace itself
        // without end.
        if (timerWhenTaken.size() == 1) {
            shot->TakeScreenshot();
        }
    });
    shot->TakeScreenshot();
    // The loop waits for the bytes, with ten frames as its limit, because the test fixes the
    // timer's value and not the frame in which the replacement is taken.
    for (int frame = 0; frame < 10 && !shot->RawTextureData.has_value(); ++frame) {
        engine.Tick(kStep);
    }
    // Two zeros mean that the replacement started its own second instead of carrying on with the
    // time of the one it replaced.
    EXPECT_EQ(timerWhenTaken, (std::vector<float>{0, 0}));
    EXPECT_FLOAT_EQ(shot->Timer, 1.0f);
    engine.Run(8, kStep);
    EXPECT_EQ(endCount, 1);
}

enum class Holder { Nobody, Local, Remote };

// One kind of current profile with what is expected of it: whether an avatar changes, and how many
// SetProfilePicture calls reach the Java side.
struct AvatarCase {
    Holder holder;
    bool avatarChanged;
    int uploads;
};

class UIScreenshotAvatarTest : public UIScreenshotAnimationTest,
                               public ::testing::WithParamInterface<AvatarCase> {};

TEST_P(UIScreenshotAvatarTest, TheSavedPictureBecomesTheAvatarUploadedOnlyForABackendProfile) {
    const AvatarCase c = GetParam();
    if (c.holder == Holder::Local) {
        connector->CreateLocalProfile("Lou", "5");
    } else if (c.holder == Holder::Remote) {
        AddReceiver();
        PhoneAccount(true);
        connector->ConnectOnStart();
        Frames(2);
        ASSERT_NE(connector->CurrentProfile(), nullptr);
    }
    // Asked for before any capture, the call must save nothing, as the plain save does.
    shot->SaveScreenshotAndPutItOnAvatar();
    EXPECT_TRUE(GalleryFiles().empty()) << "no bytes yet";
    Capture();

    // Each time the avatar shows the captured texture, the number of uploads made so far is noted,
    // which reveals the order of showing and uploading.
    std::vector<int> uploadsWhenShown;
    engine::Subscription shown;
    // With nobody signed in there is no profile to listen to, and the list stays empty.
    if (const auto profile = connector->CurrentProfile()) {
        shown = profile->Avatar()->PictureUpdated.Connect([&](const Picture::Texture& texture) {
            if (texture == display->texture) {
                uploadsWhenShown.push_back(JavaCalls("SetProfilePicture"));
            }
        });
    }
    shot->SaveScreenshotAndPutItOnAvatar();
    Frames(2);

    const auto files = GalleryFiles();
    ASSERT_EQ(files.size(), 1u) << "the picture is saved in every case";
    const Uri saved = Uri::FromFilePath((GalleryFolder() / files[0]).string());
    EXPECT_EQ(JavaCalls("SetProfilePicture"), c.uploads);
    if (!c.avatarChanged) {
        EXPECT_TRUE(uploadsWhenShown.empty());
        return;
    }
    const auto profile = connector->CurrentProfile();
    EXPECT_EQ(profile->Avatar()->PicUri, saved);
    // A single 0 says that the picture was shown once and that no upload had been made by then,
    // even for the remote profile whose total is 1.
    EXPECT_EQ(uploadsWhenShown, (std::vector<int>{0})) << "shown at once, before the upload";
    if (c.holder == Holder::Local) {
        // Kept in the local profile's keys: the profile read back has it.
        const auto stored = engine.Services().Resolve<Havlora::LocalProfileSaveUtils>()->LoadLocalProfile();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->Avatar()->PicUri, saved);
    } else {
        // The backend is given the saved file's URI as the picture's address, under the profile's
        // own ID.
        EXPECT_EQ(Backend().Store().Profile(profile->ID())->pictureUrl, saved.OriginalString());
    }
}

INSTANTIATE_TEST_SUITE_P(Holders, UIScreenshotAvatarTest,
                         ::testing::Values(AvatarCase{Holder::Nobody, false, 0},
                                           AvatarCase{Holder::Local, true, 0},
                                           AvatarCase{Holder::Remote, true, 1}));

} // namespace
