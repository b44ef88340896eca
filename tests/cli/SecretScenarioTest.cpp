/*
 * Runs the secret menu scenario of the app command in the test's own process and judges it by exit
 * code, printed text and the JSON record of the run. Runs within one test share a temporary data
 * folder, so a second run starts from what the first one saved. Labels are read from the record's
 * timeline, one per look at the menu. Further tests cover refused options, a build that has no
 * such menu, and the script made from the options without running it.
 */
#include "cli/SecretScenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "app/secret/TesterBuild.h"
#include "cli/AppScript.h"
#include "cli/AppSeams.h"
#include "cli/TovixCommand.h"
#include "support/TempFolder.h"

namespace {

using cli_test::Contains;

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::AppScenarios;
using TovixCli::TovixCommand;

// What one run left behind; record stays null after exit code 2.
struct Ran {
    int code = 0;
    std::string out;
    std::string err;
    json record;
};

struct SecretScenarioTest : testing::Test {
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test's body from running too, so the tests of this fixture
        // need no check of their own.
        if (!TovixApp::TesterBuild) {
            GTEST_SKIP() << "this build has no secret menu";
        }
    }

    // Members are initialised in order of declaration: folder has to stand first, as the two paths
    // are built from it.
    test_support::TempFolder folder;
    fs::path data = folder.Path() / "data";
    fs::path record = folder.Path() / "run.json";

    Ran Secret(std::vector<std::string> more) {
        more.insert(more.begin(), {"--scenario", "secret"});
        return App(more);
    }

    Ran App(const std::vector<std::string>& more) {
        std::vector<std::string> arguments{"app", "--data", data.string(), "--json", record.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::ostringstream out;
        std::ostringstream err;
        Ran ran;
        ran.code = TovixCommand::Run(arguments, out, err, false, TovixCli::AppSeams::Wired());
        ran.out = out.str();
        ran.err = err.str();
        // After code 2 no record is looked for. With another code it must be there, since
        // json::parse throws on an absent or empty file.
        if (ran.code != 2) {
            std::ifstream in(record);
            ran.record = json::parse(in);
        }
        return ran;
    }

    // One row's label as shown after each look at the menu.
    static std::vector<std::string> Row(const json& run, const std::string& row) {
        std::vector<std::string> shown;
        for (const json& event : run["timeline"]) {
            if (event["kind"] != "show" || event["view"] != "secret") {
                continue;
            }
            // Each look adds one entry for the row, so an entry's index tells how many presses
            // came before it; index 0 is the menu before the first press.
            for (const json& label : event["value"]["labels"]) {
                if (label["row"] == row) {
                    shown.push_back(label["text"]);
                }
            }
        }
        return shown;
    }
};

// Each option presses its row's button once a step, and the labels after each press show what
// the menu kept: the rows stop at their ends.
TEST_F(SecretScenarioTest, EachOptionPressesItsRowAndTheLabelsShowWhatWasKept) {
    const Ran up = Secret({"--diamonds", "200", "--timer", "100", "--language", "3", "--model", "1",
                           "--tutorials", "--fps", "50"});
    ASSERT_EQ(up.code, 0) << up.out << up.err;
    const auto diamonds = Row(up.record, "Diamonds");
    ASSERT_GE(diamonds.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(diamonds.begin(), diamonds.begin() + 3)),
              (std::vector<std::string>{"0", "100", "200"}));
    const auto timer = Row(up.record, "Timer");
    // Shown, then ten presses of 10 s from 120: the last one would pass 210 and does nothing.
    ASSERT_EQ(timer.size(), 1u + 2 + 10 + 3 + 1 + 1);
    // The two diamonds presses come first, so index 2 is still the untouched 120. The ten timer
    // presses are indexes 3 to 12: the ninth reaches 210 and the tenth leaves it there. The 18
    // looks are the first one and 2 + 10 + 3 + 1 + 1 presses; --fps adds none.
    EXPECT_EQ(timer[2], "120");
    EXPECT_EQ(timer[3], "130");
    EXPECT_EQ(timer[10], "200");
    EXPECT_EQ(timer[11], "210");
    EXPECT_EQ(timer[12], "210");
    const auto language = Row(up.record, "Language");
    ASSERT_EQ(language.size(), timer.size());
    // Index 12 is the last look before the first language press, and the last two looks belong to
    // --model and --tutorials. Of the three presses between them, the third stays on CHI.
    EXPECT_EQ((std::vector<std::string>(language.begin() + 12, language.end() - 2)),
              (std::vector<std::string>{"ENG", "FRA", "CHI", "CHI"}))
        << "no wrap-around";
    EXPECT_EQ(Row(up.record, "Model").back(), "TOVIX_SHOW_A");
    EXPECT_EQ(Row(up.record, "Tutorials").back(), "OFF");
    EXPECT_TRUE(Contains(up.out, "fps       frame rate: 20.0 ms (50 fps)\n")) << up.out;

    // Down again, in the order given; diamonds never go below 0.
    const Ran down = Secret({"--diamonds", "-300", "--timer", "-10", "--tutorials"});
    ASSERT_EQ(down.code, 0) << down.out << down.err;
    // This run starts at the 200 saved above. Three presses of -100 give 100, 0 and 0 again, then
    // the timer and tutorials presses add two unchanged looks.
    EXPECT_EQ((Row(down.record, "Diamonds")), (std::vector<std::string>{"200", "100", "0", "0", "0", "0"}));
    EXPECT_EQ(Row(down.record, "Timer").front(), "210") << "the length chosen is kept";
    EXPECT_EQ(Row(down.record, "Timer").back(), "200");
    EXPECT_EQ(Row(down.record, "Tutorials").back(), "ON");
    EXPECT_EQ(down.record["options"]["presses"], (json{{{"option", "--diamonds"}, {"value", "-300"}},
                                                       {{"option", "--timer"}, {"value", "-10"}},
                                                       {{"option", "--tutorials"}, {"value", nullptr}}}));
}

