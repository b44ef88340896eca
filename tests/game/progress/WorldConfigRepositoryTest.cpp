/*
 * Checks the lookup of items by world and the rules for what a set of won masks unlocks. The
 * repository is built either from plain id lists or from a configuration list with item templates,
 * and it keeps the shop apart from the worlds. The computer holds a repository and no progress of
 * its own: each call receives the unlocked ids and derives complete worlds, backgrounds or locked
 * items from them. World order matters throughout.
 */
#include "game/progress/WorldConfigRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progress/LevelConfigurationList.h"
#include "game/progress/UnlockedItemsComputer.h"

namespace {

using Havlora::UnlockableItemDescriptor;
using Havlora::UnlockedItemsComputer;
using Havlora::WorldConfigRepository;
using World = WorldConfigRepository::WorldConfig;
using Ids = std::vector<std::string>;

// All items get the same price of 10, since these tests compare ids.
std::vector<UnlockableItemDescriptor> Items(const Ids& ids) {
    std::vector<UnlockableItemDescriptor> items;
    for (const auto& id : ids) {
        items.emplace_back(id, 10);
    }
    return items;
}

World Make(const Ids& masks, const Ids& backgrounds = {}, const Ids& fx = {}) {
    // Designated initialisers must follow the order of the struct's fields, so backgrounds come
    // first here although the parameters start with the masks.
    return {.Backgrounds = Items(backgrounds), .Masks = Items(masks), .FXs = Items(fx)};
}

// Worlds A (a1, a2), B (b1), C (c1), each with its own background last, and a shop.
std::shared_ptr<const WorldConfigRepository> ThreeWorlds() {
    // The mask named shared stands both in C and in the shop, which gives the lookup a tie to
    // settle, and A has a second background besides its own.
    return std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{{"A", Make({"a1", "a2"}, {"beach", "A"})},
                                        {"B", Make({"b1"}, {"B"})},
                                        {"C", Make({"c1", "shared"}, {"C"})}},
        Make({"cat", "shared"}, {"castle", "moon"}, {"sepia"}));
}

TEST(WorldConfigRepositoryTest, LooksUpWorldsAndTheirItems) {
    const auto repository = ThreeWorlds();
    EXPECT_EQ(repository->EnumerateWorlds(), (Ids{"A", "B", "C"}));
    EXPECT_EQ(repository->MasksForWorld("A"), (Ids{"a1", "a2"}));
    // The name shop works as a key in lookups although EnumerateWorlds leaves it out.
    EXPECT_EQ(repository->BackgroundsForWorld("shop"), (Ids{"castle", "moon"}));
    EXPECT_EQ(repository->FXsForWorld("shop"), (Ids{"sepia"}));
    EXPECT_EQ(repository->WorldAssociatedToBackground("B"), "B");
    EXPECT_EQ(repository->WorldAssociatedToMask("cat"), "shop");
    EXPECT_EQ(repository->WorldAssociatedToMask("shared"), "C") << "the earlier world wins";
    EXPECT_THROW(repository->WorldAssociatedToMask("nowhere"), std::out_of_range);
    EXPECT_THROW(repository->WorldAssociatedToFX("nowhere"), std::out_of_range);
    // The Find variant answers an unknown mask with an empty optional where the other lookup
    // throws.
    EXPECT_EQ(repository->FindWorldAssociatedToMask("nowhere"), std::nullopt);
    EXPECT_THROW(repository->MasksForWorld("D"), std::out_of_range);
    EXPECT_THROW(repository->MasksFromShop(), std::logic_error) << "plain lookups carry no templates";
}

TEST(WorldConfigRepositoryTest, ShopIsNeverAWorld) {
    const WorldConfigRepository onlyShop({}, Make({"cat"}));
    EXPECT_TRUE(onlyShop.EnumerateWorlds().empty());
    EXPECT_EQ(onlyShop.MasksForWorld("shop"), (Ids{"cat"}));
    // Names are keys, so the constructor rejects a world that takes the shop's name, and also two
    // worlds with one name.
    EXPECT_THROW(WorldConfigRepository({{"shop", Make({})}}, Make({})), std::invalid_argument);
    EXPECT_THROW(WorldConfigRepository({{"A", Make({})}, {"A", Make({})}}, Make({})), std::invalid_argument);
}

