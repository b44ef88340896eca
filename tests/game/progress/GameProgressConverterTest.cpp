/*
 * Checks the conversion between GameData, which holds one record per level plus a shop list, and
 * GameProgress, which holds flat id lists and counters keyed by world name. The fixture gives the
 * converter and its unlocked-items computer one shared repository of three worlds and a shop, and
 * captures log lines so that skipped input can be counted. Most results are compared as whole JSON
 * texts, which pins order and defaults as well as values. The last tests read GameProgress from
 * text directly, without the converter.
 */
#include "game/progress/GameProgressConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "game/progress/UnlockedItemsComputer.h"
#include "game/progress/WorldConfigRepository.h"
#include "support/ConsoleLog.h"

namespace {

using engine::json::ToJson;
using Havlora::GameData;
using Havlora::GameProgress;
using Havlora::GameProgressConverter;
using Havlora::WorldConfigRepository;
using Ids = std::vector<std::string>;

// Pairs each id with 0 and keeps the order of the arguments. The expected lists below depend on
// that order, for example for the unavailable masks.
WorldConfigRepository::WorldConfig Make(const Ids& masks, const Ids& backgrounds, const Ids& fx = {}) {
    WorldConfigRepository::WorldConfig world;
    for (const auto& id : masks) {
        world.Masks.emplace_back(id, 0);
    }
    for (const auto& id : backgrounds) {
        world.Backgrounds.emplace_back(id, 0);
    }
    for (const auto& id : fx) {
        world.FXs.emplace_back(id, 0);
    }
    return world;
}

// Three worlds, each with its own background last, and a shop.
class GameProgressConverterTest : public ::testing::Test {
protected:
    // Declared before the converter because members are initialised in declaration order and the
    // converter's initialiser reads this pointer.
    std::shared_ptr<const WorldConfigRepository> config = std::make_shared<const WorldConfigRepository>(
        WorldConfigRepository::Levels_t{{"Forest", Make({"f1", "f2"}, {"leaves", "Forest"})},
                                        {"Sea", Make({"s1"}, {"Sea"})},
                                        {"Sky", Make({"k1", "k2"}, {"Sky"})}},
        Make({"cat", "dog"}, {"castle", "moon"}, {"sepia", "stars"}));
    // The converter and the computer get the same repository, so both judge ids against the same
    // worlds and shop.
    GameProgressConverter converter{config, std::make_shared<const Havlora::UnlockedItemsComputer>(config)};
    // Has to stay above log, which is constructed from it and is destroyed before it.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

// Counts do not follow configuration positions. The shop lists cat before dog and only dog is
// owned, yet MaskCount is [1,0]: a 1 for each owned id comes first, then a 0 for each one still
// missing. BGCount treats moon the same way.
constexpr const char* kShopDogMoon =
    R"({"AvailableMasks":["dog"],"MaskCount":[1,0],"UnavailableMasks":["cat"],"AvailableBackgrounds":["moon"],)"
    R"("BGCount":[1,0],"UnavailableBackgrounds":["castle"],"AvailableFXs":["sepia","stars"],"FXCount":[1,1],)"
    R"("UnavailableFXs":[]})";
// Both effects are listed as available even though nothing was bought; only masks and backgrounds
// start out unavailable.
constexpr const char* kShopNothing =
    R"({"AvailableMasks":[],"MaskCount":[0,0],"UnavailableMasks":["cat","dog"],"AvailableBackgrounds":[],)"
    R"("BGCount":[0,0],"UnavailableBackgrounds":["castle","moon"],"AvailableFXs":["sepia","stars"],)"
    R"("FXCount":[1,1],"UnavailableFXs":[]})";

// Each expected text is the complete document, so a change in field order or an extra field fails
// here too. Every configured world gets a record, including worlds the progress never mentions.
TEST_F(GameProgressConverterTest, ToGameDataFillsEveryConfiguredWorldAndTheShop) {
    struct Case {
        const char* name;
        GameProgress progress;
        std::string expected;
    };
    // In the second case Forest lists f2 before f1, which is the order of winning and not of
    // configuration. Its 3 played games become NbFinishedGameWithMask and its 5 finished games
    // become NbFinishedGame, so swapping the two maps would show. The entry in UnlockedBackgrounds
    // has no place in GameData and does not appear in the result.
    const Case cases[] = {
        {"new progress",
         {},
         std::string(
             R"({"Levels":[)"
             R"({"LevelID":"Forest","AvailableMasks":[],"MaskCount":[0,0],"UnavailableMasks":["f1","f2"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0},)"
             R"({"LevelID":"Sea","AvailableMasks":[],"MaskCount":[0],"UnavailableMasks":["s1"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0},)"
             R"({"LevelID":"Sky","AvailableMasks":[],"MaskCount":[0,0],"UnavailableMasks":["k1","k2"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0}],"SoftCurrency":0,"shopItems":[)") +
             kShopNothing + "]}"},
        {"won masks, counters and shop items",
         {.Diamonds = 12,
          .UnlockedMasks = {"k1", "f2", "f1"},
          .ShopUnlockedMasks = {"dog"},
          .UnlockedBackgrounds = {"ignored"},
          .ShopUnlockedBackgrounds = {"moon"},
          .NumberOfGamesPlayedByWorld = {{"Forest", 3}, {"Gone", 4}},
          .NumberOfFinishedGamesByWorld = {{"Forest", 5}, {"Sky", 1}}},
         std::string(
             R"({"Levels":[)"
             R"({"LevelID":"Forest","AvailableMasks":["f2","f1"],"MaskCount":[1,1],"UnavailableMasks":[],)"
             R"("NbFinishedGame":5,"NbFinishedGameWithMask":3},)"
             R"({"LevelID":"Sea","AvailableMasks":[],"MaskCount":[0],"UnavailableMasks":["s1"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0},)"
             R"({"LevelID":"Sky","AvailableMasks":["k1"],"MaskCount":[1,0],"UnavailableMasks":["k2"],)"
             R"("NbFinishedGame":1,"NbFinishedGameWithMask":0}],"SoftCurrency":12,"shopItems":[)") +
             kShopDogMoon + "]}"},
        {"a mask won twice",
         {.UnlockedMasks = {"s1", "s1"}},
         std::string(
             R"({"Levels":[)"
             R"({"LevelID":"Forest","AvailableMasks":[],"MaskCount":[0,0],"UnavailableMasks":["f1","f2"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0},)"
             R"({"LevelID":"Sea","AvailableMasks":["s1","s1"],"MaskCount":[1,1],"UnavailableMasks":[],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0},)"
             R"({"LevelID":"Sky","AvailableMasks":[],"MaskCount":[0,0],"UnavailableMasks":["k1","k2"],)"
             R"("NbFinishedGame":0,"NbFinishedGameWithMask":0}],"SoftCurrency":0,"shopItems":[)") +
             kShopNothing + "]}"},
    };
    // The last case keeps a repeated id: s1 won twice gives two entries and MaskCount [1,1],
    // although Sea is configured with a single mask.
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(converter.ToGameData(c.progress)), c.expected) << c.name;
    }
    // The counter for the unknown world Gone, the unused background id and the repeated mask are
    // all accepted without a warning. Only masks that no world lists cause one, as the next test
    // shows.
    EXPECT_TRUE(log.Lines(Havlora::LogLevel::Warning).empty());
}

