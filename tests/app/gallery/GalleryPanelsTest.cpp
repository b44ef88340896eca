// The photo booth and gallery panels built in a scene over the real project and the simulated
// phone's gallery, driven through frames by their buttons: a picture taken, saved, listed,
// previewed and deleted.

#include "app/gallery/GalleryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gallery/GalleryFixture.h"
#include "app/gallery/PhotoBoothPanel.h"
#include "app/gallery/PictureGalleryDisplay.h"
#include "app/gallery/UIScreenshotAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace {

using gallery_test::GalleryFixture;

// Finds a button by its object's name, anywhere below the root. A missing name throws instead of
// giving a null pointer, so the test ends with the name in its message.
engine::Button& ButtonNamed(engine::SceneObject& root, const std::string& name) {
    for (auto* button : root.GetComponentsInChildren<engine::Button>(true)) {
        if (button->Object().Name() == name) {
            return *button;
        }
    }
    throw std::runtime_error("no button " + name);
}

class GalleryPanelsTest : public GalleryFixture {};

TEST_F(GalleryPanelsTest, APictureTakenInThePhotoBoothIsListedPreviewedAndDeletedInTheGallery) {
    auto& booth = engine.CreateObject("PicturePanel");
    Havlora::PhotoBoothPanel::Build(booth, engine.Services());
    auto& gallery = engine.CreateObject("GalleryPanel");
    // The gallery is hidden before it is built and shown only after the picture is saved, so that
    // its listing finds the file.
    gallery.SetActive(false);
    Havlora::GalleryPanel::Build(gallery, engine.Services());

    ASSERT_TRUE(ButtonNamed(booth, "TakePicture").Click());
    // No frame passes between the two clicks, so the shot has no picture data yet. The click
    // itself is still accepted, but it writes nothing, and the request is not kept for later: the
    // folder remains empty after the ten frames.
    ASSERT_TRUE(ButtonNamed(booth, "SavePicture").Click());
    Frames(10);
    EXPECT_TRUE(GalleryFiles().empty()) << "saved before the flash ended: nothing";
    const auto* shot = booth.GetComponentInChildren<Havlora::UIScreenshotAnimation>();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->RawTextureData.has_value());
    EXPECT_TRUE(booth.FindChild("Capture")->GetComponent<engine::RawImage>()->Enabled());
    // The data is there now, so the same button writes the file at once, without a further frame.
    ASSERT_TRUE(ButtonNamed(booth, "SavePicture").Click());
    ASSERT_EQ(GalleryFiles().size(), 1u);

    gallery.SetActive(true);
    // Checked before any frame runs: the advertisement is decided on enabling, while the thumbnail
    // needs the frames that follow.
    EXPECT_FALSE(gallery.FindChild("Advertisment")->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(gallery.FindChild("PhotoLoadingText")->ActiveSelf());
    auto* grid = gallery.FindChild("Grid");
    ASSERT_EQ(grid->Children().size(), 1u);
    // The grid's only child is the thumbnail of the saved picture, and pressing it opens the
    // preview that Delete acts on.
    ASSERT_TRUE(grid->Children()[0]->GetComponent<engine::Button>()->Click());
    Frames(2);
    const auto* display = gallery.GetComponent<Havlora::PictureGalleryDisplay>();
    ASSERT_NE(display->currentPic, nullptr);
    const auto* preview =
        gallery.FindChild("Preview")->FindChild("Picture")->GetComponent<engine::RawImage>();
    // The desktop branch's camera renderer sizes the window as the booth makes it.
    EXPECT_EQ(preview->texture->Width(), screen->Width()) << "the screenshot at full size";

    ASSERT_TRUE(ButtonNamed(gallery, "Delete").Click());
    // The grid is read after a frame, so that the thumbnail has left its list of children as well
    // as the file its folder.
    Frames(1);
    EXPECT_TRUE(GalleryFiles().empty());
    EXPECT_TRUE(grid->Children().empty());
}

} // namespace
