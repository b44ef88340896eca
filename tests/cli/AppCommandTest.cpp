/*
 * Runs the `tovix app` command in-process and checks its exit code, its printed output and the
 * JSON record of the run. A script of user steps drives an app over a data folder; the fixture
 * writes the script to a file and passes in the scenes to run, either a small fake app or the one
 * this build wires. Exit code 0 means that the steps passed, 1 that a step failed and 2 that the
 * request could not be used. The data folder outlives a run, so several tests run commands in
 * sequence over it and check what the next one finds. The record file is overwritten by each run
 * that writes it and has to be read before the next.
 */
#include "cli/AppCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "FakeApp.h"
#include "app/game/GameScene.h"
#include "bridge/pictures/ImageCodec.h"
#include "cli/AppScenarios.h"
#include "cli/AppScript.h"
#include "cli/TovixCommand.h"
#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/session/GameDataManager.h"
#include "support/TempFolder.h"

namespace {

using cli_test::Contains;
using cli_test::Ran;
using cli_test::ReadJson;

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::FakeApp;
using TovixCli::AppSeams;
using TovixCli::TovixCommand;

struct AppCommandTest : testing::Test {
    // Declared first because the paths below are built from it.
    test_support::TempFolder folder;
    fs::path data = folder.Path() / "data";
    fs::path record = folder.Path() / "run.json";
    // Tests that need other scenes or screen names change this before calling App or Script.
    AppSeams seams{FakeApp::Scenes(), {}};

    // `tovix app` in the data folder over the fake app, with the arguments after.
    Ran App(std::vector<std::string> more) {
        // The data folder is read at the time of the call, so a test can move to another one by
        // assigning data between runs.
        std::vector<std::string> arguments{"app", "--data", data.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::ostringstream out;
        std::ostringstream err;
        const int code = TovixCommand::Run(arguments, out, err, false, seams);
        return {code, out.str(), err.str()};
    }

    // The script from a file, with its record written.
    Ran Script(const std::string& text, std::vector<std::string> more = {}) {
        const fs::path path = folder.Path() / "user.script";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // completely on disk before the command opens it.
        std::ofstream(path) << text;
        std::vector<std::string> arguments{"--script", path.string(), "--json", record.string()};
        // Further arguments follow the script and the record, so a test can add options such as
        // --at or --snapshot.
        arguments.insert(arguments.end(), more.begin(), more.end());
        return App(arguments);
    }

    // Events keep their order in the timeline, which lets callers compare whole sequences.
    static std::vector<json> OfKind(const json& run, const std::string& kind) {
        std::vector<json> events;
        for (const json& event : run["timeline"]) {
            if (event["kind"] == kind) {
                events.push_back(event);
            }
        }
        return events;
    }
};

// Comparing the full set of names catches a field that was added as well as one that went missing.
std::set<std::string> Keys(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.insert(key);
    }
    return keys;
}

// The longest walk through the fake app: typing, a toggle, keys, a popup closed once by an option
// and once by its overlay, and a change of scene. The same run is then checked twice, first as
// printed text and then as the JSON record.
TEST_F(AppCommandTest, AScriptedUserGoesThroughTheAppAndTheRunIsPrintedAndRecorded) {
    const Ran ran = Script(R"(expect screen Welcome
tap getStartedButton
expect screen Form
now type NameField "Ann Lee"
now toggle TermsToggle on
now keys 312
expect text Digits 312
expect text NameField "Ann Lee"
tap helpButton
expect popup HelpPopup
popup 1
expect popup none
tap helpButton
popup overlay
expect popup none
list
tap sendButton
expect scene MainMenuScene
expect text Title Home
expect text Date 2025-06-30
)",
                           {"--at", "2025-06-30T08:00"});
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    // rfind with position 0 can match just at the start, so this asks for the data folder to be
    // the first thing printed.
    EXPECT_EQ(ran.out.rfind("data folder: " + data.string() + "\n", 0), 0u) << ran.out;
    for (const char* line :
         {"scene     StartupScene (single)", "screen    Welcome", "screen    Form",
          "popup     HelpPopup  title help_title  content help_body  options [help_ok, help_more]",
          "step      2 tap getStartedButton", "field NameField \"Ann Lee\"", "toggle on TermsToggle",
          "button Key1 \"1\"", "text Digits \"312\"", "scene     MainMenuScene (single)",
          "at the end:", "fake@example.test, signed in"}) {
        EXPECT_TRUE(Contains(ran.out, line)) << line << " in\n" << ran.out;
    }