TEST(WorldConfigRepositoryTest, ConfiguredWorldsGainTheirOwnBackgroundAndKeepTheirTemplates) {
    auto mask = [](const char* id) {
        return std::make_shared<const Havlora::ARMasks>(
            Havlora::ARMasks::Fields{.maskID = id, .maskPrice = 7});
    };
    // One template object is placed in both the world and the shop, so a list of templates could
    // meet it twice.
    auto shared = mask("shared");
    Havlora::LevelConfigurationList list;
    list.MapLevelConfigurations.push_back(
        {.levelName = "Jungle",
         .levelConfig = Havlora::LevelConfig({mask("parrot"), shared}, {}, {}, {0, 1})});
    list.ShopLevelConfiguration = Havlora::LevelConfig({shared, mask("cat")}, {}, {}, {0, 0});

    const WorldConfigRepository repository(list);

    // No background is configured, yet the world gains one under its own name. The shop gains
    // none.
    EXPECT_EQ(repository.BackgroundsForWorld("Jungle"), (Ids{"Jungle"}));
    EXPECT_EQ(repository.Levels().front().second.Masks.front(), UnlockableItemDescriptor("parrot", 7));
    EXPECT_EQ(repository.BackgroundsForWorld("shop"), Ids{});
    // Four entries are configured, two in the world and two in the shop, but three come back
    // because the shared one is kept once, at its first place.
    Ids every;
    for (const auto& m : repository.EveryMask()) {
        every.push_back(m->ID());
    }
    EXPECT_EQ(every, (Ids{"shared", "cat", "parrot"})) << "the shop's first, each template once";
    // The worlds' masks alone: parrot and shared, without the shop's cat.
    EXPECT_EQ(repository.MasksFromAllLevels().size(), 2u);
}

TEST(UnlockedItemsComputerTest, CompleteWorldsAtTheHeadUnlockTheirBackgrounds) {
    const UnlockedItemsComputer computer(ThreeWorlds());
    struct Case {
        Ids unlocked;
        Ids worlds;
        Ids backgrounds;
    };
    // Worlds are taken from the front until one is incomplete. In the second case C has all its
    // masks, but b1 is missing, so the result stops at A. The order of the unlocked ids does not
    // matter, as the third case shows.
    const Case cases[] = {
        {{}, {}, {}},
        {{"a1", "a2", "c1", "shared"}, {"A"}, {"beach", "A"}}, // B blocks C
        {{"a2", "b1", "a1"}, {"A", "B"}, {"beach", "A", "B"}},
        {{"a1", "a2", "b1", "c1", "shared"}, {"A", "B", "C"}, {"beach", "A", "B", "C"}},
        {{"A1", "a2"}, {}, {}}, // ids compare exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computer.ComputeUnlockedWorldsFromUnlockedMasks(c.unlocked), c.worlds);
        EXPECT_EQ(computer.ComputeUnlockedBackgroundsFromUnlockedMasks(c.unlocked), c.backgrounds);
    }
}

TEST(UnlockedItemsComputerTest, WorldWithoutMasksIsComplete) {
    const UnlockedItemsComputer computer(std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{
            {"A", Make({"a1"}, {"A"})}, {"Empty", Make({}, {"Empty"})}, {"C", Make({"c1"})}},
        Make({})));
    // Having no masks to win makes a world complete, but it still waits its turn: a1 completes A
    // and lets Empty follow, while with nothing won A blocks it.
    EXPECT_EQ(computer.ComputeUnlockedWorldsFromUnlockedMasks({"a1"}), (Ids{"A", "Empty"}));
    EXPECT_EQ(computer.ComputeUnlockedWorldsFromUnlockedMasks({}), Ids{});
}

TEST(UnlockedItemsComputerTest, LockedListsKeepConfigurationOrderWithoutRepeats) {
    const UnlockedItemsComputer computer(std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{{"A", Make({"a3", "a1", "a3", "a2"})}},
        Make({"cat", "dog"}, {"castle", "moon"})));
    // a3 is configured twice but listed once, and a1 given twice does no harm. What remains keeps
    // the configured order, a3 before a2.
    EXPECT_EQ(computer.ComputeLockedMasksForWorld("A", {"a1", "a1"}), (Ids{"a3", "a2"}));
    // An id the shop does not know is ignored, whereas an unknown world name throws.
    EXPECT_EQ(computer.ComputeLockedMasksForShop({"dog", "unknown"}), (Ids{"cat"}));
    EXPECT_EQ(computer.ComputeLockedShopBackgrounds({}), (Ids{"castle", "moon"}));
    EXPECT_THROW(computer.ComputeLockedMasksForWorld("B", {}), std::out_of_range);
}

} // namespace
