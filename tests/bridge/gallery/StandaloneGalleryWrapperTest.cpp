#include "bridge/gallery/StandaloneGalleryWrapper.h"

#include <gtest/gtest.h>

#include "../pictures/GalleryFixture.h"

namespace {

using Havlora::StandaloneGalleryWrapper;

TEST(StandaloneGalleryWrapperTest, FixedAnswersWithoutAnyDevice) {
    test_support::TempFolder data;
    TestSupport::EngineWithDataFolder game(data.Path() / "files");
    auto& wrapper = game.engine.CreateObject("Gallery").AddComponent<StandaloneGalleryWrapper>();
    const auto texture = TestSupport::Solid(2, 2, {1, 1, 1, 1});
    EXPECT_EQ(wrapper.SaveImageToGallery(texture), "");
    // The overload is chosen by argument type: raw bytes give this fixed URI, while a texture
    // gives an empty string.
    EXPECT_EQ(wrapper.SaveImageToGallery(std::vector<std::uint8_t>{1, 2}), "file:///99999");
    EXPECT_EQ(wrapper.SaveThumbmailsToGallery(texture, 3), "");
    wrapper.RemoveImage("Tovix_1");

    const auto paths = wrapper.GetAllGalleryImagePaths("anything");
    // A wrong count must stop the test here, because index 17 is read below.
    ASSERT_EQ(paths.size(), 18u);
    EXPECT_EQ(paths[0], Uri::FromFilePath((data.Path() / "files" / "0").string()).AbsoluteUri());
    EXPECT_EQ(paths[17], Uri::FromFilePath((data.Path() / "files" / "17").string()).AbsoluteUri());
}

TEST(StandaloneGalleryWrapperTest, LoadsPlaceholderAvatarsAtOnce) {
    test_support::TempFolder data;
    TestSupport::EngineWithDataFolder game(data.Path());
    auto& wrapper = game.engine.CreateObject("Gallery").AddComponent<StandaloneGalleryWrapper>();
    std::vector<std::shared_ptr<Picture>> got;
    wrapper.LoadPicture(
        Uri("file:///x/1.png"), PictureType::Thumbnail, [&](const auto& p) { got.push_back(p); }, true);
    wrapper.LoadPicture(
        std::nullopt, PictureType::Gallery, [&](const auto& p) { got.push_back(p); }, false);
    // No Tick runs between the requests and this check, so both callbacks must have run inside
    // LoadPicture.
    ASSERT_EQ(got.size(), 2u);
    // The requested type was Thumbnail, so the type is replaced while the URI is passed through.
    EXPECT_EQ(got[0]->PicType, PictureType::Avatar);
    EXPECT_EQ(got[0]->PicUri, Uri("file:///x/1.png"));
    EXPECT_EQ(got[0]->PicTexture->Width(), 360);
    EXPECT_EQ(got[0]->PicTexture->Height(), 640);
    EXPECT_FALSE(got[1]->PicUri.has_value());
    EXPECT_EQ(wrapper.QueueSize(), 0u);
    EXPECT_FALSE(wrapper.IsDownloading());
}

} // namespace