    const json run = ReadJson(record);
    EXPECT_EQ(Keys(run), (std::set<std::string>{"options", "steps", "timeline", "final"}));
    // One entry for each of the twenty script lines, including the expectations and `list`.
    ASSERT_EQ(run["steps"].size(), 20u);
    std::int64_t frame = 0;
    for (const json& step : run["steps"]) {
        EXPECT_EQ(Keys(step), (std::set<std::string>{"n", "text", "frame", "time", "ok"})) << step;
        EXPECT_TRUE(step["ok"].get<bool>()) << step;
        // Steps may share a frame but may not go backwards.
        EXPECT_GE(step["frame"].get<std::int64_t>(), frame) << step;
        frame = step["frame"].get<std::int64_t>();
    }
    // The array counts from 0 while the step numbers in the output count from 1, so index 3 is the
    // fourth script line. Its text is kept as written, with `now` and the quotes.
    EXPECT_EQ(run["steps"][3]["text"], "now type NameField \"Ann Lee\"");
    // `now` goes on in the same frame: the field, the toggle and the keys each take only their taps.
    EXPECT_EQ(run["steps"][4]["frame"].get<int>(), run["steps"][3]["frame"].get<int>() + 1);
    // The step at index 5 types 312, three keys with one frame each, so the following step begins
    // three frames later.
    EXPECT_EQ(run["steps"][6]["frame"].get<int>(), run["steps"][5]["frame"].get<int>() + 3);

