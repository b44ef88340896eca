/*
 * Drives the parental zone through the command line and checks both what it prints and the
 * timeline it records. Games are first played with `tovix play` at fixed times into a temporary
 * data folder, then `tovix app --scenario parents` opens the zone at a chosen time over that same
 * folder. The reading helpers parse the record file afresh at each call, so they speak of the
 * latest run that wrote it, and a test must read what it needs before starting the next. The last
 * test needs no saved data, as it checks flags that are refused.
 */
#include "cli/ParentsWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/AppCommand.h"
#include "cli/AppSeams.h"
#include "cli/TovixCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::AppSeams;
using TovixCli::TovixCommand;

// Here `out` holds standard output followed by the error text, so a message is found whichever
// stream it was written to.
struct Ran {
    int code = 0;
    std::string out;
};

// The parental zone of the app as built, over one data folder that `tovix play` fills with games
// played at set times: Sam's first child and Lou's second.
struct ParentsWalkTest : testing::Test {
    test_support::TempFolder folder;
    fs::path data = folder.Path() / "data";
    fs::path record = folder.Path() / "run.json";

    // ASSERT in a void helper leaves only the helper: the calling test is marked failed but goes
    // on.
    void Play(const std::string& profile, const std::string& at, const std::string& duration) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(TovixCommand::Run({"play", "--data", data.string(), "--profile", profile, "--duration",
                                     duration, "--at", at},
                                    out, err, false),
                  0)
            << err.str();
    }

    // `tovix app --scenario parents` at that time, with the scenario's flags: "child=Sam" is
    // `--child Sam`.
    Ran Parents(const std::string& at, std::vector<std::string> flags = {}) {
        // The record path is the same for each run, so a new run replaces what Run, Zone and
        // BackendCalls read.
        std::vector<std::string> arguments{"app",  "--data", data.string(), "--scenario",   "parents",
                                           "--at", at,       "--json",      record.string()};
        for (const std::string& flag : flags) {
            // Only the first equals sign splits the flag, so "rename=Sam=Max" becomes `--rename`
            // with the value "Sam=Max". A flag must contain one: without it, `equals + 1` wraps
            // round to 0 and the whole text would be passed again as the value.
            const std::size_t equals = flag.find('=');
            arguments.push_back("--" + flag.substr(0, equals));
            arguments.push_back(flag.substr(equals + 1));
        }
        std::ostringstream out;
        std::ostringstream err;
        const int code = TovixCommand::Run(arguments, out, err, false, AppSeams::Wired());
        return {code, out.str() + err.str()};
    }

    // Parses the file on each call and returns a new value; keep it in a variable before holding
    // references into it.
    json Run() const {
        std::ifstream in(record);
        return json::parse(in);
    }

    // The zone's events of one kind ("gate", "dashboard", "parameters", "profiles"...).
    std::vector<json> Zone(const std::string& what) const {
        std::vector<json> events;
        // Named so that it outlives the loop. Looping straight over Run()["timeline"] would walk a
        // temporary already destroyed.
        const json run = Run();
        for (const json& event : run["timeline"]) {
            if (event["kind"] == "parents" && event["what"] == what) {
                events.push_back(event);
            }
        }
        return events;
    }

    int BackendCalls(const std::string& method) const {
        // Copied out of the temporary that Run returns, which also makes begin() and end() belong
        // to the same array.
        const json timeline = Run()["timeline"];
        return static_cast<int>(std::count_if(timeline.begin(), timeline.end(), [&method](const json& event) {
            return event["kind"] == "backend" && event["method"] == method;
        }));
    }

    // Four games: three of Sam's, two of them inside the week that ends on 11 June, and one of
    // Lou's. Lou must stay the last to play, since the tests expect the current child's dashboard
    // first.
    void TwoChildren() {
        Play("Sam", "2024-06-10T07:30", "20");
        Play("Sam", "2024-06-10T19:00", "20");
        // Eight days before the zone opens: out of its week.
        Play("Sam", "2024-06-03T07:00", "20");
        Play("Lou", "2024-06-11T17:00", "30");
    }
};

