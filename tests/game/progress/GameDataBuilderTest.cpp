/*
 * The tests check how a save is completed against the configured worlds and shop. The builder
 * creates a whole save when there is none; otherwise it appends the missing worlds, the shop
 * record and the shop items that the save does not list, and keeps what is there. Each item kind
 * has an owned list, a not-owned list and a count list that runs over the owned ids first and then
 * the others. Most tests use a small fixed configuration, and one uses the shipped files.
 */
#include "game/progress/GameDataBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/ItemConfigFixture.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::GameData;
using Havlora::GameDataBuilder;
using Havlora::ItemConfigFixture::Counts;
using Havlora::ItemConfigFixture::Ids;
using Havlora::ItemConfigFixture::Shop;
using Havlora::ItemConfigFixture::ThreeWorlds;

Ids LevelIds(const GameData& data) {
    Ids ids;
    for (const auto& level : data.Levels) {
        ids.push_back(level.LevelID);
    }
    return ids;
}

class GameDataBuilderTest : public ::testing::Test {
protected:
    GameDataBuilder builder{ThreeWorlds(), Shop()};
};

TEST_F(GameDataBuilderTest, NoSaveGivesAWholeSaveWithNothingOwned) {
    const GameData data = builder.InitializeGameDataIfNecessary(std::nullopt);

    EXPECT_EQ(data.SoftCurrency, 0);
    EXPECT_EQ(LevelIds(data), (Ids{"W1", "W2", "W3"}));
    EXPECT_EQ(data.Levels[2].UnavailableMasks, (Ids{"c1", "c2"}));
    EXPECT_EQ(data.Levels[2].MaskCount, (Counts{0, 0}));
    for (const auto& level : data.Levels) {
        EXPECT_TRUE(level.AvailableMasks.empty());
        EXPECT_EQ(level.NbFinishedGame, 0);
        EXPECT_EQ(level.NbFinishedGameWithMask, 0);
    }
    ASSERT_EQ(data.shopItems.size(), 1u);
    const auto& shop = data.shopItems[0];
    EXPECT_EQ(shop.UnavailableMasks, (Ids{"m1", "m2", "m3", "m4", "m5"}));
    // The parentheses ask for five zeros, one for each mask; braces would make a list of the two
    // values 5 and 0.
    EXPECT_EQ(shop.MaskCount, Counts(5, 0));
    EXPECT_EQ(shop.UnavailableBackgrounds, (Ids{"castle", "moon"}));
    EXPECT_EQ(shop.BGCount, (Counts{0, 0}));
    EXPECT_EQ(shop.UnavailableFXs, (Ids{"sepia"}));
    EXPECT_EQ(shop.FXCount, (Counts{0}));
    EXPECT_TRUE(shop.AvailableMasks.empty() && shop.AvailableBackgrounds.empty() &&
                shop.AvailableFXs.empty());
}

TEST_F(GameDataBuilderTest, MissingWorldGoesToTheEndAndExistingRecordsStay) {
    GameData data = builder.CreateAndGetData();
    // Removing index 1 takes out W2 and leaves W1 and W3. Completion appends W2 instead of
    // restoring its configured place, so levels have to be found by id and not by position.
    data.Levels.erase(data.Levels.begin() + 1);
    data.Levels[0].AvailableMasks = {"a2"};
    data.Levels[0].UnavailableMasks = {"a1"};
    // The counts follow the owned list and then the not-owned one: a2 has 3 and a1 has 0.
    data.Levels[0].MaskCount = {3, 0};
    data.Levels[0].NbFinishedGame = 7;

    const GameData completed = builder.InitializeGameDataIfNecessary(data);

    EXPECT_EQ(LevelIds(completed), (Ids{"W1", "W3", "W2"}));
    EXPECT_EQ(completed.Levels[0].AvailableMasks, (Ids{"a2"}));
    EXPECT_EQ(completed.Levels[0].MaskCount, (Counts{3, 0}));
    EXPECT_EQ(completed.Levels[0].NbFinishedGame, 7);
    EXPECT_EQ(completed.Levels[2].UnavailableMasks, (Ids{"b1"}));
}

TEST_F(GameDataBuilderTest, SaveWithoutShopRecordGainsOne) {
    GameData data = builder.CreateAndGetData();
    data.shopItems.clear();
    const GameData completed = builder.InitializeGameDataIfNecessary(data);
    ASSERT_EQ(completed.shopItems.size(), 1u);
    EXPECT_EQ(completed.shopItems[0].UnavailableMasks.size(), 5u);
}

