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

#include "cli/TovixCommand.h"
#include "engine/core/WallClock.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/session/GameDataManager.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::PlayCommand;
using TovixCli::PlayOptions;
using TovixCli::TovixCommand;

PlayOptions ShortGame(const fs::path& data) {
    PlayOptions options;
    options.data = data;
    options.duration = 20;
    options.skill = 0.9;
    return options;
}

struct Ran {
    int code = 0;
    std::string out;
    std::string err;
};

// `tovix play` with a short game in that data folder, then the other arguments.
Ran Play(const fs::path& data, std::vector<std::string> more = {}, bool terminal = false) {
    std::vector<std::string> arguments{"play", "--data", data.string(), "--duration", "20", "--skill", "0.9"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out;
    std::ostringstream err;
    const int code = TovixCommand::Run(arguments, out, err, terminal);
    return {code, out.str(), err.str()};
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(PlayCommandTest, TheSecondRunCarriesOnFromTheProgressTheFirstSaved) {
    test_support::TempFolder data;
    const Ran first = Play(data.Path(), {"--json", (data.Path() / "first.json").string()}, true);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out.rfind("data folder: " + data.Path().string() + "\n", 0), 0u) << first.out;
    EXPECT_TRUE(Contains(first.out, "games finished by this profile: 1")) << first.out;
    // The lesson holds the game at its start: the progress line says which step it waits on.
    EXPECT_TRUE(Contains(first.out, "lesson: start brushing\x1b[K")) << first.out;
    // A new profile's first game is taught, step by step; the boss's step needs a boss in time.
    EXPECT_TRUE(Contains(first.out, "first game's lesson: start brushing, bubbles, monster")) << first.out;

    const json one = ReadJson(data.Path() / "first.json");
    // Every step that begins ends, in order.
    std::vector<std::string> showing;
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
    EXPECT_GE(one["tutorial"].size(), 6u);
    // Each enemy is placed first, loses one point per hit, and is killed or leaves once.
    std::map<int, std::vector<json>> byEnemy;
    for (const json& event : one["monsters"]) {
        byEnemy[event["id"].get<int>()].push_back(event);
    }
    ASSERT_FALSE(byEnemy.empty());
    for (const auto& [id, events] : byEnemy) {
        EXPECT_EQ(events.front()["event"], "placed") << id;
        int ends = 0;
        for (std::size_t i = 1; i < events.size(); ++i) {
            if (events[i]["event"] == "hit") {
                EXPECT_EQ(events[i]["life"].get<int>(), events[i - 1]["life"].get<int>() - 1) << id;
            } else {
                ++ends;
            }
        }
        EXPECT_LE(ends, 1) << id;
    }

    const fs::path json2 = data.Path() / "game.json";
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
    for (const char* key : {"text_end_", "LoMolLeExt12", "UpIncExt12", "INVALID"}) {
        EXPECT_FALSE(Contains(english.out, key)) << key << " in\n" << english.out;
    }

    {
        const platform::SimulatedBackendStore backend((data.Path() / "backend.db").string());
        const auto account = backend.FindAccountByEmail(PlayCommand::kAccountEmail);
        ASSERT_TRUE(account);
        const auto profile = backend.CurrentProfile(*account);
        ASSERT_TRUE(profile);
        engine::SqliteSettingsStore settings(data.Path() / "settings.db");
        settings.SetString(Havlora::GameDataManager::languageSavedKey + std::to_string(*profile), "FRA");
    }
    const fs::path path = data.Path() / "game.json";
    const Ran french = Play(data.Path(), {"--json", path.string()});
    ASSERT_EQ(french.code, 0) << french.err;
    EXPECT_TRUE(Contains(french.out, "  molaires du bas à gauche, face extérieure\n")) << french.out;
    const json debrief = ReadJson(path)["debrief"];
    EXPECT_EQ(debrief["language"], "FRA");
    EXPECT_TRUE(Contains(french.out, ": " + debrief["tierText"].get<std::string>() + "\n")) << french.out;
    EXPECT_FALSE(Contains(french.out, "text_end_")) << french.out;
}

// What cannot be played is refused before anything is saved: the data folder is never made.
TEST(PlayCommandTest, ARefusedRunSaysWhyAndSavesNothing) {
    test_support::TempFolder folder;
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
    for (const Case& c : cases) {
        const Ran ran = Play(data, c.arguments);
        EXPECT_NE(ran.code, 0) << c.said;
        EXPECT_TRUE(Contains(ran.err, c.said)) << ran.err;
        EXPECT_FALSE(fs::exists(data)) << c.said;
    }
    // A record file that is there already stays as it was when the run is refused.
    const fs::path kept = folder.Path() / "kept.json";
    std::ofstream(kept) << "earlier";
    EXPECT_NE(Play(data, {"--json", kept.string(), "--world", "nosuch"}).code, 0);
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");

    PlayOptions blank = ShortGame(data);
    blank.profile = " ";
    EXPECT_THROW(PlayCommand{blank}, std::invalid_argument);
}

TEST(PlayCommandTest, TheHelpSaysWhereTheDataFolderIs) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(TovixCommand::Run({"play", "--help"}, out, err, false), 0);
    EXPECT_TRUE(Contains(out.str(), "--data TEXT=" + PlayCommand::DefaultDataFolder().string())) << out.str();
    EXPECT_TRUE(Contains(out.str(), "from any checkout, shares the default")) << out.str();
}

TEST(PlayCommandTest, AnotherProfileStartsFromNothing) {
    test_support::TempFolder data;
    std::ostringstream out;
    PlayCommand(ShortGame(data.Path())).Run(out, false);
    PlayOptions other = ShortGame(data.Path());
    other.profile = "Lou";
    EXPECT_EQ(PlayCommand(other).Run(out, false).GetDebrief()->finishedGames, 1);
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