// Writes a day as its letter, then "m" for a morning game and "e" for an evening one. "Mme" is a
// Monday with both, and a bare "M" a Monday without a game.
std::vector<std::string> Marks(const json& dashboard) {
    std::vector<std::string> marks;
    for (const json& day : dashboard["days"]) {
        marks.push_back(day["letter"].get<std::string>() + (day["morning"].get<bool>() ? "m" : "") +
                        (day["evening"].get<bool>() ? "e" : ""));
    }
    return marks;
}

TEST_F(ParentsWalkTest, TheGatesAnswerAndEveryChildsDashboardShowsTheGamesPlayedAtTheirTimes) {
    TwoChildren();
    const Ran ran = Parents("2024-06-11T20:00");
    ASSERT_EQ(ran.code, 0) << ran.out;

    const auto gate = Zone("gate");
    ASSERT_EQ(gate.size(), 1u) << ran.out;
    // The question differs from run to run as far as the test knows, so the product is worked out
    // from its text: "7x8" splits at the x into 7 and 8, giving 56. That must be the answer the
    // run recorded.
    const std::string question = gate[0]["question"];
    const auto times = question.find('x');
    ASSERT_NE(times, std::string::npos) << question;
    const int right = std::stoi(question.substr(0, times)) * std::stoi(question.substr(times + 1));
    EXPECT_EQ(Zone("answer")[0]["answer"], right);
    EXPECT_EQ(gate[0]["answers"].size(), 4u);
    EXPECT_NE(ran.out.find("parents   gate " + question + "  answers "), std::string::npos) << ran.out;

    // The current child first (the last to play), then the other one slide after slide.
    const auto dashboards = Zone("dashboard");
    // Fatal, because the two references below point into this vector. They stay valid after later
    // runs, since the events were copied out of the record.
    ASSERT_EQ(dashboards.size(), 2u) << ran.out;
    const json& lou = dashboards[0];
    const json& sam = dashboards[1];
    EXPECT_EQ(lou["child"], "Lou");
    EXPECT_EQ(sam["child"], "Sam");
    for (const json* shown : {&lou, &sam}) {
        // Seven days counting both ends: the zone opens on Tuesday 11 June, so the week starts on
        // Wednesday 5 June.
        EXPECT_EQ((*shown)["title"], "Wednesday 05 Jun - Tuesday 11 Jun");
    }
    // Today first; a game ending at 17:00 or later is the evening's, the one eight days before is out.
    EXPECT_EQ(Marks(lou), (std::vector<std::string>{"Te", "M", "S", "S", "F", "T", "W"}));
    // Both of Sam's games of 10 June fall on one Monday, at 07:30 and 19:00, hence "Mme". The game
    // of 3 June would belong to a Monday before this week and leaves no mark of its own.
    EXPECT_EQ(Marks(sam), (std::vector<std::string>{"T", "Mme", "S", "S", "F", "T", "W"}));
    EXPECT_EQ(lou["average"], "00:30 min");
    // The average is taken over games, not over days: (20 + 20) / 2 = 20, whereas Sam's total for
    // that Monday would be 40.
    EXPECT_EQ(sam["average"], "00:20 min");
    // The check-up's rows, latest first, each with the five zones and the second incisor view.
    ASSERT_EQ(sam["rows"].size(), 2u);
    EXPECT_EQ(sam["rows"][0]["day"], "Monday 10 Jun 19:00");
    EXPECT_EQ(sam["rows"][1]["day"], "Monday 10 Jun 07:30");
    ASSERT_EQ(lou["rows"].size(), 1u);
    const json& row = lou["rows"][0];
    EXPECT_EQ(row["hour"], "17:00");
    EXPECT_EQ(row["duration"], "00:30 min");
    ASSERT_EQ(row["zones"].size(), 6u);
    for (const json& step : row["zones"]) {
        EXPECT_TRUE(step >= 0 && step <= 2) << row << ": every zone takes a colour step";
    }
    // stoi reads the leading digits and ignores what follows them, so a percent sign after the
    // number does no harm.
    const int quality = std::stoi(row["quality"].get<std::string>());
    // The bounds belong to the lower band: 40 is still poor, 41 to 74 is middling and 75 is the
    // first good value.
    EXPECT_EQ(row["icon"], quality <= 40   ? "quality_poor"
                           : quality <= 74 ? "quality_middling"
                                           : "quality_good");
    // The message is for a week without brushing, so a child who has played carries none.
    EXPECT_TRUE(lou["message"].is_null());

    // A week later nothing is left in the week: no mark, no division by zero, the no-brushing text.
    ASSERT_EQ(Parents("2024-06-19T09:00").code, 0);
    // Zone now reads the run of 19 June. Its week goes back to Thursday 13 June, and the last game
    // was on the 11th, so both children are empty. The letters run backwards from Wednesday.
    for (const json& empty : Zone("dashboard")) {
        EXPECT_EQ(empty["average"], "00:00 min");
        EXPECT_EQ(empty["coverage"], "0%");
        EXPECT_TRUE(empty["rows"].empty());
        EXPECT_FALSE(empty["message"].is_null());
        EXPECT_EQ(Marks(empty), (std::vector<std::string>{"W", "T", "M", "S", "S", "F", "T"}));
    }
}

