/*
 * Checks painted pictures by counting pixels of known colours. Placeholder pictures stand for
 * masks and monsters, each recognised by its colour, and the child's face by the skin colour of
 * the scripted child. One test plays a game and examines its last frame, another looks for a
 * placeholder for each mask object and monster, and the last compares photo booth pictures taken
 * without and with a mask.
 */
#include "cli/Snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "bridge/pictures/ImageCodec.h"
#include "cli/TovixCommand.h"
#include "engine/resources/Resources.h"
#include "platform/phone/ScriptedChild.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The 1 x 1 size is only a start: loading gives the texture the size of the picture in the file,
// which the checks of width and height rely on.
engine::Texture2D Picture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Texture2D picture(1, 1, engine::TextureFormat::RGBA32, false);
    Havlora::ImageCodec::LoadImage(picture, bytes);
    return picture;
}

using Rgb = std::array<std::uint8_t, 3>;

// A placeholder's one colour: that of its first opaque pixel.
Rgb ColourOf(const engine::Texture2D& placeholder) {
    // Pixels that are not fully opaque are passed over, as a blended edge would not appear on the
    // screen in the placeholder's own colour.
    for (int y = 0; y < placeholder.Height(); ++y) {
        for (int x = 0; x < placeholder.Width(); ++x) {
            if (const engine::Color32 c = placeholder.GetPixel32(x, y); c.a == 255) {
                return {c.r, c.g, c.b};
            }
        }
    }
    // A picture without an opaque pixel gives three zeros, which is black.
    return {};
}

// Counts exact matches and ignores alpha. Pixels blended at an edge are missed, so the tests ask
// for a minimum and not for an exact number.
int Count(const engine::Texture2D& picture, Rgb colour) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const engine::Color32 c = picture.GetPixel32(x, y);
            count += Rgb{c.r, c.g, c.b} == colour ? 1 : 0;
        }
    }
    return count;
}

// A first game long enough for the boss, whose mask the child wins and wears to the end, among
// the monsters still on the teeth.
TEST(SnapshotTest, TheLastFrameOfPlayShowsTheFaceInShapeWithTheMaskAndTheMonsters) {
    test_support::TempFolder data;
    const fs::path png = data.Path() / "last.png";
    const fs::path record = data.Path() / "game.json";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        TovixCli::TovixCommand::Run({"play", "--data", data.Path().string(), "--duration", "30", "--skill",
                                     "0.9", "--snapshot", png.string(), "--json", record.string()},
                                    out, err, false),
        0)
        << err.str();
    // The command can end with 0 and still report that it had no picture, so the output is checked
    // before the file is read.
    EXPECT_EQ(out.str().find("snapshot: no picture"), std::string::npos) << out.str();
    const engine::Texture2D picture = Picture(png);
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 1920);

    // The face as the screen shows it: as wide against its height as a face, the hat covering
    // the top of the head. Stretched to the screen, it was a third as wide.
    const auto skin = platform::ScriptedChild::kSkin;
    // The bounds start inside out, so the first skin pixel sets all four. Without one, right stays
    // -1 and the assertion below stops the test before the shape is worked out.
    int left = picture.Width(), right = -1, bottom = picture.Height(), top = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const engine::Color32 c = picture.GetPixel32(x, y);
            if (c.r == skin[0] && c.g == skin[1] && c.b == skin[2]) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    ASSERT_GT(right, left);
    // Both ends belong to the face, hence the + 1: columns 300 to 779 and rows 200 to 799 give 480
    // / 600 = 0.8.
    const double shape = static_cast<double>(right - left + 1) / (top - bottom + 1);
    // The hat hides part of the height, which raises the ratio above that of the whole head; the
    // factor 0.95 leaves some room below it.
    EXPECT_GT(shape, platform::ScriptedFace::kHeadAspect * 0.95)
        << "width over the height left below the hat";
    EXPECT_LT(shape, 1.0);

    std::ifstream in(record);
    const std::string mask = nlohmann::json::parse(in)["debrief"]["mask"].get<std::string>();
    const engine::Resources assets;
    // Which mask was won is read from the record. Each picture in its folder adds the pixels of
    // its own colour, so the sum holds as long as the pictures differ in colour.
    int maskPixels = 0;
    for (const auto& entry :
         fs::directory_iterator(assets.Resolve(TovixCli::Snapshot::kMaskPlaceholders + mask))) {
        maskPixels += Count(picture, ColourOf(Picture(entry.path())));
    }
    EXPECT_GT(maskPixels, 20000) << "the won mask on the face: " << mask;

    int monsterPixels = 0;
    for (const char* monster : {"Jungle_Vine", "Jungle_Beetle", "Jungle_Frog", "Jungle_Gorilla"}) {
        monsterPixels +=
            Count(picture, ColourOf(Picture(assets.Resolve(
                               std::string(TovixCli::Snapshot::kMonsterPlaceholders) + monster + ".png"))));
    }
    EXPECT_GT(monsterPixels, 1000) << "monsters on the teeth: the end has not sent them away yet";
}

