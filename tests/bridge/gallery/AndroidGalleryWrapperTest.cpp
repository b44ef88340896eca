/*
 * Tests the gallery wrapper that passes picture operations on to a Java media class through the
 * bridge. One fixture puts a recording class behind it, to check method names, argument order,
 * picture names, errors and null answers. Another uses the simulated phone's media utilities,
 * where saved pictures become real files that can be listed, loaded, looked up and erased. Both
 * share a base that binds the bridge and sets the activity but registers no media class, which
 * also serves the test of a missing class. Several tests count the open class handles to check
 * that the wrapper releases them.
 */
#include "bridge/gallery/AndroidGalleryWrapper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "../pictures/GalleryFixture.h"
#include "support/ConsoleLog.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"
#include "platform/phone/SimulatedMediaUtils.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using Havlora::AndroidGalleryWrapper;
using platform::JavaValue;
using platform::RecordingJavaClass;
namespace fs = std::filesystem;

// The wrapper over a Java bridge of its own, with the debug console keeping the log lines.
class AndroidGalleryFixture : public ::testing::Test {
protected:
    AndroidGalleryFixture() : game(data.Path()) {
        // The bridge and the activity are in place before the wrapper is made. The media class is
        // left to the derived fixtures.
        game.engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->SetCurrentActivity(activity);
        wrapper = &game.engine.CreateObject("Gallery").AddComponent<AndroidGalleryWrapper>();
    }

    std::vector<std::string> InfoLines() const { return log.Lines(Havlora::LogLevel::Info); }

    test_support::TempFolder data;
    // Built on the temporary folder's path, so it must be declared after the folder; it is then
    // destroyed before the folder is.
    TestSupport::EngineWithDataFolder game;
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    std::shared_ptr<platform::SimulatedActivity> activity = std::make_shared<platform::SimulatedActivity>();
    // Takes the engine, so it must come after the game.
    test_support::ConsoleLog log{game.engine};
    AndroidGalleryWrapper* wrapper = nullptr;
};

class AndroidGalleryWrapperTest : public AndroidGalleryFixture {
protected:
    AndroidGalleryWrapperTest() {
        // The answer repeats the name, the third argument after the activity and the picture, so a
        // returned address shows which name the wrapper chose.
        media->Answers("SaveImageToGallery", [](const std::vector<JavaValue>& args) {
            return JavaValue("content://media/" + args[2].As<std::string>());
        });
        // The same two paths come back whatever prefix is asked for. The tests check the prefix in
        // the recorded arguments instead.
        media->Returns("GetAllImagePath",
                       std::vector<std::string>{"file:///g/Tovix_1.png", "file:///g/Tovix_2.png"});
        media->Returns("EraseImageFromGallery");
        media->Returns("GetImagePathFromFilename", "/g/Tovix_1.png");
        bridge->RegisterClass(media);
    }

    std::shared_ptr<RecordingJavaClass> media =
        std::make_shared<RecordingJavaClass>(AndroidGalleryWrapper::AndroidMediaClass);
};

