/*
 * Checks how the ids in a save are matched against the configured worlds and shop. The computer
 * returns the configured item objects in configuration order, whatever order the save uses, and
 * needs a save with a record for each world and one for the shop.
 */
#include "game/progress/LegacyUnlockedItemsComputer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/progress/GameDataBuilder.h"
#include "game/progress/ItemConfigFixture.h"

namespace {

using Havlora::GameData;
using Havlora::GameDataBuilder;
using Havlora::LegacyUnlockedItemsComputer;
using Havlora::ItemConfigFixture::Ids;
using Havlora::ItemConfigFixture::IdsOf;
using Havlora::ItemConfigFixture::Shop;
using Havlora::ItemConfigFixture::ThreeWorlds;

TEST(LegacyUnlockedItemsComputerTest, ListsOwnedItemsInConfigurationOrder) {
    const auto shopConfig = Shop();
    // The shop is kept in a variable so that the last check can compare pointers with the very
    // items handed over here.
    const LegacyUnlockedItemsComputer computer(ThreeWorlds(), shopConfig);
    GameData data = GameDataBuilder(ThreeWorlds(), shopConfig).CreateAndGetData();
    data.Levels[0].AvailableMasks = {"a2", "a1"};
    // m1 belongs to the shop and not to W3, so it is absent from the world masks below; retired is
    // dropped from the shop masks likewise.
    data.Levels[2].AvailableMasks = {"c2", "m1"};
    auto& shop = data.shopItems[0];
    shop.AvailableMasks = {"m3", "retired", "m1"};
    shop.AvailableBackgrounds = {"moon"};
    shop.AvailableFXs = {"sepia"};

    EXPECT_EQ(IdsOf(computer.UnlockedLevelsMasks(data)), (Ids{"a1", "a2", "c2"}));
    EXPECT_EQ(IdsOf(computer.UnlockedShopMasks(data)), (Ids{"m1", "m3"}));
    // World masks come first, then shop masks.
    EXPECT_EQ(IdsOf(computer.GetAllUnlockedMasks(data)), (Ids{"a1", "a2", "c2", "m1", "m3"}));
    EXPECT_EQ(IdsOf(computer.UnlockedBackGrounds(data)), (Ids{"moon"}));
    EXPECT_EQ(IdsOf(computer.UnlockedShopBackgrounds(data)), (Ids{"moon"}));
    EXPECT_EQ(IdsOf(computer.UnlockedFXs(data)), (Ids{"sepia"}));
    EXPECT_EQ(computer.UnlockedShopMasks(data)[0], shopConfig.Masks()[0]) << "the configured object itself";
}

TEST(LegacyUnlockedItemsComputerTest, SaveShortOfRecordsIsOutOfRange) {
    const LegacyUnlockedItemsComputer computer(ThreeWorlds(), Shop());
    GameData data = GameDataBuilder(ThreeWorlds(), Shop()).CreateAndGetData();
    data.shopItems.clear();
    EXPECT_THROW(computer.UnlockedShopMasks(data), std::out_of_range);
    EXPECT_THROW(computer.UnlockedFXs(data), std::out_of_range);
    // Two level records now face three configured worlds, so looking up the third one throws.
    data.Levels.pop_back();
    EXPECT_THROW(computer.UnlockedLevelsMasks(data), std::out_of_range);
}

} // namespace