TEST_F(GameDataBuilderTest, CompleteSaveIsLeftUnchanged) {
    GameData data = builder.CreateAndGetData();
    auto& shop = data.shopItems[0];
    // The id "retired" is not in the shop configuration, yet it stays owned with its count. The
    // two owned and four not-owned masks need the six counts set below.
    shop.AvailableMasks = {"m4", "retired"};
    shop.UnavailableMasks = {"m1", "m2", "m3", "m5"};
    shop.MaskCount = {1, 1, 0, 0, 0, 0};
    shop.AvailableFXs = {"sepia"};
    shop.UnavailableFXs.clear();
    shop.FXCount = {1};
    data.SoftCurrency = 40;

    const GameData completed = builder.InitializeGameDataIfNecessary(data);
    // Comparing the JSON text covers the order of ids and counts too, so even a reordered list
    // would fail.
    EXPECT_EQ(engine::json::ToJson(completed), engine::json::ToJson(data));
}

// The load path: a converted save already lists every world and shop item.
TEST(GameDataBuilderAssetsTest, ConvertedSaveOfTheShippedConfigurationIsLeftUnchanged) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const auto list = Havlora::LevelConfigurationList::Load(engine::Resources());
    ASSERT_FALSE(list.MapLevelConfigurations.empty());
    ASSERT_FALSE(list.ShopLevelConfiguration.Masks().empty());
    const auto repository = std::make_shared<const Havlora::WorldConfigRepository>(list);
    const Havlora::GameProgressConverter converter(
        repository, std::make_shared<const Havlora::UnlockedItemsComputer>(repository));
    Havlora::GameProgress progress;
    progress.Diamonds = 12;
    // One world mask and one shop mask are unlocked, so the converted save has both owned and
    // not-owned entries. The shop mask is the last configured one, which puts the owned order at
    // odds with the configured order.
    progress.UnlockedMasks = {list.MapLevelConfigurations[0].levelConfig.Masks()[1]->ID()};
    progress.ShopUnlockedMasks = {list.ShopLevelConfiguration.Masks().back()->ID()};
    const GameData converted = converter.ToGameData(progress);

    const GameDataBuilder builder(list.MapLevelConfigurations, list.ShopLevelConfiguration);
    EXPECT_EQ(engine::json::ToJson(builder.InitializeGameDataIfNecessary(converted)),
              engine::json::ToJson(converted));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GameDataBuilderTest, ShopRecordGainsTheConfiguredItemsItListsNowhere) {
    struct Case {
        const char* name;
        Ids owned;
        Ids notOwned;
        Ids expectedNotOwned;
    };
    // A configured mask is new when neither list holds it. In the second row five ids are listed
    // and five are configured, but "retired" takes the place of m5; m5 is appended, making six ids
    // and six counts.
    const std::vector<Case> cases = {
        {"grown at the end", {"m2"}, {"m1", "m3"}, {"m1", "m3", "m4", "m5"}},
        // Same number of ids as configured, yet m5 is new: a count alone would miss it.
        {"one retired, one new", {"retired", "m1"}, {"m2", "m3", "m4"}, {"m2", "m3", "m4", "m5"}},
        {"owned late in the list", {"m5"}, {"m1", "m2"}, {"m1", "m2", "m3", "m4"}},
    };
    for (const Case& c : cases) {
        GameData data;
        GameData::ShopData shop;
        shop.AvailableMasks = c.owned;
        shop.UnavailableMasks = c.notOwned;
        // Every existing count starts at 1, so a final 0 can only belong to an appended mask.
        shop.MaskCount = Counts(c.owned.size() + c.notOwned.size(), 1);
        // Both backgrounds are owned, in another order than configured, so none may be added. The
        // effect lists stay empty, and the configured "sepia" must then appear as not owned.
        shop.AvailableBackgrounds = {"moon", "castle"};
        shop.BGCount = {1, 1};
        data.shopItems = {shop};

        // This step changes the save in place and is called directly, so the missing level records
        // play no part here.
        builder.checkNewShopObjects(data);

        const auto& result = data.shopItems[0];
        EXPECT_EQ(result.AvailableMasks, c.owned) << c.name;
        EXPECT_EQ(result.UnavailableMasks, c.expectedNotOwned) << c.name;
        EXPECT_EQ(result.MaskCount.size(), result.AvailableMasks.size() + result.UnavailableMasks.size())
            << c.name << ": one count per listed id";
        EXPECT_EQ(result.MaskCount.back(), 0) << c.name;
        EXPECT_TRUE(result.UnavailableBackgrounds.empty()) << c.name;
        EXPECT_EQ(result.UnavailableFXs, (Ids{"sepia"})) << c.name;
    }
}

} // namespace
