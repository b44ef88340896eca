/*
 * Feeds a GameRecord the events of made-up games and compares the JSON it gives back. The tests
 * pin how times are rounded, which repeated reports are left out, and how plain sightings of
 * enemies and tutorial steps turn into entries with a beginning and an end. ToJson can be asked
 * for at any moment, even on a new record, and Write puts the same JSON into a file.
 */
#include "cli/GameRecord.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using TovixCli::EnemySighting;
using TovixCli::GameRecord;

TEST(GameRecordTest, AScriptedGameGivesTheRecordItsShape) {
    GameRecord record;
    record.SetOptions({{"seed", 4}});
    record.Objective(3.25, 120, 0, 2, 2);
    // The second value is the running total, and the record works out what was added: 5 at first,
    // nothing while it stays at 5, then 8 - 5 = 3.
    record.Coins(4, 5);
    record.Coins(4.5, 5); // no change, no entry
    record.Coins(5, 8);
    record.Combo(6, 1);
    record.ComboReset(7);
    record.Paused(8, true, "alert");
    // Comes out as 9.0 below: times are rounded, and 0.0004 s is finer than the record keeps.
    record.Paused(9.0004, false, "alert");
    record.BossSpawn(10);
    // The mask is not set here, so the JSON below holds null for it.
    TovixCli::Debrief debrief;
    debrief.score = 84;
    debrief.tier = 4;
    debrief.tierText = "Great brushing!";
    debrief.language = "ENG";
    debrief.diamonds = 8;
    debrief.finishedGames = 1;
    // A zone carries its key, its text and its seconds, but the JSON keeps just the key and the
    // seconds.
    debrief.zones = {{"LoMolLeExt12", "lower left molars, outside", 12.5}};
    debrief.savedDiamonds = 38;
    debrief.shopItems = {"shop_cat", "shop_castle"};
    record.SetDebrief(debrief);
    record.SetBrushing({{"sent", true}, {"quality", 70}});

    const json j = record.ToJson();
    // The extra parentheses keep the macro from splitting the braces at their comma into further
    // arguments.
    EXPECT_EQ(j["options"], (json{{"seed", 4}}));
    EXPECT_EQ(j["objectives"],
              json::parse(R"([{"time":3.25,"timeLeft":120.0,"objective":0,"zone":2,"hint":2}])"));
    EXPECT_EQ(j["coins"],
              json::parse(R"([{"time":4.0,"added":5,"total":5},{"time":5.0,"added":3,"total":8}])"));
    // A reset carries no index of its own and is written with 0.
    EXPECT_EQ(j["combo"], json::parse(R"([{"time":6.0,"event":"combo","index":1},
                                          {"time":7.0,"event":"reset","index":0}])"));
    EXPECT_EQ(j["pauses"], json::parse(R"([{"time":8.0,"paused":true,"reason":"alert"},
                                           {"time":9.0,"paused":false,"reason":"alert"}])"));
    EXPECT_EQ(j["bosses"], json::parse(R"([{"time":10.0}])"));
    EXPECT_EQ(j["debrief"], json::parse(R"({"score":84,"tier":4,"tierText":"Great brushing!","language":"ENG",
        "mask":null,"diamonds":8,"savedDiamonds":38,"shopItems":["shop_cat","shop_castle"],"finishedGames":1,
        "secondsPerZone":{"LoMolLeExt12":12.5}})"));
    EXPECT_EQ(j["brushing"]["quality"], 70);
    EXPECT_EQ(record.CoinTotal(), 8);
}

TEST(GameRecordTest, AGameWithoutEndHasNoDebriefAndNoBrushing) {
    const json j = GameRecord().ToJson();
    // A part that never came is null, while a list in which nothing happened is an empty array, so
    // readers can loop over lists without a check.
    EXPECT_TRUE(j["debrief"].is_null());
    EXPECT_TRUE(j["brushing"].is_null());
    EXPECT_EQ(j["monsters"], json::array());
}

TEST(GameRecordTest, EnemiesArePlacedHitKilledOrLeaveOnce) {
    GameRecord record;
    // A sighting gives the id first, the life third and whether it is dead last. Life 0 means two
    // things: before the enemy has had any life it is ignored, and later, at time 4, it is a hit.
    record.EnemySeen(0.5, {1, 0, 0, false}); // not started: no life yet
    record.EnemySeen(1, {1, 0, 9, false});
    record.EnemySeen(2, {2, 3, 6, false});
    record.EnemySeen(3, {1, 0, 8, false});
    record.EnemySeen(4, {1, 0, 0, false}); // the last point, then the death
    record.EnemySeen(4, {1, 0, 0, true});
    record.EnemySeen(4.5, {1, 0, 0, true}); // told twice: killed once
    record.EnemyGone(5, 2);                 // 2 left alive
    record.EnemyGone(5.5, 2);               // already gone
    record.EnemyGone(6, 1);                 // 1 goes after its death: no entry

    std::vector<std::string> events;
    const json j = record.ToJson();
    for (const json& e : j["monsters"]) {
        // Flattens an entry into one line so that a single comparison covers order and content.
        // The time is cut to whole seconds, so a second kill at 4.5 would show as another "4
        // killed" line.
        events.push_back(std::to_string(e["time"].get<int>()) + " " + e["event"].get<std::string>() + " " +
                         std::to_string(e["id"].get<int>()) + " life " +
                         std::to_string(e["life"].get<int>()));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"1 placed 1 life 9", "2 placed 2 life 6", "3 hit 1 life 8",
                                                "4 hit 1 life 0", "4 killed 1 life 0", "5 left 2 life 6"}));
    // Both enemies count as placed, but only enemy 1 was killed; enemy 2 left with life 6.
    EXPECT_EQ(record.Placed(), 2);
    EXPECT_EQ(record.Kills(), 1);
}