// Every face object of every mask and every monster has a placeholder picture.
TEST(SnapshotTest, EveryMaskObjectAndMonsterHasAPicture) {
    const engine::Resources assets;
    int masks = 0;
    for (const auto& entry : fs::directory_iterator(assets.Resolve("Prefabs/Masks"))) {
        std::ifstream in(entry.path());
        const auto mask = nlohmann::json::parse(in);
        for (const auto& object : mask["arObjects"]) {
            const std::string path = std::string(TovixCli::Snapshot::kMaskPlaceholders) +
                                     mask["maskID"].get<std::string>() + "/" +
                                     object["name"].get<std::string>() + ".png";
            EXPECT_TRUE(assets.Exists(path)) << path;
        }
        ++masks;
    }
    // Without this check an empty folder would pass, as the loop would have nothing to compare.
    EXPECT_GT(masks, 0);
    for (const char* world : {"Jungle", "Ocean", "Space"}) {
        int found = 0;
        for (const auto& entry :
             fs::directory_iterator(assets.Resolve(TovixCli::Snapshot::kMonsterPlaceholders))) {
            // The underscore belongs to the prefix, so a longer name that merely begins with the
            // same letters is not counted.
            found += entry.path().filename().string().starts_with(std::string(world) + "_") ? 1 : 0;
        }
        EXPECT_EQ(found, 4) << world << ": three monsters and the boss";
    }
}

// The photo booth's picture is the painted screen with the face objects drawn: after a mask tried
// in the shop, the child's face wears it; without a try, the face alone.
TEST(SnapshotTest, APhotoBoothPictureShowsTheFaceWithTheMaskTriedInTheShopAndNoneWithoutATry) {
    test_support::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    cli_test::ShortGamesFolder(data);
    // Reads the folder anew at each call, so the lists before and after the second run can be
    // compared.
    const auto pictures = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(data / "Gallery")) {
            files.push_back(entry.path());
        }
        return files;
    };
    const engine::Resources assets;
    const Rgb hat = ColourOf(
        Picture(assets.Resolve(std::string(TovixCli::Snapshot::kMaskPlaceholders) + "shop_cat/Hat.png")));
    const auto skin = platform::ScriptedChild::kSkin;

    const cli_test::Ran plain =
        cli_test::RunTovix({"app", "--scenario", "gallery", "--data", data.string(), "--photo", "1"});
    ASSERT_EQ(plain.code, 0) << plain.out << plain.err;
    const auto before = pictures();
    ASSERT_EQ(before.size(), 1u);
    const engine::Texture2D bare = Picture(before[0]);
    EXPECT_GT(Count(bare, {skin[0], skin[1], skin[2]}), 20000) << "the camera picture shows the face";
    // No pixel of the hat's colour without a try: this shows that the colour is not part of the
    // screen itself, so the count after the try can only come from the mask.
    EXPECT_EQ(Count(bare, hat), 0);

    const cli_test::Ran tried = cli_test::RunTovix(
        {"app", "--scenario", "gallery", "--data", data.string(), "--try", "shop_cat", "--photo", "1"});
    ASSERT_EQ(tried.code, 0) << tried.out << tried.err;
    std::vector<fs::path> after = pictures();
    // Both runs save into the same folder. Taking out the first picture leaves the new one,
    // whatever order the folder is listed in.
    std::erase(after, before[0]);
    ASSERT_EQ(after.size(), 1u);
    const engine::Texture2D worn = Picture(after[0]);
    EXPECT_GT(Count(worn, hat), 20000) << "the cat's hat on the child's head";
    EXPECT_GT(Count(worn, {skin[0], skin[1], skin[2]}), 20000) << "below it, the face";
}

} // namespace