    for (const json& event : run["timeline"]) {
        EXPECT_TRUE(event.contains("frame") && event.contains("time") && event.contains("kind")) << event;
    }
    std::vector<std::string> screens;
    for (const json& screen : OfKind(run, "screen")) {
        screens.push_back(screen["name"]);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Welcome", "Form"}));
    // A tap that changes the screen waits until the next one has landed.
    EXPECT_GT(run["steps"][2]["frame"].get<int>(), OfKind(run, "screen")[1]["frame"].get<int>());
    const auto popups = OfKind(run, "popup");
    ASSERT_EQ(popups.size(), 2u) << "shown twice";
    EXPECT_EQ(popups[0]["options"], (json{"help_ok", "help_more"}));
    std::vector<json> creations;
    // Collecting all calls of this method also proves that the account was created once and not
    // repeated.
    for (const json& call : OfKind(run, "backend")) {
        if (call["method"] == "CreateAccount") {
            creations.push_back(call["arguments"]);
        }
    }
    EXPECT_EQ(creations, (std::vector<json>{json{"Ann Lee", FakeApp::kEmail, "7"}}));
    std::vector<std::string> logged;
    for (const json& hit : OfKind(run, "analytics")) {
        if (hit["call"] == "LogScreen") {
            logged.push_back(hit["screenName"]);
        }
    }
    EXPECT_EQ(logged, (std::vector<std::string>{"Welcome", "Form"}));
    // The app's notes are recorded; its warnings are printed too, each on one line.
    std::vector<std::string> notes;
    for (const json& log : OfKind(run, "log")) {
        // Filtering by source and tag leaves out what the engine or other parts may log during the
        // run.
        if (log["source"] == "app" && log["tag"] == "fake") {
            notes.push_back(log["level"].get<std::string>() + ": " + log["text"].get<std::string>());
        }
    }
    EXPECT_EQ(notes,
              (std::vector<std::string>{"info: the form\nis made", "warning: a warning\nin two lines"}));
    // The info note is absent from the printed output, though the record has it.
    EXPECT_FALSE(Contains(ran.out, "the form")) << ran.out;
    // The line break inside the warning is printed as a backslash and an n, which keeps each log
    // entry on one line.
    EXPECT_TRUE(Contains(ran.out, "log       warning app: a warning\\nin two lines\n")) << ran.out;

    const json& final = run["final"];
    EXPECT_EQ(Keys(final), (std::set<std::string>{"scene", "screen", "panel", "carousel", "texts",
                                                  "connector", "accounts", "appData", "settings", "files"}));
    EXPECT_TRUE(final["panel"].is_null()) << "the fake app has no menu panels";
    EXPECT_EQ(final["scene"], "MainMenuScene");
    EXPECT_TRUE(final["screen"].is_null());
    // Keys are the paths of the text objects. An nlohmann list of pairs that start with a string
    // becomes an object, so this compares names with values and not an array.
    EXPECT_EQ(final["texts"], (json{{"Canvas/Title", "Home"}, {"Canvas/Date", "2025-06-30"}}));
    ASSERT_EQ(final["accounts"].size(), 1u);
    EXPECT_EQ(final["accounts"][0]["email"], FakeApp::kEmail);
    EXPECT_TRUE(final["accounts"][0]["signedIn"].get<bool>());
    EXPECT_EQ(final["accounts"][0]["profiles"][0]["name"], "Ann Lee");
    EXPECT_EQ(final["connector"]["profile"]["name"], "Ann Lee");
    EXPECT_EQ(final["settings"]["PersistentDataPath"], data.string());
    EXPECT_EQ(run["options"]["script"], (folder.Path() / "user.script").string());
    // The option was given without seconds and is recorded with them filled in.
    EXPECT_EQ(run["options"]["at"], "2025-06-30T08:00:00");
}

// A red pixel among the white and black of the fake app's screens.
bool HasRed(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // The 1 x 1 size is a placeholder; the loops below ask for the size after the image has been
    // decoded.
    engine::Texture2D picture(1, 1, engine::TextureFormat::RGBA32, false);
    Havlora::ImageCodec::LoadImage(picture, bytes);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const engine::Color32 c = picture.GetPixel32(x, y);
            // Only pure red counts, so a pixel blended with the white or black around it is passed
            // over. One full pixel is enough.
            if (c.r == 255 && c.g == 0 && c.b == 0) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(AppCommandTest, ALinkIsTappedWhereItsColourIsPainted) {
    const fs::path pictures = folder.Path() / "screens";
    // The app may name its screens otherwise than their objects.
    seams.screenName = [](const engine::SceneObject& screen) {
        // Login is shown under another name. For other screens the result is empty, and Welcome is
        // still found under its object's name.
        return screen.Name() == "Login" ? std::string("Sign in") : std::string();
    };
    const Ran ran = Script("expect screen Welcome\ntap-link linkText\nexpect screen \"Sign in\"\n",
                           {"--snapshot", pictures.string()});
    EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
    // Each screen as it landed, painted: the welcome screen shows its red link, the next none.
    ASSERT_TRUE(fs::exists(pictures / "001-Welcome.png")) << ran.out;
    // Files are numbered in the order in which the screens landed, and the space in the name
    // becomes an underscore.
    ASSERT_TRUE(fs::exists(pictures / "002-Sign_in.png")) << ran.out;
    EXPECT_TRUE(HasRed(pictures / "001-Welcome.png"));
    EXPECT_FALSE(HasRed(pictures / "002-Sign_in.png"));
    EXPECT_EQ(ReadJson(record)["final"]["screen"], "Sign in");
    // The screenshot folder must hold no leftover of this name once the run is over.
    EXPECT_FALSE(fs::exists(pictures / ".tovix-probe"));
    // Through the clear button over the sentence, and beside the link, where the tap does nothing.
    EXPECT_EQ(Script("expect screen Welcome\ntap-link loginButton\nexpect screen \"Sign in\"\n").code, 0);
    // The wait gives a wrongly accepted tap time to change the screen before the last line checks
    // that it is still Welcome.
    EXPECT_EQ(Script("expect screen Welcome\ntap-at 105 360\nwait 1 s\nexpect screen Welcome\n").code, 0);
    // A control without a link makes the step fail rather than being tapped like a plain button.
    const Ran none = Script("tap-link getStartedButton\n");
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(Contains(none.out, "step 1 (line 1) failed: getStartedButton carries no link")) << none.out;
}

// Status 1 is for a script that ran and met a failing step, reported in the normal output. Status
// 2 is for input that could not be used, reported in the error stream.
TEST_F(AppCommandTest, AFailedExpectationIsOneAScriptThatCannotBeReadIsTwo) {
    struct Case {
        std::string script;
        std::vector<std::string> more;
        int code;
        std::string said; // in the output for status 1, in the error stream for status 2
    };
    const std::vector<Case> cases{
        {"expect screen Nowhere\n",
         {},
         1,
         "step 1 (line 1) failed: the screen is Welcome, not Nowhere (after 10 s)"},
        {"# first\nexpect screen Welcome\ntap noSuchButton\n",
         {},
         1,
         "step 2 (line 3) failed: no control noSuchButton on the screen Welcome"},
        {"expect popup HelpPopup\n", {}, 1, "the popups showing are [], not HelpPopup"},
        {"tap getStartedButton\nexpect text Digits 9\n", {}, 1, "Digits shows \"\", not \"9\""},
        {"open-link nobody@example.test\n",
         {},
         1,
         "no link was mailed to nobody@example.test (none was mailed)"},
        {"consent nobody@example.test yes\n", {}, 1, "no account has the address nobody@example.test"},
        {"popup 1\n", {}, 1, "no popup shows"},
        {"tap-at 2000 10\n", {}, 1, "(2000, 10) is off the screen of 1080 x 1920"},
        {"tap getStartedButton\nkeys 9\n", {}, 1, "no key shows 9"},
        {"show map\n", {}, 1, "step 1 (line 1) failed: the app has no view map (its views: none)"},
        {"tour islands\n", {}, 1, "the app has no tour islands (its tours: none)"},
        {"tap A\n\nfly away\n", {}, 2, "user.script:3: unknown step \"fly\""},
        {"tap A\n", {"--set", "name=Lou"}, 2, "--set fills a scenario's options; a script file has none"},
    };
    for (const Case& c : cases) {
        const Ran ran = Script(c.script, c.more);
        EXPECT_EQ(ran.code, c.code) << c.script << ran.out << ran.err;
        EXPECT_TRUE(Contains(c.code == 2 ? ran.err : ran.out, c.said)) << c.said << " in\n"
                                                                       << ran.out << ran.err;
        // A run that failed midway still writes its record: the last step is marked as not ok and
        // the state at that point is included. With status 2 no step has run, so there is no
        // record to check.
        if (c.code == 1) {
            const json run = ReadJson(record);
            EXPECT_FALSE(run["steps"].back()["ok"].get<bool>()) << c.script;
            EXPECT_EQ(run["final"]["scene"], "StartupScene") << "the state is recorded after a failure";
        }
    }
    // Refused before anything starts: no data folder is made.
    const fs::path untouched = folder.Path() / "untouched";
    // App reads this member at each call, so the refused runs below are pointed at a folder that
    // does not exist yet.
    data = untouched;
    // A missing script file, an unknown scenario, an option the scenario lacks, an option without
    // a name, and neither script nor scenario at all.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--script", (folder.Path() / "missing.script").string()},
                                               {"--scenario", "nosuch"},
                                               {"--scenario", "login", "--set", "colour=red"},
                                               {"--scenario", "login", "--set", "=red"},
                                               {}}) {
        const Ran ran = App(arguments);
        EXPECT_EQ(ran.code, 2) << ran.err;
        EXPECT_FALSE(fs::exists(untouched)) << ran.err;
    }
    EXPECT_TRUE(
        Contains(App({"--scenario", "nosuch"}).err,
                 "no scenario named \"nosuch\"; the scenarios are: new-family, login, offline-then-account"));
    EXPECT_TRUE(Contains(App({"--scenario", "login", "--set", "colour=red"}).err,
                         "the scenario login has no option \"colour\"; its options are: email"));
    EXPECT_TRUE(Contains(App({"--script", (folder.Path() / "missing.script").string()}).err,
                         "cannot read the script"));
}

