// The gallery screen over the real project, the simulated phone's gallery folder and real
// picture files: listing, thumbnails, the loading text, the preview, the avatar and deletion.

#include "app/gallery/PictureGalleryDisplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/GalleryFixture.h"
#include "app/gallery/UIPreviewPictureGallery.h"
#include "bridge/pictures/GalleryFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "platform/phone/SimulatedMediaUtils.h"

namespace {

using Havlora::PictureGalleryDisplay;

// Each test picture is filled with a single colour, so a thumbnail's colour tells which file it
// came from.
constexpr engine::Color32 kRed{255, 0, 0, 255};
constexpr engine::Color32 kGreen{0, 255, 0, 255};
constexpr engine::Color32 kBlue{0, 0, 255, 255};

class PictureGalleryDisplayTest : public gallery_test::GalleryFixture {
protected:
    // Builds the screen by hand, with just the objects the display refers to. The order matters:
    // the parent is inactive until a test calls Enable(), so the display is fully wired and
    // injected, and the test's files are written, before the listing starts.
    PictureGalleryDisplayTest() {
        std::filesystem::create_directories(GalleryFolder());
        auto& screenObject = engine.CreateObject("GalleryPanel");
        screenObject.SetActive(false);
        panel = &screenObject.CreateChild("Grid");
        advertisment = &screenObject.CreateChild("Advertisment");
        loadingText = &screenObject.CreateChild("Loading");
        loadingText->SetActive(false);
        preview = &screenObject.CreateChild("Preview").AddComponent<engine::RawImage>();
        display = &screenObject.AddComponent<PictureGalleryDisplay>();
        display->panel = panel->Handle();
        display->advertisment = advertisment->Handle();
        display->photoLoadingText = loadingText->Handle();
        // shared_from_this() gives a pointer to a base type, so it is cast back. The static cast
        // is sound because the object was added as a RawImage just above.
        display->previewDisplay = std::static_pointer_cast<engine::RawImage>(preview->shared_from_this());
        // Each thumbnail needs both components: Thumbnails() reads its colour from the RawImage
        // and Press() clicks its Button.
        display->pictureTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& thumb = parent.CreateChild("Thumb");
            thumb.SetActive(false);
            thumb.AddComponent<engine::RawImage>();
            thumb.AddComponent<engine::Button>();
            return thumb;
        };
        display->Inject(engine.Services());
        previewed = display->OnPreviewDisplay.Connect([this] { ++previews; });
    }