// A step that follows another ends it; the end of the lesson ends the last.
TEST(GameRecordTest, EveryTutorialStepThatBeginsEnds) {
    GameRecord record;
    record.TutorialStep(1, "start brushing");
    // Gives two entries at the same time, the end of "start brushing" before the beginning of
    // "bubbles".
    record.TutorialStep(2, "bubbles");
    // An empty name means that no step is showing any more, which ends the last one without
    // starting another.
    record.TutorialStep(3, "");
    record.TutorialStep(4, ""); // nothing showing: nothing to end
    record.TutorialStep(5, "monster");
    record.TutorialStep(6, "");
    EXPECT_EQ(record.ToJson()["tutorial"], json::parse(R"([
        {"time":1.0,"step":"start brushing","event":"begin"},{"time":2.0,"step":"start brushing","event":"end"},
        {"time":2.0,"step":"bubbles","event":"begin"},{"time":3.0,"step":"bubbles","event":"end"},
        {"time":5.0,"step":"monster","event":"begin"},{"time":6.0,"step":"monster","event":"end"}])"));
    // Holds the steps that began, in order; the empty names leave no trace.
    EXPECT_EQ(record.TutorialSteps(), (std::vector<std::string>{"start brushing", "bubbles", "monster"}));
}

TEST(GameRecordTest, TheFileHoldsTheRecordAndAnUnwritablePathIsAnError) {
    test_support::TempFolder folder;
    GameRecord record;
    record.Objective(1, 60, 0, 4, 4);
    const auto path = folder.Path() / "game.json";
    record.Write(path);
    std::ifstream in(path);
    EXPECT_EQ(json::parse(in), record.ToJson());
    // Write does not create the missing parent folder; it throws, so a lost record does not go
    // unnoticed.
    EXPECT_THROW(record.Write(folder.Path() / "missing" / "game.json"), std::runtime_error);
}

} // namespace

namespace {

TEST(GameRecordTest, TheInterfaceIsRecordedAsItShowed) {
    GameRecord record;
    // Both lists are there from the start, empty, even when the game never reached a spit pause or
    // a debrief.
    EXPECT_EQ(record.ToJson()["spitPause"], json::array());
    EXPECT_EQ(record.ToJson()["debriefHooks"], json::array());
    // 59.5 has an exact value as a float, so it compares equal to the 59.5 parsed from the text
    // below.
    record.SpitAlert(61.0004, 59.5f, "shown");
    record.SpitAlert(61.5, 59.5f, "pressed");
    record.EndPanel(130, "CongratsPanel");
    record.EndPanel(133, "DebriefingBrushing");
    // The keys and events are handed over as ready JSON and come back unchanged under "keys" and
    // "events". json::array makes sure the single event stays inside a list.
    record.DebriefHooks(133, {{"lastBrush7", "01/12/2026"}, {"brushWithoutConsent7", "1"}},
                        json::array({{{"name", "EndGame_Score"}, {"label", "7"}, {"data", "12"}}}));
    const json j = record.ToJson();
    EXPECT_EQ(j["spitPause"], json::parse(R"([{"time": 61.0, "timeLeft": 59.5, "event": "shown"},
                                              {"time": 61.5, "timeLeft": 59.5, "event": "pressed"}])"));
    EXPECT_EQ(record.EndPanels(), (std::vector<std::string>{"CongratsPanel", "DebriefingBrushing"}));
    // The whole number 133 in the text equals the recorded time, as the JSON library compares
    // integers and floating-point numbers by value.
    EXPECT_EQ(j["endPanels"][1], json::parse(R"({"time": 133, "panel": "DebriefingBrushing"})"));
    ASSERT_EQ(j["debriefHooks"].size(), 1u);
    EXPECT_EQ(j["debriefHooks"][0]["keys"],
              json::parse(R"({"lastBrush7": "01/12/2026", "brushWithoutConsent7": "1"})"));
    EXPECT_EQ(j["debriefHooks"][0]["events"][0]["label"], "7");
}

} // namespace