// Restarting keeps the phone's data folder and the state of the network, while a new phone keeps
// just what the backend holds. The form is sent while the backend is silent, so the app stays on
// it until `now backend answering` lets the account be made.
TEST_F(AppCommandTest, TheAppClosedOrMovedToANewPhoneStartsAgainAndTheNetworkStaysDown) {
    const Ran ran = Script(R"(tap getStartedButton
expect screen Form
now backend silent
restart
expect screen Welcome
tap getStartedButton
now type NameField Bo
tap sendButton
wait 2 s
expect screen Form
now backend answering
expect scene MainMenuScene
new-phone
expect screen Welcome
)");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    const json run = ReadJson(record);
    int startups = 0;
    for (const json& scene : OfKind(run, "scene")) {
        startups += scene["name"] == "StartupScene" ? 1 : 0;
    }
    // One start each for the first launch, for `restart` and for `new-phone`.
    EXPECT_EQ(startups, 3);
    const json& accounts = run["final"]["accounts"];
    ASSERT_EQ(accounts.size(), 1u) << "the backend keeps the account of the old phone";
    // The account survives on the backend, but the new phone has not signed in to it.
    EXPECT_FALSE(accounts[0]["signedIn"].get<bool>());
    EXPECT_EQ(accounts[0]["profiles"][0]["name"], "Bo");
    EXPECT_TRUE(run["final"]["connector"]["profile"].is_null());
}