    // Writes a 20 by 20 picture of one colour into the gallery folder. Binary mode keeps the PNG
    // bytes unchanged on platforms that translate line ends, and the width of 20 is what the
    // preview test later recognises the full picture by.
    void Write(const std::string& name, engine::Color color) {
        const auto png = TestSupport::SolidPng(20, 20, color);
        std::ofstream(GalleryFolder() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    void Enable() { display->Object().SetActive(true); }
    void Disable() { display->Object().SetActive(false); }

    // The colours of the thumbnails, in the panel's order.
    std::vector<engine::Color32> Thumbnails() const {
        std::vector<engine::Color32> colours;
        for (const auto& child : panel->Children()) {
            // A destroyed thumbnail may still be among the children, so it is skipped here.
            if (!child->IsDestroyed()) {
                colours.push_back(child->GetComponent<engine::RawImage>()->texture->GetPixel32(2, 2));
            }
        }
        return colours;
    }

    // Counts the erase calls that reached the phone, not the files left, so a repeated request for
    // a picture already gone would still be noticed.
    int Erases() {
        return static_cast<int>(
            phone.Bridge().CallsTo(platform::SimulatedMediaUtils::className, "EraseImageFromGallery").size());
    }

    // Presses the thumbnail at that place and waits for the preview.
    void Press(std::size_t index) {
        // at() throws for a place without a thumbnail, where plain indexing would be undefined.
        ASSERT_TRUE(panel->Children().at(index)->GetComponent<engine::Button>()->Click());
        Frames(2);
    }

    // The pointers do not own anything: the objects belong to the engine and live as long as their
    // scene objects do.
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* advertisment = nullptr;
    engine::SceneObject* loadingText = nullptr;
    engine::RawImage* preview = nullptr;
    PictureGalleryDisplay* display = nullptr;
    int previews = 0;
    engine::Subscription previewed;
};

// Both names contain the app's name, yet neither counts: one has it only after other letters, the
// other goes on without the underscore found in "Tovix_1.png".
TEST_F(PictureGalleryDisplayTest, OnlyTheAppsPicturesAreListedAndWithoutThemTheAdvertisementShows) {
    Write("OldTovix_1.png", {1, 0, 0, 1});
    Write("TovixThumb_0.png", {1, 0, 0, 1});
    Enable();
    EXPECT_TRUE(advertisment->ActiveSelf());
    EXPECT_FALSE(loadingText->ActiveSelf());
    Frames(3);
    EXPECT_TRUE(Thumbnails().empty());
}

TEST_F(PictureGalleryDisplayTest, ThumbnailsComeLastDeliveredFirstAndTheLoadingTextWaitsForTheLast) {
    Write("Tovix_1.png", {1, 0, 0, 1});
    Write("Tovix_2.png", {0, 1, 0, 1});
    Write("Tovix_3.png", {0, 0, 1, 1});
    Enable();
    EXPECT_FALSE(advertisment->ActiveSelf());
    EXPECT_TRUE(loadingText->ActiveSelf());
    // Ticks until one picture is outstanding, so the state just before the end can be examined.
    // The limit of ten frames keeps a stalled load from hanging the test, and the size check below
    // then fails.
    for (int frame = 0; frame < 10 && display->remainingPicturesCount > 1; ++frame) {
        engine.Tick(0.1f);
    }
    EXPECT_EQ(Thumbnails().size(), 2u);
    EXPECT_TRUE(loadingText->ActiveSelf());
    Frames(3);
    // Files 1, 2 and 3 are red, green and blue. The reversed order here shows that each delivered
    // picture is put in front of the earlier ones.
    EXPECT_EQ(Thumbnails(), (std::vector<engine::Color32>{kBlue, kGreen, kRed}));
    EXPECT_FALSE(loadingText->ActiveSelf());
    EXPECT_EQ(display->_resources.size(), 3u);

    // Enabling again loads only the new picture.
    Disable();
    Write("Tovix_4.png", {1, 1, 1, 1});
    // Marks the end of the log so far, so that only reads made after the second Enable() are
    // collected.
    const std::size_t before = reports.size();
    Enable();
    Frames(3);
    std::vector<std::string> reads;
    for (std::size_t i = before; i < reports.size(); ++i) {
        if (reports[i].starts_with("Loading from local: ")) {
            // The whole message is treated as a path, which works because only the part after the
            // last separator is kept: a report ending in "Gallery/Tovix_4.png" yields
            // "Tovix_4.png".
            reads.push_back(std::filesystem::path(reports[i]).filename().string());
        }
    }
    EXPECT_EQ(reads, (std::vector<std::string>{"Tovix_4.png"}));
    // The three earlier thumbnails are still there without being read again, and the white one
    // goes in front of them.
    EXPECT_EQ(Thumbnails().size(), 4u);
    EXPECT_EQ(Thumbnails().front(), (engine::Color32{255, 255, 255, 255}));
    EXPECT_FALSE(loadingText->ActiveSelf());
}

TEST_F(PictureGalleryDisplayTest, APictureThatFailsToLoadCountsAsDeliveredSoTheLoadingTextStops) {
    Write("Tovix_1.png", {1, 0, 0, 1});
    std::ofstream(GalleryFolder() / "Tovix_2.png") << "not a picture";
    Enable();
    Frames(4);
    EXPECT_EQ(Thumbnails(), (std::vector<engine::Color32>{kRed}));
    // Two pictures were expected and only one thumbnail exists, yet the count reaches zero. If a
    // failure were not counted, it would stay at one and the loading text would never go.
    EXPECT_EQ(display->remainingPicturesCount, 0);
    EXPECT_FALSE(loadingText->ActiveSelf());
}

TEST_F(PictureGalleryDisplayTest, APressedThumbnailIsPreviewedAndADeletedOneLeavesTheDeviceOnce) {
    Write("Tovix_1.png", {1, 0, 0, 1});
    Write("Tovix_2.png", {0, 1, 0, 1});
    Enable();
    Frames(4);
    display->RemoveCurrentPreviewPicture();
    EXPECT_EQ(Erases(), 0) << "nothing previewed";

    // The later picture stands first, so place 0 is the green Tovix_2.png and place 1 the red
    // Tovix_1.png.
    Press(1);
    EXPECT_EQ(previews, 1);
    ASSERT_NE(display->currentPic, nullptr);
    EXPECT_EQ(preview->texture, display->currentPic->PicTexture);
    EXPECT_EQ(preview->texture->Width(), 20) << "the full picture, not its thumbnail";
    EXPECT_EQ(preview->texture->GetPixel32(2, 2), kRed);

    display->RemoveCurrentPreviewPicture();
    Frames(1);
    EXPECT_EQ(Erases(), 1);
    EXPECT_EQ(GalleryFiles(), (std::vector<std::string>{"Tovix_2.png"}));
    EXPECT_EQ(Thumbnails(), (std::vector<engine::Color32>{kGreen}));
    EXPECT_EQ(preview->texture->GetPixel32(2, 2), kRed) << "the preview stays";
    // The preview still shows the deleted picture, so the user could ask again. The erase count
    // stays at one.
    display->RemoveCurrentPreviewPicture();
    EXPECT_EQ(Erases(), 1);
}

// Who is there to receive the avatar: no profile at all, a profile kept on the device, or one held
// by the backend.
enum class Holder { Nobody, Local, Remote };

class PictureGalleryAvatarTest : public PictureGalleryDisplayTest,
                                 public ::testing::WithParamInterface<Holder> {};

TEST_P(PictureGalleryAvatarTest, ThePreviewedPictureBecomesTheAvatarUploadedOnlyForABackendProfile) {
    const Holder holder = GetParam();
    if (holder == Holder::Local) {
        connector->CreateLocalProfile("Lou", "5");
    } else if (holder == Holder::Remote) {
        AddReceiver();
        PhoneAccount(true);
        connector->ConnectOnStart();
        // The frames let the connection settle, so that the profile read further down is the
        // backend's.
        Frames(2);
    }
    Write("Tovix_1.png", {0, 0, 1, 1});
    Enable();
    Frames(3);
    // Nothing is previewed yet, so this call must have no effect. The upload count below would be
    // one too high if it had.
    display->DisplayPictureAsProfilPicture();
    Press(0);
    const Uri uri = *display->currentPic->PicUri;
    const auto profile = connector->CurrentProfile();
    // With no profile there is no avatar to read, so the pointer is tested before it is followed.
    const std::optional<Uri> before = profile != nullptr ? profile->Avatar()->PicUri : std::optional<Uri>{};

    display->DisplayPictureAsProfilPicture();
    Frames(2);
    EXPECT_EQ(JavaCalls("SetProfilePicture"), holder == Holder::Remote ? 1 : 0);
    switch (holder) {
    case Holder::Nobody:
        EXPECT_EQ(connector->CurrentProfile(), nullptr);
        break;
    case Holder::Local: {
        EXPECT_EQ(profile->Avatar()->PicUri, uri);
        EXPECT_EQ(profile->Avatar()->PicTexture, display->currentPic->PicTexture);
        // Read back through the save utilities, which shows that the new avatar was stored and not
        // just set on the profile in memory.
        const auto stored = engine.Services().Resolve<Havlora::LocalProfileSaveUtils>()->LoadLocalProfile();
        EXPECT_EQ(stored->Avatar()->PicUri, uri);
        break;
    }
    case Holder::Remote:
        // Rules out a profile that already had this picture, which would make the two checks below
        // pass without any change.
        EXPECT_NE(before, uri);
        EXPECT_EQ(profile->Avatar()->PicUri, uri);
        EXPECT_EQ(Backend().Store().Profile(profile->ID())->pictureUrl, uri.OriginalString());
        break;
    }

    // A deleted picture is no longer listed: the avatar action does nothing.
    display->RemoveCurrentPreviewPicture();
    display->DisplayPictureAsProfilPicture();
    Frames(2);
    EXPECT_EQ(JavaCalls("SetProfilePicture"), holder == Holder::Remote ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, PictureGalleryAvatarTest,
                         ::testing::Values(Holder::Nobody, Holder::Local, Holder::Remote));

TEST(UIPreviewPictureGalleryTest, AThreeByFourScreenScalesThePreviewUpAndOthersDown) {
    struct Case {
        float aspect;
        float scale;
    };
    for (const Case c : {Case{1536.0f / 2048, 1.25f}, Case{1080.0f / 1920, 0.9f}, Case{0.748f, 0.9f},
                         Case{0.755f, 0.9f}, Case{0.7485f, 1.25f}}) {
        // Each case has an engine of its own, so there is one main camera and no scale left over
        // from the case before.
        engine::Engine engine;
        auto& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
        cameraObject.AddComponent<engine::Camera>().SetAspect(c.aspect);
        auto& root = engine.CreateObject("Preview");
        auto& picture = root.CreateChild("Picture");
        auto& ios = root.CreateChild("MEP_IOS");
        auto& other = root.CreateChild("MEP_OTHER");
        // The two objects start the opposite way round from what is expected, so the checks after
        // the tick prove that the component switched both.
        other.SetActive(false);
        auto& sizer = root.AddComponent<Havlora::UIPreviewPictureGallery>();
        sizer.picture = picture.Handle();
        sizer.MEP_IOS = ios.Handle();
        sizer.MEP_OTHER = other.Handle();
        engine.Tick(0.1f);
        EXPECT_EQ(picture.localScale, (engine::Vector3{c.scale, c.scale, c.scale})) << c.aspect;
        EXPECT_TRUE(other.ActiveSelf());
        EXPECT_FALSE(ios.ActiveSelf());
    }
}

} // namespace