TEST_F(GameProgressConverterTest, MaskNoWorldListsIsSkippedWithAWarning) {
    // The valid f1 stands between two ids that no world has, which proves that a skipped id does
    // not stop the ones after it. The id cat exists, but only in the shop.
    const GameProgress progress{.UnlockedMasks = {"retired", "f1", "cat"}};
    const GameData data = converter.ToGameData(progress);
    EXPECT_EQ(data.Levels[0].AvailableMasks, Ids{"f1"});
    EXPECT_EQ(data.Levels[0].MaskCount, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(data.shopItems[0].AvailableMasks.empty()) << "a shop mask won in a world is not bought";
    // Warnings come in the order of the progress list, one per skipped id: first retired, then
    // cat.
    const auto warnings = log.Lines(Havlora::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("retired"), std::string::npos);
    EXPECT_NE(warnings[1].find("cat"), std::string::npos);
    EXPECT_TRUE(log.Errors().empty());
}

// Runs the opposite direction, from level records to flat lists. World names absent from the data
// still get a counter of 0, so the maps have an entry for each of the three configured worlds.
TEST_F(GameProgressConverterTest, ToGameProgressKeepsMasksCountersAndShopLists) {
    GameData data;
    data.SoftCurrency = 12;
    // Forest owns both of its masks, and the expected text then lists its two backgrounds as
    // unlocked although no level record names a background. Sea still lacks s1 and adds none. The
    // mask counts 3 and 1 have no counterpart in GameProgress.
    data.Levels = {{.LevelID = "Forest",
                    .AvailableMasks = {"f1", "f2"},
                    .MaskCount = {3, 1},
                    .NbFinishedGame = 5,
                    .NbFinishedGameWithMask = 3},
                   {.LevelID = "Sea", .UnavailableMasks = {"s1"}}};
    // Only the first shop record is carried over: dog and moon appear in the expected text, while
    // cat from the second record does not.
    data.shopItems = {{.AvailableMasks = {"dog"}, .AvailableBackgrounds = {"moon"}},
                      {.AvailableMasks = {"cat"}}};
    struct Case {
        const char* name;
        // A pointer, so that null can stand for a profile without a record. The data objects must
        // outlive the table that points to them.
        const GameData* data;
        const char* expected;
    };
    // With no level records at all, the currency and the shop masks must still come through.
    GameData shopOnly;
    shopOnly.SoftCurrency = 4;
    shopOnly.shopItems = {{.AvailableMasks = {"cat"}}};
    const Case cases[] = {
        {"no record", nullptr,
         R"({"Diamonds":0,"FavoriteColor":null,"UnlockedMasks":[],"ShopUnlockedMasks":[],"UnlockedBackgrounds":[],)"
         R"("ShopUnlockedBackgrounds":[],"NumberOfGamesPlayedByWorld":{"Forest":0,"Sea":0,"Sky":0},)"
         R"("NumberOfFinishedGamesByWorld":{"Forest":0,"Sea":0,"Sky":0},"HasAlreadyPlayedAGame":false})"},
        {"a completed first world", &data,
         R"({"Diamonds":12,"FavoriteColor":null,"UnlockedMasks":["f1","f2"],"ShopUnlockedMasks":["dog"],)"
         R"("UnlockedBackgrounds":["leaves","Forest"],"ShopUnlockedBackgrounds":["moon"],)"
         R"("NumberOfGamesPlayedByWorld":{"Forest":3,"Sea":0,"Sky":0},)"
         R"("NumberOfFinishedGamesByWorld":{"Forest":5,"Sea":0,"Sky":0},"HasAlreadyPlayedAGame":true})"},
        {"no levels, shop masks only", &shopOnly,
         R"({"Diamonds":4,"FavoriteColor":null,"UnlockedMasks":[],"ShopUnlockedMasks":["cat"],)"
         R"("UnlockedBackgrounds":[],"ShopUnlockedBackgrounds":[],)"
         R"("NumberOfGamesPlayedByWorld":{"Forest":0,"Sea":0,"Sky":0},)"
         R"("NumberOfFinishedGamesByWorld":{"Forest":0,"Sea":0,"Sky":0},"HasAlreadyPlayedAGame":false})"},
    };
    // A null input is valid and gives an empty progress with zeroed counters.
    // HasAlreadyPlayedAGame is written out too, and is true only in the case where Forest has 3
    // played games.
    for (const Case& c : cases) {
        EXPECT_EQ(ToJson(converter.ToGameProgress(c.data)), c.expected) << c.name;
    }
}

// Follows one record through the whole cycle: to progress, to text, back to progress and back to
// level records.
TEST_F(GameProgressConverterTest, FinishedGamesSurviveASaveAndALoad) {
    GameData played = converter.ToGameData({.UnlockedMasks = {"s1"}});
    // Index 1 is Sea, since records come out in configured order. The values 7 and 2 differ so
    // that a mix-up of the two counters cannot pass.
    played.Levels[1].NbFinishedGame = 7;
    played.Levels[1].NbFinishedGameWithMask = 2;

    // Going through text and not just through objects also checks that the field names written are
    // the ones read back.
    const auto stored = engine::json::TryFromJson<GameProgress>(ToJson(converter.ToGameProgress(&played)));
    ASSERT_TRUE(stored) << stored.error();
    const GameData loaded = converter.ToGameData(*stored);

    EXPECT_EQ(loaded.Levels[1].NbFinishedGame, 7);
    EXPECT_EQ(loaded.Levels[1].NbFinishedGameWithMask, 2);
    EXPECT_EQ(loaded.Levels[1].AvailableMasks, Ids{"s1"});
    // Comparing the complete documents catches a loss in a field that is not checked by name
    // above.
    EXPECT_EQ(ToJson(loaded), ToJson(played));
}

// The masks of all level records are merged whatever the name, but counters need a unique,
// non-empty name. Sea keeps the 2 of its first record, the later 5 is dropped, and the 9 of the
// nameless record has no world to go to, while its mask f1 is kept.
TEST_F(GameProgressConverterTest, LevelsWithoutOrRepeatingANameLoseOnlyTheirCounters) {
    GameData data;
    data.Levels = {{.LevelID = "Sea", .AvailableMasks = {"s1"}, .NbFinishedGameWithMask = 2},
                   {.LevelID = "", .AvailableMasks = {"f1"}, .NbFinishedGameWithMask = 9},
                   {.LevelID = "Sea", .NbFinishedGameWithMask = 5}};
    const GameProgress progress = converter.ToGameProgress(&data);
    EXPECT_EQ(progress.UnlockedMasks, (Ids{"s1", "f1"}));
    EXPECT_EQ(progress.NumberOfGamesPlayedByWorld.at("Sea"), 2);
    // A size of 3 shows that the empty name did not become a fourth key.
    EXPECT_EQ(progress.NumberOfGamesPlayedByWorld.size(), 3u);
    // One warning for the nameless record and one for the repeated Sea.
    EXPECT_EQ(log.Lines(Havlora::LogLevel::Warning).size(), 2u);
}

TEST(GameProgressTest, ReadsStoredDocuments) {
    // The stored false contradicts a counter of 1 for Forest, which lets the check below tell a
    // recomputed flag from one that was read. The unknown key OtherApp is ignored.
    const auto old = engine::json::TryFromJson<GameProgress>(
        R"({"Diamonds":3,"FavoriteColor":"blue","UnlockedMasks":["f1"],"ShopUnlockedMasks":["f1","dog"],)"
        R"("NumberOfGamesPlayedByWorld":{"Forest":1},"HasAlreadyPlayedAGame":false,"OtherApp":1})");
    ASSERT_TRUE(old) << old.error();
    EXPECT_EQ(old->FavoriteColor, "blue");
    EXPECT_TRUE(old->NumberOfFinishedGamesByWorld.empty()) << "documents from before the count still load";
    EXPECT_TRUE(old->HasAlreadyPlayedAGame()) << "the derived value is recomputed, not read";
    // f1 is in both the world list and the shop list but is returned once, with the world masks
    // ahead of the shop masks.
    EXPECT_EQ(old->EveryUnlockedMask(), (Ids{"f1", "dog"}));

    // A number of the wrong kind is refused and not rounded or cut: 3000000000 is above
    // 2147483647, the largest signed 32-bit value, and 1.5 is not a whole count. Wrong types
    // inside maps and lists are refused as well.
    for (const char* bad :
         {R"({"Diamonds":"many"})", R"({"Diamonds":3000000000})",
          R"({"NumberOfGamesPlayedByWorld":{"Forest":1.5}})", R"({"NumberOfGamesPlayedByWorld":[1]})",
          R"({"UnlockedMasks":[1]})", R"({"FavoriteColor":7})"}) {
        EXPECT_FALSE(engine::json::TryFromJson<GameProgress>(bad)) << bad;
    }
}

// Entries alone are not enough: an empty map and a map of zeros both mean not yet played, and a
// single counter of 1 among zeros is enough to turn the answer.
TEST(GameProgressTest, HasAlreadyPlayedOnceACounterIsAboveZero) {
    GameProgress progress;
    EXPECT_FALSE(progress.HasAlreadyPlayedAGame());
    progress.NumberOfGamesPlayedByWorld = {{"Forest", 0}, {"Sea", 0}};
    EXPECT_FALSE(progress.HasAlreadyPlayedAGame());
    progress.NumberOfGamesPlayedByWorld["Sea"] = 1;
    EXPECT_TRUE(progress.HasAlreadyPlayedAGame());
}

} // namespace
