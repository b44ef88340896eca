/*
 * Covers loading the level configuration from asset files. The first test reads the app's own
 * assets and checks rules the rest of the game content must meet, such as unique mask ids and a
 * background for each world. The BrokenAssets tests write small files into a temporary folder and
 * check that a bad file costs only the item that depends on it and is logged once. The remaining
 * tests cover the resource paths built from a world name and the installer that binds a loaded
 * list.
 */
#include "game/progress/LevelConfigurationList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/resources/Resources.h"
#include "game/progress/LevelConfigurationInstaller.h"
#include "game/progress/WorldConfigRepository.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace {

using Havlora::LevelConfigurationList;
using Havlora::MapLevelConfig;

TEST(LevelConfigurationListTest, AppAssetsHoldWorldsOfFiveMasksAndAShop) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const engine::Resources assets;

    const auto list = LevelConfigurationList::Load(assets);

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_GE(list.MapLevelConfigurations.size(), 3u);
    // Shared by all worlds in the loop, so an id used again in a later world, or twice in one,
    // makes insert report false.
    std::set<std::string> ids;
    for (const MapLevelConfig& world : list.MapLevelConfigurations) {
        EXPECT_EQ(world.levelConfig.Masks().size(), 5u) << world.levelName;
        EXPECT_EQ(world.levelConfig.MaskConditions().size(), world.levelConfig.Masks().size());
        for (const auto& mask : world.levelConfig.Masks()) {
            EXPECT_TRUE(ids.insert(mask->ID()).second) << mask->ID() << " is in two worlds";
        }
        const auto background = world.getBackground(assets);
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(background, nullptr) << world.levelName;
        EXPECT_EQ(background->ID(), world.levelName);
    }
    const auto& shop = list.ShopLevelConfiguration;
    EXPECT_FALSE(shop.Masks().empty());
    EXPECT_FALSE(shop.FX().empty());
    // The shop lists its backgrounds by the world-background path, as the shop screens load them.
    for (const auto& background : shop.Backgrounds()) {
        MapLevelConfig byName{.levelName = background->ID()};
        EXPECT_NE(byName.getBackground(assets), nullptr) << background->ID();
    }
    // The repository accepts the content: no world named twice or named "shop".
    EXPECT_NO_THROW(Havlora::WorldConfigRepository{list});
}

TEST(LevelConfigurationListTest, ResourcePathsFollowTheWorldName) {
    MapLevelConfig world{.levelName = "Jungle"};
    EXPECT_EQ(world.getRepresentation(), "Prefabs/island/Jungle_island");
    EXPECT_EQ(world.getRepresentationLock(), "Prefabs/island/Jungle_island_lock");
    EXPECT_EQ(world.getBackgroundPath(), "Prefabs/Backgrounds/Jungle");
    EXPECT_EQ(world.getBackgroundBlur(), "Prefabs/Backgrounds/Jungle_blur");
    // Renaming the same object shows that the paths are built from the current name on each call
    // and not stored.
    world.levelName = "Ocean";
    EXPECT_EQ(world.getRepresentation(), "Prefabs/island/Ocean_island");
    EXPECT_EQ(world.getBackgroundBlur(), "Prefabs/Backgrounds/Ocean_blur");
}

class BrokenAssets : public ::testing::Test {
protected:
    void Write(const std::string& path, const std::string& text) {
        const auto file = folder.Path() / path;
        // Opening an output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    test_support::TempFolder folder;
};

TEST_F(BrokenAssets, WhatCannotBeReadIsReportedAndLeftOut) {
    // Four worlds are listed and only Good survives: Missing has no file, Nameless has no
    // levelName, and Uneven has one mask but no condition.
    Write("list.json", R"({"MapLevelConfigurations":["w/Good.json","w/Missing.json","w/Nameless.json",
                         "w/Uneven.json"],"ShopLevelConfiguration":"l/Shop.json"})");
    Write("w/Good.json", R"({"levelName":"Good","levelConfig":"l/Good.json","PercentToWin":55})");
    Write("w/Nameless.json", R"({"levelConfig":"l/Good.json"})");
    Write("w/Uneven.json", R"({"levelName":"Uneven","levelConfig":"l/Uneven.json"})");
    // Masks and conditions are paired by position. With m/gone.json unreadable, a keeps 1 and c
    // keeps 3; dropping only the mask would leave c with the 2 meant for its neighbour.
    Write("l/Good.json", R"({"_FaceMasks":["m/a.json","m/gone.json","m/c.json"],"_NbGamePerMask":[1,2,3]})");
    Write("l/Uneven.json", R"({"_FaceMasks":["m/a.json"],"_NbGamePerMask":[]})");
    // The price is text where a number is needed, so the effect is left out while the shop itself
    // still loads.
    Write("l/Shop.json", R"({"_FX":["m/bad.json"]})");
    Write("m/a.json", R"({"maskID":"a","maskPrice":5})");
    Write("m/c.json", R"({"maskID":"c"})");
    Write("m/bad.json", R"({"FXID":"fx","FXPrice":"free"})");

    const auto list = LevelConfigurationList::Load(engine::Resources(folder.Path()), "list.json");

    ASSERT_EQ(list.MapLevelConfigurations.size(), 1u);
    const auto& good = list.MapLevelConfigurations.front();
    EXPECT_EQ(good.PercentToWin, 55);
    ASSERT_EQ(good.levelConfig.Masks().size(), 2u);
    EXPECT_EQ(good.levelConfig.Masks()[1]->ID(), "c");
    EXPECT_EQ(good.levelConfig.MaskConditions(), (std::vector<std::int32_t>{1, 3}))
        << "a mask left out takes its condition with it";
    EXPECT_TRUE(list.ShopLevelConfiguration.FX().empty());
    const auto errors = log.Errors();
    // Errors follow the list order, with the shop last. The missing mask is reported once,
    // although Nameless refers to the same l/Good.json as Good.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("m/gone.json"), std::string::npos);
    EXPECT_NE(errors[1].find("w/Missing.json"), std::string::npos);
    EXPECT_NE(errors[2].find("no levelName"), std::string::npos);
    EXPECT_NE(errors[3].find("1 masks but 0 mask conditions"), std::string::npos);
    EXPECT_NE(errors[4].find("m/bad.json"), std::string::npos);
}

TEST_F(BrokenAssets, UnreadableListGivesNoWorlds) {
    // Valid JSON, but an array where an object is needed. The result is an empty list and one
    // logged error, not an exception.
    Write("list.json", "[1, 2]");
    const auto list = LevelConfigurationList::Load(engine::Resources(folder.Path()), "list.json");
    EXPECT_TRUE(list.MapLevelConfigurations.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(LevelConfigurationInstallerTest, BindsTheListItWasGiven) {
    auto list = std::make_shared<const LevelConfigurationList>();
    engine::Container container;
    Havlora::LevelConfigurationInstaller(list).InstallBindings(container);
    // Compares pointers: the container hands out the same list object, not a copy.
    EXPECT_EQ(container.Resolve<const LevelConfigurationList>(), list);
    // Null is refused in the constructor, before any container is involved.
    EXPECT_THROW(Havlora::LevelConfigurationInstaller(nullptr), std::invalid_argument);
}

} // namespace
