#include "cli/GameRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using TovixCli::EnemySighting;
using TovixCli::GameRecord;

TEST(GameRecordTest, AScriptedGameGivesTheRecordItsShape) {
    GameRecord record;
    record.SetOptions({{"seed", 4}});
    record.Objective(3.25, 120, 0, 2, 2);
    record.Coins(4, 5);
    record.Coins(4.5, 5); // no change, no entry
    record.Coins(5, 8);
    record.Combo(6, 1);
    record.ComboReset(7);
    record.Paused(8, true, "alert");
    record.Paused(9.0004, false, "alert");
    record.BossSpawn(10);
    TovixCli::Debrief debrief;
    debrief.score = 84;
    debrief.tier = 4;
    debrief.tierText = "text_end_4";
    debrief.diamonds = 8;
    debrief.finishedGames = 1;
    debrief.secondsPerZone = {{"LowerLeft", 12.5}};
    record.SetDebrief(debrief);
    record.SetBrushing({{"sent", true}, {"quality", 70}});

    const json j = record.ToJson();
    EXPECT_EQ(j["options"], (json{{"seed", 4}}));
    EXPECT_EQ(j["objectives"],
              json::parse(R"([{"time":3.25,"timeLeft":120.0,"objective":0,"zone":2,"hint":2}])"));
    EXPECT_EQ(j["coins"],
              json::parse(R"([{"time":4.0,"added":5,"total":5},{"time":5.0,"added":3,"total":8}])"));
    EXPECT_EQ(j["combo"], json::parse(R"([{"time":6.0,"event":"combo","index":1},
                                          {"time":7.0,"event":"reset","index":0}])"));
    EXPECT_EQ(j["pauses"], json::parse(R"([{"time":8.0,"paused":true,"reason":"alert"},
                                           {"time":9.0,"paused":false,"reason":"alert"}])"));
    EXPECT_EQ(j["bosses"], json::parse(R"([{"time":10.0}])"));
    EXPECT_EQ(j["debrief"], json::parse(R"({"score":84,"tier":4,"tierText":"text_end_4","mask":null,
        "diamonds":8,"finishedGames":1,"secondsPerZone":{"LowerLeft":12.5}})"));
    EXPECT_EQ(j["brushing"]["quality"], 70);
    EXPECT_EQ(record.CoinTotal(), 8);
}

TEST(GameRecordTest, AGameWithoutEndHasNoDebriefAndNoBrushing) {
    const json j = GameRecord().ToJson();
    EXPECT_TRUE(j["debrief"].is_null());
    EXPECT_TRUE(j["brushing"].is_null());
    EXPECT_EQ(j["monsters"], json::array());
}

TEST(GameRecordTest, EnemiesArePlacedHitKilledOrLeaveOnce) {
    GameRecord record;
    record.ObserveEnemies(0.5, {{1, 0, 0, false}}); // not started: no life yet
    record.ObserveEnemies(1, {{1, 0, 9, false}});
    record.ObserveEnemies(2, {{1, 0, 9, false}, {2, 3, 6, false}}); // nothing new for 1
    record.ObserveEnemies(3, {{1, 0, 8, false}, {2, 3, 6, false}});
    record.ObserveEnemies(4, {{1, 0, 0, true}, {2, 3, 6, false}}); // a last hit and the death
    record.ObserveEnemies(5, {{1, 0, 0, true}});                   // 2 left alive
    record.ObserveEnemies(6, {});                                  // 1 goes after its death: no entry

    std::vector<std::string> events;
    const json j = record.ToJson();
    for (const json& e : j["monsters"]) {
        events.push_back(std::to_string(e["time"].get<int>()) + " " + e["event"].get<std::string>() + " " +
                         std::to_string(e["id"].get<int>()) + " life " +
                         std::to_string(e["life"].get<int>()));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"1 placed 1 life 9", "2 placed 2 life 6", "3 hit 1 life 8",
                                                "4 hit 1 life 0", "4 killed 1 life 0", "5 left 2 life 6"}));
    EXPECT_EQ(record.Placed(), 2);
    EXPECT_EQ(record.Kills(), 1);
}

TEST(GameRecordTest, TheFileHoldsTheRecordAndAnUnwritablePathIsAnError) {
    test_support::TempFolder folder;
    GameRecord record;
    record.Objective(1, 60, 0, 4, 4);
    const auto path = folder.Path() / "game.json";
    record.Write(path);
    std::ifstream in(path);
    EXPECT_EQ(json::parse(in), record.ToJson());
    EXPECT_THROW(record.Write(folder.Path() / "missing" / "game.json"), std::runtime_error);
}

} // namespace