// The two runs are one minute apart, on either side of the limit, with the same birth date. That
// date is read day first: 11/06/2006 makes Sam's parent eighteen on 11 June 2024, whereas month
// first would mean November.
TEST_F(ParentsWalkTest, TheBirthDateOpensTheZoneFromNoonOfTheEighteenthBirthday) {
    Play("Sam", "2024-06-10T07:30", "20");
    const Ran early = Parents("2024-06-11T11:59", {"birth=11/06/2006"});
    EXPECT_EQ(early.code, 1) << early.out;
    EXPECT_NE(early.out.find("the birth date 11/06/2006 did not open the dashboard"), std::string::npos)
        << early.out;
    // A refused date ends the run with code 1, yet the record is still written, so the refusal can
    // be read from it.
    EXPECT_FALSE(Zone("birth")[0]["accepted"].get<bool>());

    const Ran noon = Parents("2024-06-11T12:00", {"birth=11/06/2006"});
    ASSERT_EQ(noon.code, 0) << noon.out;
    EXPECT_TRUE(Zone("birth")[0]["accepted"].get<bool>());
    EXPECT_TRUE(Zone("gate").empty()) << "the multiplication is not asked";
    EXPECT_EQ(Zone("dashboard").size(), 1u);
}

// One run changes everything the zone offers, then the effect is followed from the screen to the
// backend calls and to the final state saved. The later runs build on what this one stored.
TEST_F(ParentsWalkTest, ParametersStepPerChildAndProfilesAreRenamedAndDeletedThroughTheBackend) {
    TwoChildren();
    const Ran ran = Parents("2024-06-11T20:00", {"child=Sam", "duration=65", "language=CHI", "spit=off",
                                                 "sound=off", "rename=Sam=Max", "delete=Lou"});
    ASSERT_EQ(ran.code, 0) << ran.out;
    const auto parameters = Zone("parameters");
    ASSERT_EQ(parameters.size(), 2u);
    // The first event is the page as opened, before a press. Its 20 comes from the `--duration` of
    // Sam's games.
    EXPECT_EQ(parameters[0]["duration"], "20 sec") << "Sam's own duration";
    // The whole event is compared, so an extra or missing field fails too. Frame and time cannot
    // be known beforehand and are taken from the event itself, which leaves them unchecked.
    EXPECT_EQ(parameters[1], (json{{"frame", parameters[1]["frame"]},
                                   {"time", parameters[1]["time"]},
                                   {"kind", "parents"},
                                   {"what", "parameters"},
                                   {"duration", "65 sec"},
                                   {"language", "CHI"},
                                   {"spit", "OFF"},
                                   {"sound", "OFF"}}));
    // Three lists are expected: as the page opens, after the rename, and after the deletion. Max
    // keeps Sam's place, so the rename edits the profile rather than adding one.
    std::vector<std::vector<std::string>> lists;
    for (const json& list : Zone("profiles")) {
        lists.push_back(list["profiles"]);
    }
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"Sam", "Lou"}, {"Max", "Lou"}, {"Max"}}));
    EXPECT_EQ(BackendCalls("EditProfileName"), 1);
    EXPECT_EQ(BackendCalls("DeleteProfile"), 1) << "one request per deletion";

    // A copy, because Run returns a temporary; `settings` below is a reference into this copy.
    const json final = Run()["final"];
    ASSERT_EQ(final["accounts"][0]["profiles"].size(), 1u);
    EXPECT_EQ(final["accounts"][0]["profiles"][0]["name"], "Max");
    const json& settings = final["settings"];
    EXPECT_EQ(settings["brushingTime1"], 65) << "the child's own duration";
    // The digit at the end of the key tells the children apart. Lou's 30 remains in the settings
    // although the profile has been deleted.
    EXPECT_EQ(settings["brushingTime2"], 30) << "the other child's stays";
    EXPECT_EQ(settings["languageSaved1"], "CHI");
    EXPECT_EQ(settings["disableSpit"], 1);

    // Past the longest duration a press changes nothing, and a value between two steps is passed
    // once: stepping stops there and says so. The switches stored off show OFF.
    const struct {
        const char* duration;
        const char* shown;
        const char* note;
    } steps[] = {{"duration=300", "200 sec", "TimerPlus changes nothing: it stays at 200 sec, not 300 sec"},
                 {"duration=100", "95 sec", "100 sec lies between two steps: it stays at 95 sec"}};
    // The order of the cases matters, as they share the saved settings. The first leaves the
    // duration at 200 sec, so 100 is then approached from above and passed, which is why the
    // result, 95, lies below it.
    for (const auto& step : steps) {
        const Ran stepped = Parents("2024-06-11T20:00", {step.duration});
        ASSERT_EQ(stepped.code, 0) << stepped.out;
        EXPECT_NE(stepped.out.find(step.note), std::string::npos) << stepped.out;
        // The last event is the page once the stepping has stopped. Neither run passes spit or
        // sound, so OFF can only come from what was stored.
        const json last = Zone("parameters").back();
        EXPECT_EQ(last["duration"], step.shown);
        EXPECT_EQ(last["spit"], "OFF");
        EXPECT_EQ(last["sound"], "OFF");
    }
}

