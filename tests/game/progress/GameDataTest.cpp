/*
 * Feeds JSON text to the engine's reader for GameData and checks both outcomes. A wrong shape
 * gives an error whose text starts with the path of the bad value, and a good text gives a record
 * whose omitted fields hold their defaults.
 */
#include "game/progress/GameData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Havlora::GameData;

// A damaged save must not load as some other progress: every nested record is checked.
TEST(GameDataTest, SaveOfTheWrongShapeIsRefusedNamingWhere) {
    // The second case has a valid first level, so its reason must carry index 1, the position of
    // the bad element.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Levels":[1,2]})", "Levels[0]: expected an object"},
        {R"({"Levels":[{"LevelID":"Sea"},"Forest"]})", "Levels[1]: expected an object"},
        {R"({"Levels":[{"LevelID":7}]})", "Levels[0].LevelID: expected a string"},
        {R"({"Levels":[{"MaskCount":[1,"2"]}]})", "Levels[0].MaskCount[1]: expected a number"},
        {R"({"shopItems":[{"AvailableFXs":{}}]})", "shopItems[0].AvailableFXs: expected an array"},
        {R"({"shopItems":{"AvailableMasks":[]}})", "shopItems: expected an array"},
        {R"({"SoftCurrency":[]})", "SoftCurrency: expected a number"},
    };
    for (const auto& [text, reason] : cases) {
        const auto read = engine::json::TryFromJson<GameData>(text);
        ASSERT_FALSE(read) << text;
        EXPECT_EQ(read.error(), reason) << text;
    }

    // The unknown key Other is ignored, the empty shop object still counts as one entry, and the
    // omitted SoftCurrency reads as 0.
    const auto good = engine::json::TryFromJson<GameData>(
        R"({"Levels":[{"LevelID":"Sea","MaskCount":[2]}],"shopItems":[{}],"Other":[1]})");
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->Levels.at(0).MaskCount, std::vector<std::int32_t>{2});
    EXPECT_EQ(good->SoftCurrency, 0);
    EXPECT_EQ(good->shopItems.size(), 1u);
}

} // namespace