// The game scene is added to the fake app's own scenes, and `play` then goes into it from the
// start scene and comes back. There is no account, so the brushing is kept on the phone under
// offlinedata.
TEST_F(AppCommandTest, AGameIsPlayedByTheScriptedChildAndTheAppGoesBackToItsScene) {
    seams.registerScenes = FakeApp::Scenes([](engine::Engine& engine) {
        engine.Scenes().Register("GameScene", [](engine::Scene& scene) {
            TovixApp::GameScene::Build(scene.GetEngine(), {"", 64, 36});
        });
    });
    fs::create_directories(data);
    // The settings file is written before the app first opens the folder; the store is a temporary
    // and is gone after this statement. The key joins the brushing-time prefix with the offline
    // profile's name and sets 20.
    engine::SqliteSettingsStore(data / "settings.db")
        .SetInt(std::string(Havlora::GameDataManager::brushingTimeKey) + "offlinedata", 20);
    const Ran ran = Script("play --skill 0.9 --seed 3\nexpect scene StartupScene\nexpect screen Welcome\n");
    ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
    EXPECT_TRUE(Contains(ran.out, "game: score ")) << ran.out;
    EXPECT_TRUE(Contains(ran.out, "1 games finished, brushing kept on the phone")) << ran.out;
    const json run = ReadJson(record);
    std::vector<std::string> scenes;
    for (const json& scene : OfKind(run, "scene")) {
        scenes.push_back(scene["name"]);
    }
    // The start scene appears twice because the app returns to it when the game is over.
    EXPECT_EQ(scenes, (std::vector<std::string>{"StartupScene", "GameScene", "StartupScene"}));
    EXPECT_TRUE(run["final"]["files"].contains("offlinedata")) << run["final"]["files"];
    // Beyond containing the offline entry, the list must contain nothing else.
    EXPECT_EQ(Keys(run["final"]["files"]), (std::set<std::string>{"offlinedata"}));
}