TEST_F(AndroidGalleryWrapperTest, EachOperationCallsItsJavaMethodWithTheActivityFirst) {
    const auto texture = TestSupport::Solid(3, 2, engine::Color{1, 0, 0, 1});
    const std::string saved = wrapper->SaveImageToGallery(texture);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    wrapper->SaveImageToGallery(bytes);
    // The index is part of the name: 3 gives "TovixThumb_3".
    EXPECT_EQ(wrapper->SaveThumbmailsToGallery(texture, 3), "content://media/TovixThumb_3");
    EXPECT_EQ(wrapper->GetAllGalleryImagePaths("Tovix_"),
              (std::vector<std::string>{"file:///g/Tovix_1.png", "file:///g/Tovix_2.png"}));
    wrapper->RemoveImage("Tovix_1");
    EXPECT_EQ(wrapper->GetPathByFilename("Tovix_1"), "/g/Tovix_1.png");

    const auto& calls = media->Calls();
    // Three saves, a listing, an erasure and a lookup make six calls. Texture, bytes and thumbnail
    // all go through the same Java method.
    ASSERT_EQ(calls.size(), 6u);
    const std::vector<std::string> methods{"SaveImageToGallery",    "SaveImageToGallery",
                                           "SaveImageToGallery",    "GetAllImagePath",
                                           "EraseImageFromGallery", "GetImagePathFromFilename"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, methods[i]);
        ASSERT_FALSE(calls[i].arguments.empty());
        // Compares the object itself, so a different activity would not pass.
        EXPECT_EQ(calls[i].arguments[0].As<JavaValue::Object>(), activity) << methods[i];
    }
    // The texture goes as PNG bytes, the caller's bytes unchanged; photos are "Tovix_<n>".
    const auto png = calls[0].arguments[1].As<std::vector<std::uint8_t>>();
    // The bytes of a PNG depend on its encoder, so the picture is decoded and its pixels are
    // compared. The 1 x 1 size is only a start, replaced by the decoded 3 x 2.
    engine::Texture2D decoded(1, 1);
    Havlora::ImageCodec::LoadImage(decoded, png);
    EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());
    EXPECT_EQ(calls[1].arguments[1].As<std::vector<std::uint8_t>>(), bytes);
    for (int i : {0, 1}) {
        const auto name = calls[i].arguments[2].As<std::string>();
        ASSERT_TRUE(name.starts_with("Tovix_")) << name;
        // "Tovix_" is six characters long, so "Tovix_42" leaves "42", which must be digits only.
        const std::string number = name.substr(6);
        EXPECT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << name;
        // The number has to fit a signed 32-bit integer. It is parsed as a 64-bit one so that a
        // larger value fails the comparison instead of the parsing.
        EXPECT_LE(std::stoll(number), 2147483647LL);
    }
    EXPECT_EQ(saved, "content://media/" + calls[0].arguments[2].As<std::string>());
    EXPECT_EQ(calls[2].arguments[2].As<std::string>(), "TovixThumb_3");
    EXPECT_EQ(calls[3].arguments[1].As<std::string>(), "Tovix_");
    EXPECT_EQ(calls[4].arguments[1].As<std::string>(), "Tovix_1");
    EXPECT_EQ(calls[5].arguments[1].As<std::string>(), "Tovix_1");
    // Each of the six operations has given its class handle back.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

TEST_F(AndroidGalleryWrapperTest, SavesInOneInstantNeverShareAName) {
    std::set<std::string> names;
    // The saves follow each other with no frame between them, so a number taken from the clock
    // alone could repeat.
    for (int i = 0; i < 200; ++i) {
        wrapper->SaveImageToGallery(std::vector<std::uint8_t>{1});
    }
    for (const auto& call : media->Calls()) {
        // The set drops repeated names, so one clash among the 200 would make it smaller.
        names.insert(call.arguments[2].As<std::string>());
    }
    EXPECT_EQ(names.size(), 200u);
}

