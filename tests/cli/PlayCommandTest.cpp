/*
 * Plays short simulated games and checks the three things a run leaves behind: its printed text,
 * its JSON record and the progress in the data folder. Tests of the command line go through Play,
 * which runs TovixCommand and captures both streams, while others build a PlayCommand from
 * ShortGame's options to reach its results directly. A test that needs earlier progress runs again
 * in the same temporary folder, and the order of those runs is then part of the test.
 */
#include "cli/PlayCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CliRun.h"
#include "cli/TovixCommand.h"
#include "engine/core/WallClock.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/session/GameDataManager.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "support/TempFolder.h"

namespace {

using cli_test::Contains;
using cli_test::Ran;
using cli_test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::PlayCommand;
using TovixCli::PlayOptions;
using TovixCli::TovixCommand;

// The same 20 seconds and 0.9 skill that Play passes as arguments, for tests that skip the command
// line. The profile is left at its default.
PlayOptions ShortGame(const fs::path& data) {
    PlayOptions options;
    options.data = data;
    options.duration = 20;
    options.skill = 0.9;
    return options;
}

// `tovix play` with a short game in that data folder, then the other arguments.
Ran Play(const fs::path& data, std::vector<std::string> more = {}, bool terminal = false) {
    // The caller's arguments come last, so a case can give `--skill` again after this 0.9 and have
    // its own value judged.
    std::vector<std::string> arguments{"play", "--data", data.string(), "--duration", "20", "--skill", "0.9"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = TovixCommand::Run(arguments, out, err, terminal);
    return {code, out.str(), err.str()};
}

TEST(PlayCommandTest, TheSecondRunCarriesOnFromTheProgressTheFirstSaved) {
    test_support::TempFolder data;
    const Ran first = Play(data.Path(), {"--json", (data.Path() / "first.json").string()}, true);
    ASSERT_EQ(first.code, 0) << first.err;
    // rfind with position 0 can match only at the very start, so the data folder has to be the
    // first line printed.
    EXPECT_EQ(first.out.rfind("data folder: " + data.Path().string() + "\n", 0), 0u) << first.out;
    EXPECT_TRUE(Contains(first.out, "games finished by this profile: 1")) << first.out;
    // The lesson holds the game at its start: the progress line says which step it waits on.
    EXPECT_TRUE(Contains(first.out, "lesson: start brushing\x1b[K")) << first.out;
    // A new profile's first game is taught, step by step; the boss's step needs a boss in time.
    EXPECT_TRUE(Contains(first.out, "first game's lesson: start brushing, bubbles, monster")) << first.out;

    const json one = ReadJson(data.Path() / "first.json");
    // Every step that begins ends, in order.
    std::vector<std::string> showing;
    // `showing` holds the step now on screen, and at most one. A begin needs it empty and an end
    // needs the same step in it, so overlapping steps, a stray end or a swapped pair would fail.
    for (const json& event : one["tutorial"]) {
        if (event["event"] == "begin") {
            EXPECT_TRUE(showing.empty()) << event;
            showing.push_back(event["step"]);
        } else {
            ASSERT_EQ(showing, std::vector<std::string>{event["step"].get<std::string>()}) << event;
            showing.clear();
        }
    }
    EXPECT_TRUE(showing.empty()) << "a step left without an end";
    // Three steps at least, each with a begin and an end: start brushing, bubbles and monster.
    EXPECT_GE(one["tutorial"].size(), 6u);
    // Each enemy is placed first, loses one point per hit, and is killed or leaves once.
    std::map<int, std::vector<json>> byEnemy;
    // Grouping by id keeps the order of events within each enemy, which the life check below
    // depends on.
    for (const json& event : one["monsters"]) {
        byEnemy[event["id"].get<int>()].push_back(event);
    }
    ASSERT_FALSE(byEnemy.empty());
    for (const auto& [id, events] : byEnemy) {
        EXPECT_EQ(events.front()["event"], "placed") << id;
        int ends = 0;
        // Starts at 1, as the placing is checked above and each hit is compared with the event
        // before it: an enemy placed with life 3 must show 2 after its first hit.
        for (std::size_t i = 1; i < events.size(); ++i) {
            if (events[i]["event"] == "hit") {
                EXPECT_EQ(events[i]["life"].get<int>(), events[i - 1]["life"].get<int>() - 1) << id;
            } else {
                ++ends;
            }
        }
        // Zero is allowed as well as one, since an enemy may still be there when the game ends.
        EXPECT_LE(ends, 1) << id;
    }

    const fs::path json2 = data.Path() / "game.json";
    // Run without a terminal this time, so both the missing progress bar and the missing lesson
    // can be checked.
    const Ran second = Play(data.Path(), {"--json", json2.string()});
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(Contains(second.out, "games finished by this profile: 2")) << second.out;
    EXPECT_FALSE(Contains(second.out, "\r")) << "no progress bar off a terminal";
    EXPECT_FALSE(Contains(second.out, "lesson")) << "a later game is not taught";
    const json record = ReadJson(json2);
    EXPECT_EQ(record["debrief"]["finishedGames"], 2);
    EXPECT_EQ(record["options"]["duration"], 20);
    EXPECT_TRUE(record["tutorial"].empty());
    ASSERT_FALSE(record["objectives"].empty());
    // The first objective is hinted to the camera as it is set.
    EXPECT_EQ(record["objectives"][0]["hint"], record["objectives"][0]["objective"]);
    EXPECT_TRUE(record["brushing"]["sent"].get<bool>())
        << "the signed-in profile's brushing reaches the backend";
    EXPECT_EQ(record["brushing"]["goalDuration"], 20);
}

// The debrief prints texts of the app's table, never their keys, in the profile's language.
TEST(PlayCommandTest, TheDebriefSpeaksTheProfilesLanguage) {
    test_support::TempFolder data;
    const Ran english = Play(data.Path());
    ASSERT_EQ(english.code, 0) << english.err;
    EXPECT_TRUE(Contains(english.out, "  lower left molars, outside\n")) << english.out;
    EXPECT_TRUE(Contains(english.out, "  upper front teeth, outside\n")) << english.out;
    // Fragments of text keys. Finding one in the output would mean that a lookup had failed and
    // the key itself was printed.
    for (const char* key : {"text_end_", "LoMolLeExt12", "UpIncExt12", "INVALID"}) {
        EXPECT_FALSE(Contains(english.out, key)) << key << " in\n" << english.out;
    }

    {
        // The block closes both databases before the next run opens the same files.
        const platform::SimulatedBackendStore backend((data.Path() / "backend.db").string());
        const auto account = backend.FindAccountByEmail(PlayCommand::kAccountEmail);
        ASSERT_TRUE(account);
        const auto profile = backend.CurrentProfile(*account);
        ASSERT_TRUE(profile);
        engine::SqliteSettingsStore settings(data.Path() / "settings.db");
        // The language is stored for one profile, under a key that ends in its id. The id
        // therefore has to be looked up in the backend first.
        settings.SetString(Havlora::GameDataManager::languageSavedKey + std::to_string(*profile), "FRA");
    }
    const fs::path path = data.Path() / "game.json";
    const Ran french = Play(data.Path(), {"--json", path.string()});
    ASSERT_EQ(french.code, 0) << french.err;
    EXPECT_TRUE(Contains(french.out, "  molaires du bas à gauche, face extérieure\n")) << french.out;
    const json debrief = ReadJson(path)["debrief"];
    EXPECT_EQ(debrief["language"], "FRA");
    // The text expected is taken from the record, so this checks that the printed tier and the
    // recorded one agree, whichever tier the game reached.
    EXPECT_TRUE(Contains(french.out, ": " + debrief["tierText"].get<std::string>() + "\n")) << french.out;
    EXPECT_FALSE(Contains(french.out, "text_end_")) << french.out;
}

// What cannot be played is refused before anything is saved: the data folder is never made.
TEST(PlayCommandTest, ARefusedRunSaysWhyAndSavesNothing) {
    test_support::TempFolder folder;
    // Only a path: nothing creates this folder, so its existence after a run would show that
    // something had been saved.
    const fs::path data = folder.Path() / "saves";
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::vector<Case> cases{
        {{"--skill", "abc"}, "--skill: wants a number from 0 to 1, not \"abc\""},
        {{"--skill", "1.5"}, "--skill: wants a number from 0 to 1, not \"1.5\""},
        {{"--profile", ""}, "--profile: a profile needs a name, and this one is empty"},
        {{"--profile", "   "}, "--profile: a profile needs a name, and this one is only blanks"},
        {{"--world", "nosuch"}, "tovix: no world named \"nosuch\"; the worlds are: Jungle, Ocean, Space\n"},
        {{"--json", (folder.Path() / "missing" / "game.json").string()},
         "tovix: cannot write the game record to " + (folder.Path() / "missing" / "game.json").string()},
        {{"--snapshot", folder.Path().string()},
         "tovix: cannot write the snapshot to " + folder.Path().string() + ": it is a folder"},
    };
    // The cases share one path, and the check at the end of each round also guarantees that the
    // next one starts without a folder.
    for (const Case& c : cases) {
        const Ran ran = Play(data, c.arguments);
        EXPECT_NE(ran.code, 0) << c.said;
        EXPECT_TRUE(Contains(ran.err, c.said)) << ran.err;
        EXPECT_FALSE(fs::exists(data)) << c.said;
    }
    // A record file that is there already stays as it was when the run is refused.
    const fs::path kept = folder.Path() / "kept.json";
    std::ofstream(kept) << "earlier";
    // The record path is valid here and only the world is wrong, so the file must not be opened
    // for writing until the other arguments have been accepted.
    EXPECT_NE(Play(data, {"--json", kept.string(), "--world", "nosuch"}).code, 0);
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");

    PlayOptions blank = ShortGame(data);
    blank.profile = " ";
    // The constructor itself refuses the name, so code that bypasses the command line gets the
    // same rule before Run is called.
    EXPECT_THROW(PlayCommand{blank}, std::invalid_argument);
}

TEST(PlayCommandTest, TheHelpSaysWhereTheDataFolderIs) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(TovixCommand::Run({"play", "--help"}, out, err, false), 0);
    // The default is asked of PlayCommand rather than written out, since it depends on the machine
    // the test runs on.
    EXPECT_TRUE(Contains(out.str(), "--data TEXT=" + PlayCommand::DefaultDataFolder().string())) << out.str();
    EXPECT_TRUE(Contains(out.str(), "from any checkout, shares the default")) << out.str();
}

// Both games share one data folder, so a count of 2 for Lou would mean that progress is kept for
// the folder and not for the profile.
TEST(PlayCommandTest, AnotherProfileStartsFromNothing) {
    test_support::TempFolder data;
    std::ostringstream out;
    PlayCommand(ShortGame(data.Path())).Run(out, false);
    PlayOptions other = ShortGame(data.Path());
    other.profile = "Lou";
    // The command is a temporary that lives until the end of the statement, so the debrief has to
    // be read within this one expression.
    EXPECT_EQ(PlayCommand(other).Run(out, false).GetDebrief()->finishedGames, 1);
}

TEST(PlayCommandTest, AStartTimeDatesTheBrushingRecord) {
    using namespace std::chrono;
    test_support::TempFolder data;
    PlayOptions options = ShortGame(data.Path());
    // Eight in the morning in local time. The record stamps UTC, hence the conversion below;
    // without it the comparison would be off by the zone's offset.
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
    // 600,000 ms is ten minutes: wide enough for the lesson and pauses around 20 s of brushing,
    // yet narrow enough to show that the stamp follows the given start and not today's clock.
    EXPECT_LT(stamp, start + 600'000);
}

} // namespace

namespace {

// The profile id the debrief hooks keyed their record with.
std::string HooksProfileID(const json& hooks) {
    // Takes what follows the prefix of the first matching key: "lastBrush1" gives "1". Without
    // such a key the result is empty, which the caller must check.
    for (const auto& [key, value] : hooks["keys"].items()) {
        if (key.rfind("lastBrush", 0) == 0) {
            return key.substr(std::string("lastBrush").size());
        }
    }
    return {};
}

} // namespace

// The game's interface through a whole run: the spit pause once past half time, tapped away by
// the child; the end panels in order; the debrief hooks once for each game, keyed and labelled
// by the profile's id.
TEST(PlayCommandTest, TheChildTapsTheSpitPauseAwayAndTheEndPanelsAndHooksShowOnce) {
    test_support::TempFolder data;
    // The first run is the taught game and the second is not, so the same expectations are held
    // against both.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const fs::path path = data.Path() / ("run" + std::to_string(run) + ".json");
        const Ran ran = Play(data.Path(), {"--json", path.string()});
        ASSERT_EQ(ran.code, 0) << ran.err;
        const json record = ReadJson(path);

        const json& spit = record["spitPause"];
        // Exactly one showing and one press; a second pause in the same game would make this four.
        ASSERT_EQ(spit.size(), 2u) << spit;
        EXPECT_EQ(spit[0]["event"], "shown");
        EXPECT_EQ(spit[1]["event"], "pressed");
        // Past half of the 20 s (later while monsters are on the teeth), the game held while the
        // alert showed but for the frame the tap resumed it, the tap after a reaction.
        EXPECT_LT(spit[0]["timeLeft"].get<double>(), 10.0);
        EXPECT_GT(spit[0]["timeLeft"].get<double>(), 0.0);
        // The countdown has to stand still while the alert is up. The 0.05 s of tolerance covers
        // the frame in which the tap resumes the game.
        EXPECT_NEAR(spit[1]["timeLeft"].get<double>(), spit[0]["timeLeft"].get<double>(), 0.05);
        // Measured on `time`, which goes on during the pause, unlike `timeLeft`.
        const double reaction = spit[1]["time"].get<double>() - spit[0]["time"].get<double>();
        EXPECT_GT(reaction, 0.2);
        EXPECT_LT(reaction, 2.0);
        EXPECT_TRUE(Contains(ran.out, "spit pause shown at")) << ran.out;
        EXPECT_TRUE(Contains(ran.out, "spit pause pressed at")) << ran.out;

        std::vector<std::string> panels;
        for (const json& panel : record["endPanels"]) {
            panels.push_back(panel["panel"]);
        }
        // The congratulations come first, and only if the debrief has a mask. The list is built
        // from the record because the test does not fix whether one is won.
        std::vector<std::string> expected;
        if (!record["debrief"]["mask"].is_null()) {
            expected.push_back("CongratsPanel");
        }
        expected.push_back("DebriefingBrushing");
        EXPECT_EQ(panels, expected);
        EXPECT_TRUE(Contains(ran.out, "end panels: " + (expected.size() == 2 ? expected[0] + ", " : "") +
                                          "DebriefingBrushing\n"))
            << ran.out;

        const json& hooks = record["debriefHooks"];
        ASSERT_EQ(hooks.size(), 1u) << hooks;
        const std::string id = HooksProfileID(hooks[0]);
        // Checked before the digits, because all_of is true for an empty string.
        ASSERT_FALSE(id.empty()) << hooks;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) << id;
        EXPECT_TRUE(hooks[0]["keys"].contains("brushWithoutConsent" + id)) << hooks;
        ASSERT_EQ(hooks[0]["events"].size(), 2u) << hooks;
        EXPECT_EQ(hooks[0]["events"][0]["name"], "EndGame_Score");
        // The event carries its number as text, so the debrief's value is converted before
        // comparing: diamonds for the first event, the score for the second.
        EXPECT_EQ(hooks[0]["events"][0]["data"], std::to_string(record["debrief"]["diamonds"].get<int>()));
        EXPECT_EQ(hooks[0]["events"][1]["name"], "Game_quality");
        EXPECT_EQ(hooks[0]["events"][1]["data"], std::to_string(record["debrief"]["score"].get<int>()));
        for (const json& event : hooks[0]["events"]) {
            EXPECT_EQ(event["label"], id) << "the label is the profile's id, never a name";
        }
        EXPECT_TRUE(Contains(ran.out, "  event EndGame_Score label " + id)) << ran.out;
    }
}