// Both commands run over one data folder: a child made in the app is played for by name.
TEST_F(AppCommandTest, TheChildMadeInTheAppPlaysWithThePlayCommand) {
    ASSERT_EQ(Script("expect screen Welcome\ntap getStartedButton\nnow type NameField Ann\ntap sendButton\n"
                     "expect scene MainMenuScene\n")
                  .code,
              0);
    std::ostringstream out;
    std::ostringstream err;
    // The play command gets no seams, just the folder that the app run has filled, and has to find
    // Ann in it by name.
    ASSERT_EQ(TovixCommand::Run({"play", "--data", data.string(), "--profile", "Ann", "--duration", "20",
                                 "--json", record.string()},
                                out, err, false),
              0)
        << err.str();
    EXPECT_TRUE(Contains(out.str(), "games finished by this profile: 1")) << out.str();
    // The record now comes from the play command, which wrote to the same path as the app run
    // before it.
    EXPECT_TRUE(ReadJson(record)["brushing"]["sent"].get<bool>()) << "sent for the app's child, signed in";
    // `list` changes nothing; it is run so that a fresh record shows the state the game left
    // behind.
    const Ran after = Script("list\n");
    ASSERT_EQ(after.code, 0);
    const json accounts = ReadJson(record)["final"]["accounts"];
    ASSERT_EQ(accounts.size(), 1u) << "no account of its own was made";
    EXPECT_EQ(accounts[0]["profiles"].size(), 1u);
    // The finished game is counted for the child made in the app, which shows that both commands
    // use the same stored account.
    EXPECT_EQ(accounts[0]["profiles"][0]["brushings"], 1);
}

// The app as this build wires it: from a phone that never had it to its age check, and after a
// game of `tovix play` (which signs the family in) straight to the home scene.
TEST_F(AppCommandTest, TheAppAsBuiltStartsAtItsWelcomeOrAtHomeOnceTheFamilyPlayed) {
    // Replaces the fake app with the real scenes for both runs of this test.
    seams = AppSeams::Wired();
    const Ran first = Script("expect screen Welcome\ntap getStartedButton\nexpect screen AgeCheck\n");
    EXPECT_EQ(first.code, 0) << first.out << first.err;

    std::ostringstream out;
    std::ostringstream err;
    // The play command is given no profile name here; the family it makes has a child called Sam,
    // which the app then finds signed in.
    ASSERT_EQ(TovixCommand::Run({"play", "--data", data.string(), "--duration", "20"}, out, err, false), 0)
        << err.str();
    const Ran home = Script("expect scene MainMenuScene\n");
    EXPECT_EQ(home.code, 0) << home.out << home.err;
    EXPECT_EQ(ReadJson(record)["final"]["connector"]["profile"]["name"], "Sam");
}

TEST_F(AppCommandTest, TheBuiltInScenariosRunOverTheAppAsBuilt) {
    seams = AppSeams::Wired();
    // A new family makes its account; on a second phone the parent signs in by the mailed link.
    const Ran family = App({"--scenario", "new-family", "--set", "name=Lou", "--json", record.string()});
    ASSERT_EQ(family.code, 0) << family.out << family.err;
    {
        // The block keeps this run's record to itself, because the login run below writes over the
        // same file.
        const json run = ReadJson(record);
        EXPECT_EQ(run["final"]["accounts"][0]["profiles"][0]["name"], "Lou");
        EXPECT_EQ(run["final"]["connector"]["profile"]["name"], "Lou");
        EXPECT_FALSE(run["final"]["connector"]["profile"]["local"].get<bool>());
        // The colour chosen on the way (none tapped: yellow) is kept with the new child's progress.
        EXPECT_EQ(run["final"]["appData"]["1"]["externalAppData"]["FavoriteColor"], "yellow");
        std::vector<std::string> screens;
        for (const json& event : run["timeline"]) {
            if (event["kind"] == "analytics") {
                // The whole event is searched as text, so the name would be found in any field and
                // not just in the ones known today.
                EXPECT_FALSE(Contains(event.dump(), "Lou")) << "no analytics carries a name: " << event;
                if (event["call"] == "LogScreen") {
                    screens.push_back(event["screenName"]);
                }
            }
        }
        EXPECT_EQ(screens,
                  (std::vector<std::string>{"onboarding_welcome", "onboarding_age_check",
                                            "onboarding_child_profile_creation", "onboarding_sign_up",
                                            "onboarding_brush_mounting", "Home_Profile"}));
    }
    const Ran login = App({"--scenario", "login", "--json", record.string()});
    ASSERT_EQ(login.code, 0) << login.out << login.err;
    EXPECT_EQ(ReadJson(record)["final"]["connector"]["profile"]["name"], "Lou");
    // Signing in has to find the existing account again, so the number of accounts stays at one.
    EXPECT_EQ(ReadJson(record)["final"]["accounts"].size(), 1u);

    // Offline first: the child's game goes over to the account made after it.
    data = folder.Path() / "offline";
    // The data folder was changed just above, so this scenario starts without the family made by
    // the earlier runs.
    const Ran offline = App({"--scenario", "offline-then-account", "--json", record.string()});
    ASSERT_EQ(offline.code, 0) << offline.out << offline.err;
    const json final = ReadJson(record)["final"];
    // The game was played before there was an account, so a count of one means that it was handed
    // over when the account was made.
    EXPECT_EQ(final["accounts"][0]["profiles"][0]["brushings"], 1) << "the offline brushing was sent";
    EXPECT_TRUE(final["appData"]["1"]["externalAppData"]["HasAlreadyPlayedAGame"].get<bool>())
        << final["appData"];
}