TEST_F(AndroidGalleryWrapperTest, RemoveLogsFirstAndJavaErrorsReachTheCallerWithTheHandleReleased) {
    std::vector<std::string> linesAtCall;
    media->Answers("EraseImageFromGallery", [&](const std::vector<JavaValue>&) -> JavaValue {
        // The log is copied inside the Java call, which shows that the line was written before the
        // call and not after it failed.
        linesAtCall = InfoLines();
        throw platform::JavaException("java.lang.SecurityException: no access");
    });
    EXPECT_THROW(wrapper->RemoveImage("Tovix_7"), platform::JavaException);
    EXPECT_EQ(linesAtCall, (std::vector<std::string>{"Try to remove filename : Tovix_7"}));
    // The exception leaves through the wrapper, so the handle must be released while the stack
    // unwinds and not only on a normal return.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);

    media->Throws("GetAllImagePath", "java.lang.IllegalStateException");
    // The same holds for an operation that returns a value.
    EXPECT_THROW(wrapper->GetAllGalleryImagePaths("Tovix_"), platform::JavaException);
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

TEST_F(AndroidGalleryWrapperTest, NullJavaAnswersReadAsEmpty) {
    // These replace the answers set by the fixture.
    media->Returns("GetAllImagePath", nullptr)
        .Returns("GetImagePathFromFilename", nullptr)
        .Returns("SaveImageToGallery", nullptr);
    // A null array reads as an empty list and a null string as an empty string, so callers need no
    // null check of their own.
    EXPECT_TRUE(wrapper->GetAllGalleryImagePaths("Tovix_").empty());
    EXPECT_EQ(wrapper->GetPathByFilename("x"), "");
    EXPECT_EQ(wrapper->SaveImageToGallery(std::vector<std::uint8_t>{1}), "");
}

TEST_F(AndroidGalleryFixture, AMissingJavaClassIsAJavaError) {
    // The base fixture registers no media class. The failed lookup has the same exception type as
    // an error inside a Java method, so callers can handle both in one place.
    EXPECT_THROW(wrapper->GetAllGalleryImagePaths("Tovix_"), platform::JavaException);
}

// Over the simulated phone's media utilities: real files in a gallery folder.
class SimulatedGalleryTest : public AndroidGalleryFixture {
protected:
    SimulatedGalleryTest() { bridge->RegisterClass(media); }

    test_support::TempFolder galleryFolder;
    // The media utilities are built on the gallery folder's path, so the folder has to be declared
    // first.
    std::shared_ptr<platform::SimulatedMediaUtils> media =
        std::make_shared<platform::SimulatedMediaUtils>(galleryFolder.Path() / "Pictures");
};

TEST_F(SimulatedGalleryTest, SavedPhotosAreRealPngFilesListedLoadedAndErased) {
    const auto texture = TestSupport::Solid(20, 10, engine::Color{0, 0, 1, 1});
    const std::string first = wrapper->SaveImageToGallery(texture);
    const std::string second = wrapper->SaveImageToGallery(TestSupport::SolidPng(5, 5));
    wrapper->SaveThumbmailsToGallery(texture, 3);

    // The thumbnail saved above is not counted: "TovixThumb_3" has a T where the prefix "Tovix_"
    // has its underscore.
    const auto photos = wrapper->GetAllGalleryImagePaths("Tovix_");
    ASSERT_EQ(photos.size(), 2u);
    // Compared as sets, because the order of the listing is not part of what is checked.
    EXPECT_EQ(std::set<std::string>(photos.begin(), photos.end()), (std::set<std::string>{first, second}));
    EXPECT_EQ(wrapper->GetAllGalleryImagePaths("TovixThumb_3").size(), 1u);

    // The gallery screen's way: the listed path as a picture of the loader.
    std::shared_ptr<Picture> loaded;
    // The picture arrives through the callback on a later frame, so the test ticks until it is
    // there, with a limit of 5.
    wrapper->LoadPicture(
        Uri(first), PictureType::Gallery, [&](const auto& p) { loaded = p; }, false);
    ASSERT_TRUE(game.TickUntil([&] { return loaded != nullptr; }, 5));
    EXPECT_EQ(loaded->PicTexture->GetPixels32(), texture.GetPixels32());

    // The saved address becomes a local path, and the stem drops the folder and the extension:
    // ".../Tovix_42.png" gives "Tovix_42", the form that lookup and removal expect.
    const std::string name = fs::path(Uri(first).LocalPath()).stem().string();
    EXPECT_EQ(wrapper->GetPathByFilename(name), Uri(first).LocalPath());
    wrapper->RemoveImage(name);
    // Only the named picture goes; the second one stays listed.
    EXPECT_EQ(wrapper->GetAllGalleryImagePaths("Tovix_"), (std::vector<std::string>{second}));
    // Looking up an erased picture gives an empty string and no exception.
    EXPECT_EQ(wrapper->GetPathByFilename(name), "");
}

TEST_F(SimulatedGalleryTest, ThePhoneNeverReplacesAPictureAndRefusesPathsAsNames) {
    const auto png = TestSupport::SolidPng(2, 2);
    // Both saves ask for the name "TovixThumb_1". The second must get a path of its own, and both
    // are still found by the common prefix.
    const std::string a = wrapper->SaveThumbmailsToGallery(TestSupport::Solid(2, 2, {1, 0, 0, 1}), 1);
    const std::string b = wrapper->SaveThumbmailsToGallery(TestSupport::Solid(2, 2, {0, 1, 0, 1}), 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(wrapper->GetAllGalleryImagePaths("TovixThumb_1").size(), 2u);

    // The class is called directly here, because the wrapper makes up the names of saved pictures
    // itself and could not pass on these.
    platform::JavaClass utils = bridge->FindClass(platform::SimulatedMediaUtils::className);
    auto activityObject = bridge->GetCurrentActivity();
    for (const std::string bad : {"../escape", "/tmp/x", "a/b", "..", ""}) {
        // Saving and erasing must both refuse each name, or one of them could reach files outside
        // the gallery.
        EXPECT_THROW(utils.CallStatic<std::string>("SaveImageToGallery", activityObject, png, bad),
                     platform::JavaException)
            << bad;
        EXPECT_THROW(utils.CallStatic("EraseImageFromGallery", activityObject, bad), platform::JavaException)
            << bad;
    }
    // The gallery is the "Pictures" folder inside this one, so "../escape" would have written its
    // file here.
    EXPECT_FALSE(fs::exists(galleryFolder.Path() / "escape.png"));
    // Wrong argument types are a missing method, as in Java.
    EXPECT_THROW(utils.CallStatic("GetAllImagePath", std::string("Tovix_")), platform::JavaException);
    // The picture is passed as a string where bytes are expected, so no method matches although
    // the name and the number of arguments do.
    EXPECT_THROW(utils.CallStatic("SaveImageToGallery", activityObject, std::string("x"), std::string("n")),
                 platform::JavaException);
}

} // namespace
