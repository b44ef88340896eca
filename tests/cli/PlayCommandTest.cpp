#include "cli/PlayCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "support/TempFolder.h"

namespace {

using TovixCli::PlayCommand;
using TovixCli::PlayOptions;

PlayOptions ShortGame(const std::filesystem::path& data) {
    PlayOptions options;
    options.data = data;
    options.duration = 20;
    options.skill = 0.9;
    return options;
}

TEST(PlayCommandTest, TheSecondRunCarriesOnFromTheProgressTheFirstSaved) {
    test_support::TempFolder data;
    std::ostringstream first;
    const auto one = PlayCommand(ShortGame(data.Path())).Run(first, false);
    ASSERT_TRUE(one.GetDebrief());
    EXPECT_EQ(one.GetDebrief()->finishedGames, 1);
    EXPECT_NE(first.str().find("games finished by this profile: 1"), std::string::npos) << first.str();
    EXPECT_EQ(first.str().find('\r'), std::string::npos) << "no progress bar off a terminal";
    // A new profile's first game is taught, step by step; the boss's step needs a boss in time.
    const std::vector<std::string> taught(one.TutorialSteps().begin(),
                                          one.TutorialSteps().begin() +
                                              std::min<std::ptrdiff_t>(3, std::ssize(one.TutorialSteps())));
    EXPECT_EQ(taught, (std::vector<std::string>{"start brushing", "bubbles", "monster"}));
    EXPECT_NE(first.str().find("first game's lesson: start brushing, bubbles, monster"), std::string::npos)
        << first.str();

    PlayOptions again = ShortGame(data.Path());
    again.json = data.Path() / "game.json";
    again.snapshot = data.Path() / "last.png";
    std::ostringstream second;
    const auto two = PlayCommand(again).Run(second, false);
    ASSERT_TRUE(two.GetDebrief());
    EXPECT_EQ(two.GetDebrief()->finishedGames, 2);
    EXPECT_TRUE(two.TutorialSteps().empty());

    std::ifstream in(again.json);
    const nlohmann::json record = nlohmann::json::parse(in);
    EXPECT_EQ(record["debrief"]["finishedGames"], 2);
    EXPECT_EQ(record["options"]["duration"], 20);
    EXPECT_TRUE(record["tutorial"].empty());
    ASSERT_FALSE(record["objectives"].empty());
    // The first objective is hinted to the camera as it is set.
    EXPECT_EQ(record["objectives"][0]["hint"], record["objectives"][0]["objective"]);
    EXPECT_TRUE(record["brushing"]["sent"].get<bool>())
        << "the signed-in profile's brushing reaches the backend";
    EXPECT_EQ(record["brushing"]["goalDuration"], 20);

    std::ifstream png(again.snapshot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(PlayCommandTest, AnotherProfileStartsFromNothingAndAnUnknownWorldIsRefused) {
    test_support::TempFolder data;
    std::ostringstream out;
    PlayCommand(ShortGame(data.Path())).Run(out, false);
    PlayOptions other = ShortGame(data.Path());
    other.profile = "Lou";
    EXPECT_EQ(PlayCommand(other).Run(out, false).GetDebrief()->finishedGames, 1);

    PlayOptions nowhere = ShortGame(data.Path());
    nowhere.world = "NoSuchWorld";
    EXPECT_THROW(PlayCommand(nowhere).Run(out, false), std::invalid_argument);
}

TEST(PlayCommandTest, AStartTimeDatesTheBrushingRecord) {
    using namespace std::chrono;
    test_support::TempFolder data;
    PlayOptions options = ShortGame(data.Path());
    options.at = local_days{2025y / 6 / 30} + 8h;
    options.json = data.Path() / "game.json";
    std::ostringstream out;
    PlayCommand(options).Run(out, false);

    std::ifstream in(options.json);
    const nlohmann::json record = nlohmann::json::parse(in);
    ASSERT_TRUE(record["brushing"]["sent"].get<bool>());
    const std::int64_t start =
        floor<milliseconds>(engine::WallClock::ToUtc(*options.at)).time_since_epoch().count();
    const auto stamp = record["brushing"]["timestampMs"].get<std::int64_t>();
    // The record is taken as the game ends: after the 20 s of brushing, within minutes of the start.
    EXPECT_GE(stamp, start + 20'000);
    EXPECT_LT(stamp, start + 600'000);
}

} // namespace