// A new user's two runs of the home scenario over one data folder: the family is made on the
// first, and both walk the home scene into a game and back.
TEST_F(AppCommandTest, TheHomeScenarioWalksTheFamilysChildThroughTheHomeScene) {
    seams = AppSeams::Wired();
    cli_test::ShortGamesFolder(data);
    // Turns panel events into short lines of panel and screen. A panel without a screen has null
    // there, which is written as "none" because converting null to a string would throw.
    const auto panels = [](const json& run) {
        std::vector<std::string> names;
        for (const json& panel : OfKind(run, "panel")) {
            names.push_back(panel["name"].get<std::string>() + " " +
                            (panel["screen"].is_null() ? "none" : panel["screen"].get<std::string>()));
        }
        return names;
    };
    // The same walk is expected from both runs. It enters the game selection three times, which
    // explains the event counts further down.
    const std::vector<std::string> walk{
        "Homepage Home_Profile", "GameSelection HomeZ_Profile", "Homepage Home_Profile",
        "AboutPanel none",       "Homepage Home_Profile",       "GameSelection HomeZ_Profile",
        "Homepage Home_Profile", "GameSelection HomeZ_Profile", "Homepage Home_Profile"};

    const Ran first = App({"--scenario", "home", "--json", record.string()});
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_TRUE(Contains(first.out, "no family account in the data folder: making one first")) << first.out;
    EXPECT_TRUE(Contains(first.out, "panel     GameSelection  screen HomeZ_Profile\n")) << first.out;
    // Picks the telling field of each event: the centred item's name for the carousel, and the
    // text for other kinds.
    const auto texts = [](const json& run, const std::string& kind) {
        std::vector<std::string> all;
        for (const json& event : OfKind(run, kind)) {
            all.push_back(kind == "carousel" ? event["centredName"].get<std::string>()
                                             : event["text"].get<std::string>());
        }
        return all;
    };
    {
        const json run = ReadJson(record);
        EXPECT_EQ(panels(run), walk);
        // Swiped left onto the add item and right back, and centred on the child at each arrival.
        const auto centred = texts(run, "carousel");
        // Stops the test if there are fewer than three entries, since begin() + 3 would then run
        // past the end.
        ASSERT_GE(centred.size(), 3u);
        EXPECT_EQ((std::vector<std::string>(centred.begin(), centred.begin() + 3)),
                  (std::vector<std::string>{"Sam", "AddProfile", "Sam"}));
        const auto events = texts(run, "event");
        const auto raised = [&events](const std::string& text) {
            return std::count(events.begin(), events.end(), text);
        };
        EXPECT_EQ(raised("Canvas/GameSelection UIFocusFirstGame.OnFirstGame"), 1) << "the first visit only";
        // Of the three visits to the game selection, the first raised OnFirstGame and the other
        // two raise this one.
        EXPECT_EQ(raised("Canvas/GameSelection UIFocusFirstGame.OnClassicGame"), 2);
        EXPECT_GE(raised("Canvas/Homepage UIDisableWithoutBackend.onBackend"), 1);
        const auto badges = OfKind(run, "badge");
        ASSERT_FALSE(badges.empty());
        EXPECT_EQ(badges[0]["name"], "Canvas/Homepage/newItemsBadge");
        EXPECT_GT(badges[0]["count"].get<int>(), 0);

        const json& final = run["final"];
        EXPECT_EQ(final["scene"], "MainMenuScene");
        EXPECT_EQ(final["panel"], (json{{"name", "Homepage"}, {"screen", "Home_Profile"}}));
        EXPECT_EQ(final["carousel"]["centredName"], "Sam");
        // The centred child is at x 0 in the larger scale, with the add item one step of 360 to
        // its right and smaller.
        EXPECT_EQ(final["carousel"]["items"], (json{{{"name", "Sam"}, {"x", 0}, {"scale", 0.85}},
                                                    {{"name", "AddProfile"}, {"x", 360}, {"scale", 0.5}}}));
        EXPECT_EQ(final["connector"]["profile"]["name"], "Sam");
        EXPECT_EQ(final["accounts"][0]["profiles"][0]["brushings"], 1);
    }

    const Ran again = App({"--scenario", "home", "--json", record.string()});
    ASSERT_EQ(again.code, 0) << again.out << again.err;
    // The family from the first run is found in the data folder, so the message about making one
    // must not appear again.
    EXPECT_FALSE(Contains(again.out, "making one first")) << again.out;
    const json run = ReadJson(record);
    EXPECT_EQ(panels(run), walk);
    const auto events = texts(run, "event");
    // The child has already played, so even the first visit of this run does not count as a first
    // game.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Canvas/GameSelection UIFocusFirstGame.OnFirstGame"),
              0);
    EXPECT_EQ(run["final"]["accounts"].size(), 1u);
    // The count goes on from the first run's one, and there is still a single account.
    EXPECT_EQ(run["final"]["accounts"][0]["profiles"][0]["brushings"], 2);
}