// An unknown name must end the run with code 1 and list the names that do exist, so that whoever
// typed it can correct it.
TEST_F(ParentsWalkTest, AChildOrProfileTheZoneDoesNotShowFailsTheRunNamingThoseItShows) {
    Play("Sam", "2024-06-10T07:30", "20");
    const Ran child = Parents("2024-06-11T20:00", {"child=Zed"});
    EXPECT_EQ(child.code, 1);
    EXPECT_NE(child.out.find("no child named Zed on the dashboard; the children are: Sam"), std::string::npos)
        << child.out;
    const Ran profile = Parents("2024-06-11T20:00", {"delete=Zed"});
    EXPECT_EQ(profile.code, 1);
    EXPECT_NE(profile.out.find("no profile named Zed on the profile page; the profiles are: Sam"),
              std::string::npos)
        << profile.out;
    // The name is looked up on the page before a request is made, so a wrong one never reaches the
    // backend.
    EXPECT_EQ(BackendCalls("DeleteProfile"), 0);

    // On the home page, before the zone is opened, the step has nothing to press.
    const fs::path script = folder.Path() / "home.script";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the command reads it.
    std::ofstream(script) << "expect panel Homepage\nparents\n";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(TovixCommand::Run({"app", "--data", data.string(), "--script", script.string()}, out, err,
                                false, AppSeams::Wired()),
              1);
    EXPECT_NE(out.str().find("the parental zone (ParentalDashboard) is not showing"), std::string::npos)
        << out.str();
}

} // namespace

namespace {

// Wrong flags are told apart from failed steps: they end with kScriptError and are reported on the
// error stream, whereas the failed step on the home page was reported on standard output. The
// cases cover a flag given to a scenario that does not take it, and one given twice.
TEST(ParentsFlagsTest, AreTheParentsScenariosOnlyAndDeleteOneProfile) {
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::vector<Case> cases = {
        {{"app", "--scenario", "home", "--child", "Sam"}, "the scenario home takes no --child"},
        {{"app", "--scenario", "parents", "--delete", "Sam", "--delete", "Lou"},
         "the scenario parents takes --delete once"},
        {{"app", "--scenario", "gallery", "--spit", "off"}, "the scenario gallery takes no --spit"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(TovixCli::TovixCommand::Run(c.arguments, out, err, false, TovixCli::AppSeams::Wired()),
                  TovixCli::AppCommand::kScriptError)
            << c.said;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
    }
}

} // namespace
