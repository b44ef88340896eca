/*
 * Runs the whole `tovix app` command in-process and judges the map by the JSON record each run
 * leaves. The fixture appends the scenario's flags to fixed arguments, runs the command with the
 * wired seams and parses the record file. Its static helpers then cut that JSON down to short
 * strings a test can compare in one line. What carries over between runs is the data folder, so
 * the order of the runs matters: the map, then the secret menu, then the map twice more.
 */
#include "cli/MapSeams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/secret/TesterBuild.h"
#include "cli/AppSeams.h"
#include "cli/TovixCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::TovixCommand;

// `tovix app` over the app as built, in one data folder, each run's record read back.
struct MapScenarioTest : testing::Test {
    // Declared before the two paths, since members are initialised in declaration order and both
    // are built from this folder.
    test_support::TempFolder folder;
    fs::path data = folder.Path() / "data";
    fs::path record = folder.Path() / "run.json";

    // The caller's flags go after the fixed ones. The exit code is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value; a failed run therefore still goes
    // on to parse the record.
    json App(std::vector<std::string> more) {
        std::vector<std::string> arguments{"app", "--data", data.string(), "--json", record.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::ostringstream out;
        std::ostringstream err;
        const int code = TovixCommand::Run(arguments, out, err, false, TovixCli::AppSeams::Wired());
        EXPECT_EQ(code, 0) << out.str() << err.str();
        std::ifstream in(record);
        return json::parse(in);
    }

    // The values of the run's "show" events of that view, in order.
    static std::vector<json> Shown(const json& run, const std::string& view) {
        // The filter keeps timeline order, so index 0 is the first time the view was shown in that
        // run.
        std::vector<json> values;
        for (const json& event : run["timeline"]) {
            if (event["kind"] == "show" && event["view"] == view) {
                values.push_back(event["value"]);
            }
        }
        return values;
    }

    // Gives one string for each island, such as "Space open unlocking", so that a single
    // comparison covers the order of the islands, the locks and the animation.
    static std::vector<std::string> Locks(const json& map) {
        std::vector<std::string> locks;
        for (const json& island : map["islands"]) {
            locks.push_back(island["world"].get<std::string>() +
                            (island["locked"].get<bool>() ? " locked" : " open") +
                            (island["unlockAnimation"].get<bool>() ? " unlocking" : ""));
        }
        return locks;
    }

    static std::vector<std::string> Masks(const json& island) {
        std::vector<std::string> masks;
        for (const json& slot : island["masks"]) {
            // The two flags are joined without a space: a mask won and not locked reads "won", one
            // still to win reads "locked", and "wonlocked" would show a slot that claims both.
            masks.push_back((slot["won"].get<bool>() ? "won" : "") +
                            std::string(slot["locked"].get<bool>() ? "locked" : ""));
        }
        return masks;
    }
};

// A new family's child sees only the first world open; once the secret menu has opened two more
// worlds, the last one opened plays its unlock animation on the next map only, the map scrolls
// to it, and each open island zoomed into shows its masks as the save has them.
TEST_F(MapScenarioTest, TheMapShowsEachIslandsLockAndEachOpenIslandsMasks) {
    const json first = App({"--scenario", "map"});
    const auto maps = Shown(first, "map");
    // Fatal, because the lines below index into the list. The map is shown twice in this run, and
    // the first showing is the one examined.
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(Locks(maps[0]), (std::vector<std::string>{"Jungle open", "Ocean locked", "Space locked"}));
    EXPECT_EQ(maps[0]["scroll"], 0);
    std::vector<double> heights;
    for (const json& island : maps[0]["islands"]) {
        heights.push_back(island["y"].get<double>());
        EXPECT_EQ(island["title"], island["world"]) << "the world's localized title";
    }
    // The islands stand 700 apart: -600, 100, 800. The scroll expected further down is derived
    // from this spacing.
    EXPECT_EQ(heights, (std::vector<double>{-600, 100, 800}));
    const auto islands = Shown(first, "island");
    ASSERT_EQ(islands.size(), 1u) << "only the open island is zoomed into";
    EXPECT_EQ(islands[0]["world"], "Jungle");
    EXPECT_EQ(islands[0]["title"], "World 1");
    // Five slots, locked and not won: a new save has no mask yet, even in the open world.
    EXPECT_EQ(Masks(islands[0]), std::vector<std::string>(5, "locked"));

    // The checks above have already run in either build. The skip returns from the test here, so
    // nothing below is tried where the secret menu is absent.
    if (!TovixApp::TesterBuild) {
        GTEST_SKIP() << "more worlds are opened by the secret menu, which this build lacks";
    }
    // The returned record is not needed. What counts is what this run saves in the data folder,
    // which the next run loads.
    App({"--scenario", "secret", "--worlds", "2"});
    const json opened = App({"--scenario", "map"});
    const auto after = Shown(opened, "map");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Locks(after[0]),
              (std::vector<std::string>{"Jungle open", "Ocean open", "Space open unlocking"}));
    // 2 x 700 = 1400 brings the third island to where the first one stands at scroll 0.
    EXPECT_EQ(after[0]["scroll"], 1400) << "twice the spacing: to the third island";
    const auto zoomed = Shown(opened, "island");
    ASSERT_EQ(zoomed.size(), 3u);
    EXPECT_EQ(zoomed[1]["world"], "Ocean");
    EXPECT_EQ(zoomed[1]["title"], "World 2");
    EXPECT_EQ(Masks(zoomed[0]), std::vector<std::string>(5, "won"));
    // Opening Space does not win its masks: the last world opened starts with five locked ones,
    // while Jungle, opened before it, has its five won.
    EXPECT_EQ(Masks(zoomed[2]), std::vector<std::string>(5, "locked"));
    for (const json& slot : zoomed[0]["masks"]) {
        EXPECT_TRUE(slot["count"].is_null()) << "each mask won once carries no count";
    }

    // The same scenario over the same folder, with nothing opened in between. Only "unlocking" may
    // differ from the run before, which shows that playing the animation is itself saved.
    const auto again = Shown(App({"--scenario", "map"}), "map");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(Locks(again[0]), (std::vector<std::string>{"Jungle open", "Ocean open", "Space open"}))
        << "the unlock animation plays once";
}

} // namespace