// Covers each built-in scenario with its default options, then one option value that is hard to
// quote. The shown text has to be a script that can be saved and run, including the header lines
// that describe the options.
TEST(AppScenariosTest, EveryScenarioReadsAndShowsAScriptThatRunsAsItStands) {
    for (const TovixCli::AppScenario& scenario : TovixCli::AppScenarios::All()) {
        EXPECT_FALSE(TovixCli::AppScript::Read(TovixCli::AppScenarios::Script(scenario, {})).empty())
            << scenario.name;
        const std::string shown = TovixCli::AppScenarios::Show(scenario, {});
        // The shown text adds comment lines, so the number of steps is compared and not the text
        // itself.
        EXPECT_EQ(TovixCli::AppScript::Read(shown).size(),
                  TovixCli::AppScript::Read(TovixCli::AppScenarios::Script(scenario, {})).size());
    }
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(TovixCommand::Run({"app", "--show-scenario", "new-family", "--set", "name=Lou \"Jr\""}, out,
                                err, false),
              0)
        << err.str();
    // In the header the value stands as it was given, without escaping, since that line is a
    // comment to the reader.
    EXPECT_TRUE(Contains(out.str(), "#   name = Lou \"Jr\"  (the child's first name; default Sam)"))
        << out.str();
    const auto steps = TovixCli::AppScript::Read(out.str());
    // Finds the step that types the child's name, which is where the quotes could be lost or split
    // the argument.
    const auto typed = std::find_if(steps.begin(), steps.end(), [](const TovixCli::AppStep& step) {
        return step.kind == TovixCli::AppStepKind::Type && step.name == "NameField";
    });
    ASSERT_NE(typed, steps.end());
    // The quotes inside the name survive being written into the script and read back from it.
    EXPECT_EQ(typed->value, "Lou \"Jr\"");
    EXPECT_EQ(TovixCommand::Run({"app", "--show-scenario", "nosuch"}, out, err, false), 2);
}

} // namespace