// The fake progress overwrites every child's: the run stops at its confirmation, and writes only
// with --yes, by the popup's second option.
TEST_F(SecretScenarioTest, TheFakeProgressStopsAtItsConfirmationUnlessYes) {
    const Ran asked = Secret({"--fake-progress", "--worlds", "1"});
    ASSERT_EQ(asked.code, 0) << asked.out << asked.err;
    EXPECT_TRUE(Contains(asked.out, "popup     FakeProgressPopup")) << asked.out;
    EXPECT_EQ(asked.record["steps"].back()["text"], "expect popup FakeProgressPopup");
    EXPECT_EQ(asked.record["final"]["files"], json::object()) << "nothing written";
    // One look before and one after the Worlds press, although --fake-progress was given first.
    EXPECT_EQ(Row(asked.record, "Worlds"), (std::vector<std::string>{"1", "2"}))
        << "the other presses come first";

    const Ran confirmed = Secret({"--yes", "--fake-progress"});
    ASSERT_EQ(confirmed.code, 0) << confirmed.out << confirmed.err;
    EXPECT_EQ(confirmed.record["steps"].back()["text"], "show secret");
    EXPECT_FALSE(confirmed.record["final"]["files"].empty()) << "every child's game data written";
}

TEST_F(SecretScenarioTest, BadValuesAndActionsOfAnotherScenarioAreRefusedBeforeAnythingStarts) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    // 150 is no multiple of the row's step of 100, while 500 is a whole number but asks for more
    // than the 100 presses allowed.
    const std::vector<Case> cases{
        {{"--scenario", "secret", "--diamonds", "150"},
         "--diamonds 150: the Diamonds row moves by steps of 100"},
        {{"--scenario", "secret", "--timer", "soon"}, "--timer soon: a whole number is wanted"},
        {{"--scenario", "secret", "--worlds", "500"}, "at most 100 presses of the Worlds row (500 here)"},
        {{"--scenario", "map", "--model", "1"}, "the scenario map takes no --model"},
        {{"--scenario", "secret", "--yes"}, "--yes: it confirms --fake-progress, which is not given"},
    };
    for (const Case& c : cases) {
        const Ran ran = App(c.arguments);
        EXPECT_EQ(ran.code, 2) << ran.out;
        EXPECT_TRUE(Contains(ran.err, c.said)) << c.said << " in\n" << ran.err;
        // An absent data folder shows that nothing was made on disk, so the cases can share one
        // fixture.
        EXPECT_FALSE(fs::exists(data)) << ran.err;
    }
}

TEST(SecretScenarioBuildTest, ABuildWithoutTheSecretMenuSaysSoAndRefusesTheScenario) {
    // The reverse of the fixture's condition: a build runs either this test or the fixture's
    // tests, and skips the others.
    if (TovixApp::TesterBuild) {
        GTEST_SKIP() << "this build has the secret menu";
    }
    test_support::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(TovixCommand::Run({"app", "--data", (folder.Path() / "data").string(), "--scenario", "secret",
                                 "--diamonds", "100"},
                                out, err, false, TovixCli::AppSeams::Wired()),
              2);
    EXPECT_TRUE(Contains(err.str(), TovixApp::NoTesterToolsMessage)) << err.str();
    EXPECT_FALSE(fs::exists(folder.Path() / "data"));
}

// The options' steps keep the command line's order, and --show-scenario shows them in place.
TEST(SecretScenarioScriptTest, ActionsAddTheirStepsInOrderBeforeTheClosingSteps) {
    const auto& scenario = AppScenarios::Find("secret");
    // Script gives text and Read parses it back, so the texts compared below are those of parsed
    // steps. An empty value stands for an option without one.
    const auto steps = TovixCli::AppScript::Read(
        AppScenarios::Script(scenario, {}, {{"--fake-progress", ""}, {"--worlds", "-1"}, {"--debug", ""}}));
    std::vector<std::string> texts;
    for (const auto& step : steps) {
        if (step.kind != TovixCli::AppStepKind::Show && step.kind != TovixCli::AppStepKind::ExpectScene &&
            step.kind != TovixCli::AppStepKind::ExpectPanel && step.name != "SecretMenuButton") {
            texts.push_back(step.text);
        }
    }
    // The sign picks the button: -1 taps WorldsMinus, while 100 below taps DiamondsPlus.
    // --fake-progress was given first, but its tap and popup come last.
    EXPECT_EQ(texts, (std::vector<std::string>{"now tap WorldsMinus", "now tap DebugMode", "wait 1 s",
                                               "tap FakeProgress", "expect popup FakeProgressPopup"}));
    const std::string shown = AppScenarios::Show(scenario, {}, {{"--diamonds", "100"}});
    EXPECT_TRUE(Contains(shown, "#   --diamonds N  (add N diamonds")) << shown;
    EXPECT_TRUE(Contains(shown, "\nnow tap DiamondsPlus\n")) << shown;
}

} // namespace
