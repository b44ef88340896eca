/*
 * Script text is turned into steps, and these tests pin down both what is accepted and how a bad
 * line is refused. Accepted lines are compared with expected steps through one printed form, while
 * refused ones must throw an error carrying the line number and a reason. Placeholder filling is
 * tested together with reading, since a filled script has to survive being parsed. The tests are
 * mostly tables of cases, so new syntax usually means a new row.
 */
#include "cli/AppScript.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using TovixCli::AppScript;
using TovixCli::AppScriptError;
using TovixCli::AppStep;
using K = TovixCli::AppStepKind;

// Every field a step carries, for a message that shows what was read.
std::string Fields(const AppStep& s) {
    // An optional that isn't set prints as a dash, which keeps "no seed given" apart from a seed
    // of 0.
    std::string seed = s.seed ? std::to_string(*s.seed) : "-";
    std::string skill = s.skill ? std::to_string(*s.skill) : "-";
    // Two steps count as equal when these strings match, so a field missing here goes unchecked by
    // the table below. The step's line, text and options are left out and have their own checks.
    // Numbers are compared as std::to_string prints them, to six decimals.
    return "kind " + std::to_string(static_cast<int>(s.kind)) + " now " + std::to_string(s.now) + " name [" +
           s.name + "] value [" + s.value + "] x " + std::to_string(s.x) + " y " + std::to_string(s.y) +
           " dx " + std::to_string(s.dx) + " dy " + std::to_string(s.dy) + " on " + std::to_string(s.on) +
           " option " + std::to_string(s.option) + " amount " + std::to_string(s.amount) + " frames " +
           std::to_string(s.frames) + " skill " + skill + " seed " + seed;
}

TEST(AppScriptTest, EachStepReadsIntoItsFields) {
    struct Case {
        std::string line;
        AppStep step;
    };
    // Fields a row doesn't name keep their defaults, so a row also checks that the line set
    // nothing else. Several steps share fields: on is true for "toggle on", "consent yes" and
    // "backend silent", and option is 0 for the popup's overlay. A # opens a comment after a
    // blank, but stays text inside quotes or within a word, as in a#b.
    const std::vector<Case> cases{
        {"tap getStartedButton", {.kind = K::Tap, .name = "getStartedButton"}},
        {"tap Screen/Panel/OK", {.kind = K::Tap, .name = "Screen/Panel/OK"}},
        {"tap-link loginButton", {.kind = K::TapLink, .name = "loginButton"}},
        {"tap-at 540 960.5", {.kind = K::TapAt, .x = 540, .y = 960.5f}},
        {"type NameField Sam", {.kind = K::Type, .name = "NameField", .value = "Sam"}},
        {R"(type NameField "Ann \"Jo\" \\ Lee")",
         {.kind = K::Type, .name = "NameField", .value = R"(Ann "Jo" \ Lee)"}},
        {R"(type EmailField "")", {.kind = K::Type, .name = "EmailField", .value = ""}},
        {"toggle ToggleTerm on", {.kind = K::Toggle, .name = "ToggleTerm", .on = true}},
        {"toggle TogglePolicy off", {.kind = K::Toggle, .name = "TogglePolicy", .on = false}},
        {"keys 1984", {.kind = K::Keys, .value = "1984"}},
        {"popup 1", {.kind = K::Popup, .option = 1}},
        {"popup 2", {.kind = K::Popup, .option = 2}},
        {"popup overlay", {.kind = K::Popup, .option = 0}},
        {"back", {.kind = K::Back}},
        {"swipe left", {.kind = K::Swipe, .name = "left"}},
        {"now swipe down", {.kind = K::Swipe, .now = true, .name = "down"}},
        {"drag 540 900 -300.5 0", {.kind = K::Drag, .x = 540, .y = 900, .dx = -300.5f, .dy = 0}},
        {"expect panel GameSelection", {.kind = K::ExpectPanel, .name = "GameSelection"}},
        {"open-link family@tovix.local", {.kind = K::OpenLink, .name = "family@tovix.local"}},
        {"consent family@tovix.local yes", {.kind = K::Consent, .name = "family@tovix.local", .on = true}},
        {"consent a@b.c no", {.kind = K::Consent, .name = "a@b.c", .on = false}},
        {"wait 2.5 s", {.kind = K::Wait, .amount = 2.5}},
        {"wait 3 frames", {.kind = K::Wait, .amount = 3, .frames = true}},
        {"restart", {.kind = K::Restart}},
        {"new-phone", {.kind = K::NewPhone}},
        {"backend silent", {.kind = K::Backend, .on = true}},
        {"backend answering", {.kind = K::Backend, .on = false}},
        {"play", {.kind = K::Play}},
        {"play --seed 7 --skill 0.5", {.kind = K::Play, .skill = 0.5, .seed = 7u}},
        {"play --skill 1", {.kind = K::Play, .skill = 1.0}},
        {"list", {.kind = K::List}},
        {"show secret", {.kind = K::Show, .name = "secret"}},
        {"tour islands", {.kind = K::Tour, .name = "islands"}},
        {"show shop", {.kind = K::Show, .name = "shop"}},
        {"tap-item \"shop cat\"", {.kind = K::TapItem, .name = "shop cat"}},
        {"now buy shop_cat", {.kind = K::Buy, .now = true, .name = "shop_cat"}},
        {"expect screen Welcome", {.kind = K::ExpectScreen, .name = "Welcome"}},
        {"expect scene MainMenuScene", {.kind = K::ExpectScene, .name = "MainMenuScene"}},
        {"expect popup none", {.kind = K::ExpectPopup, .name = "none"}},
        {R"(expect text Title/Text "Hello there")",
         {.kind = K::ExpectText, .name = "Title/Text", .value = "Hello there"}},
        {"now tap Button", {.kind = K::Tap, .now = true, .name = "Button"}},
        {"now backend answering", {.kind = K::Backend, .now = true}},
        {"\t tap   OK  # the first one\r", {.kind = K::Tap, .name = "OK"}},
        {R"(type Field "# not a comment")", {.kind = K::Type, .name = "Field", .value = "# not a comment"}},
        {"type Field a#b", {.kind = K::Type, .name = "Field", .value = "a#b"}},
    };
    for (const Case& c : cases) {
        // Kept in a named local because read below is a reference into it.
        const std::vector<AppStep> steps = AppScript::Read(c.line);
        // Guards the index that follows; unlike the EXPECT checks, a failure here ends the whole
        // test, not just this case.
        ASSERT_EQ(steps.size(), 1u) << c.line;
        const AppStep& read = steps[0];
        EXPECT_EQ(Fields(read), Fields(c.step)) << c.line;
        EXPECT_EQ(read.line, 1) << c.line;
    }
    // The record keeps the line as written, without the blanks around it.
    EXPECT_EQ(AppScript::Read("  tap OK # first\n")[0].text, "tap OK # first");
}

TEST(AppScriptTest, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const auto steps = AppScript::Read("# a new family\n\n   \ntap A\r\n  # later\nwait 1 s\nlist");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 4);
    EXPECT_EQ(steps[0].name, "A");
    EXPECT_EQ(steps[1].line, 6);
    EXPECT_EQ(steps[2].line, 7);
    // A script with nothing to do is valid and gives no steps rather than an error.
    EXPECT_TRUE(AppScript::Read("").empty());
    EXPECT_TRUE(AppScript::Read("\n\n# nothing\n").empty());
}

TEST(AppScriptTest, AnUnreadableLineIsRefusedWithItsNumberAndWhy) {
    // The reason is matched as a part of the message, so a row can quote just the words that
    // matter.
    struct Case {
        std::string script;
        int line;
        std::string reason;
    };
    // Rows cover missing, extra, empty and out-of-range words. Numbers that parse but can't be
    // used are refused too: inf, nan and 1e50 as well as negative positions, though a drag's
    // distance may be negative. Step names and fixed choices must be bare words, so "left" in
    // quotes is no direction and "tap" in quotes no step. After now, the next word is looked up as
    // a step, which makes a second now an unknown one.
    const std::vector<Case> cases{
        {"tap A\nclick B", 2, "unknown step \"click\" (the steps: tap, tap-link, tap-at,"},
        {"tap", 1, "tap NAME: NAME is missing"},
        {"tap A B", 1, "tap NAME: extra word \"B\""},
        {"tap \"\"", 1, "tap NAME: NAME is empty"},
        {"\n\ntype Field", 3, "type NAME TEXT: TEXT is missing"},
        {"tap-at 10", 1, "tap-at X Y: Y is missing"},
        {"tap-at ten 10", 1, "tap-at X Y: X must be a number of pixels from 0, not \"ten\""},
        {"tap-at 10 -1", 1, "tap-at X Y: Y must be a number of pixels from 0"},
        {"tap-at 10 inf", 1, "Y must be a number of pixels from 0, not \"inf\""},
        {"tap-at 1e50 1", 1, "X must be a number of pixels from 0"},
        {"toggle T maybe", 1, "toggle NAME on|off: the state is on or off, not \"maybe\""},
        {"keys 19a4", 1, "keys DIGITS: only the digits 0 to 9, not \"19a4\""},
        {"keys", 1, "keys DIGITS: DIGITS is missing"},
        {"popup 3", 1, "popup 1|2|overlay: the popup's option 1 or 2, or its overlay, not \"3\""},
        {"back now", 1, "back: extra word \"now\""},
        {"swipe", 1, "swipe left|right|up|down: left|right|up|down is missing"},
        {"swipe sideways", 1, "the direction is left, right, up or down, not \"sideways\""},
        {"swipe \"left\"", 1, "the direction is left, right, up or down"},
        {"drag 10 10 5", 1, "drag X Y DX DY: DY is missing"},
        {"drag -1 10 5 5", 1, "X must be a number of pixels from 0"},
        {"drag 10 10 nan 5", 1, "DX must be a number of pixels from -100000 to 100000, not \"nan\""},
        {"drag 10 10 5 1e9", 1, "DY must be a number of pixels from -100000 to 100000"},
        {"expect panel", 1, "expect panel NAME: NAME is missing"},
        {"consent a@b.c maybe", 1, "consent EMAIL yes|no: the answer is yes or no, not \"maybe\""},
        {"wait 2", 1, "wait N s|frames: s|frames is missing"},
        {"wait 2 minutes", 1, "wait N s|frames: the unit is s or frames, not \"minutes\""},
        {"wait 0 s", 1, "N must be a number of seconds above 0 and at most 3600, not \"0\""},
        {"wait nan s", 1, "N must be a number of seconds above 0"},
        {"wait 4000 s", 1, "at most 3600"},
        {"wait 1.5 frames", 1, "N must be a whole number of frames from 1 to 1000000, not \"1.5\""},
        {"backend down", 1, "backend silent|answering: the backend is silent or answering, not \"down\""},
        {"play --skill 1.5", 1, "--skill wants a number from 0 to 1, not \"1.5\""},
        {"play --skill abc", 1, "--skill wants a number from 0 to 1, not \"abc\""},
        {"play --seed -1", 1, "--seed wants a whole number from 0 to 4294967295, not \"-1\""},
        {"play --seed", 1, "--seed needs its value"},
        {"play --fast", 1, "unknown option \"--fast\""},
        {"play --seed 1 --seed 2", 1, "--seed is given twice"},
        {"show", 1, "show NAME: NAME is missing"},
        {"buy a b", 1, "buy ID: extra word \"b\""},
        {"tap-item", 1, "tap-item ID: ID is missing"},
        {"expect", 1, "what to expect is missing"},
        {"expect colour red", 1, "nothing to expect named \"colour\""},
        {"expect screen", 1, "expect screen NAME: NAME is missing"},
        {"expect text Title", 1, "expect text CONTROL TEXT: TEXT is missing"},
        {"now", 1, "now: the action to do now is missing"},
        {"now wait 1 s", 1, "now goes before an action, not before \"wait\""},
        {"now expect screen A", 1, "now goes before an action, not before \"expect\""},
        {"now now tap A", 1, "unknown step \"now\""},
        {"type F \"open", 1, "a quoted text has no closing quote"},
        {"type F \"ends with \\", 1, "a quoted text has no closing quote"},
        {"type F \"a\\nb\"", 1, "unknown escape \\n in a quoted text"},
        {"type F \"a\"b", 1, "a closing quote must end its word"},
        {"type F a\"b\"", 1, "a quote inside a word: quote the whole word"},
        {"\"tap\" A", 1, "unknown step \"tap\""},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped because the throw is what's tested; the next line is reached
            // only when the script was wrongly accepted.
            AppScript::Read(c.script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const AppScriptError& refused) {
            // EXPECT rather than ASSERT, so one run reports the mismatches of all rows.
            EXPECT_EQ(refused.Line(), c.line) << c.script;
            EXPECT_NE(refused.Reason().find(c.reason), std::string::npos)
                << c.script << "\n  said: " << refused.Reason();
            EXPECT_EQ(std::string(refused.what()),
                      "line " + std::to_string(c.line) + ": " + refused.Reason());
        }
    }
}

TEST(AppScriptTest, PlaceholdersAreFilledQuotedAndRefusedWhenUnknown) {
    // The odd value holds the two characters that mean something inside a quoted text, the quote
    // and the backslash.
    const std::map<std::string, std::string> values{
        {"name", "Sam"}, {"email", "family@tovix.local"}, {"odd", "say \"hi\" \\o/"}, {"empty", ""}};
    // Values go into the text before it is parsed, so they have to be escaped on the way in: say
    // "hi" \o/ must stand in the script as say \"hi\" \\o/. Unescaped, its first quote would close
    // the word early and the line would be refused.
    const std::string filled = AppScript::Fill(
        "tap A\ntype NameField \"{name}\"\ntype X \"{odd}\"\nopen-link \"{email}\"\ntype Y \"{empty}\"",
        values);
    const auto steps = AppScript::Read(filled);
    // Five lines in, five steps out: no value has split a line or swallowed one.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[1].value, "Sam");
    EXPECT_EQ(steps[2].value, "say \"hi\" \\o/") << "quotes and backslashes in a value stay in its word";
    EXPECT_EQ(steps[3].name, "family@tovix.local");
    // An empty value leaves a pair of quotes with nothing between them, which still counts as the
    // TEXT word and isn't reported as missing.
    EXPECT_EQ(steps[4].value, "");

    struct Case {
        std::string script;
        int line;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"tap A\ntype F \"{age}\"", 2, "no value for {age}"},
        {"tap {", 1, "a '{' opens no placeholder {name}"},
        {"tap {}", 1, "a '{' opens no placeholder"},
        {"\n\ntap {na me}", 3, "a '{' opens no placeholder"},
    };
    for (const Case& c : cases) {
        try {
            // The same values are used as above, so {age} fails because it isn't among them, not
            // because the map is empty.
            AppScript::Fill(c.script, values);
            ADD_FAILURE() << "filled: " << c.script;
        } catch (const AppScriptError& refused) {
            EXPECT_EQ(refused.Line(), c.line) << c.script;
            EXPECT_NE(refused.Reason().find(c.reason), std::string::npos) << refused.Reason();
        }
    }
    // A step is a single line, so a value with a line break can't be carried in one, even inside
    // quotes.
    EXPECT_THROW(AppScript::Fill("type F \"{name}\"", {{"name", "two\nlines"}}), AppScriptError);
}

} // namespace

namespace {

// The parental zone's step: options with values are kept by name, empty ones fall away, and a
// value the zone's controls cannot reach is refused before anything runs.
TEST(AppScriptTest, TheParentsStepKeepsItsGivenOptionsAndRefusesUnreachableValues) {
    // The two literals join into two script lines: the first gives all eight options, the second
    // gives just empty values.
    const auto steps = AppScript::Read(
        "parents --birth 31/4/1990 --child \"Lou Lee\" --duration 60 --language CHI --spit off --sound on "
        "--rename Sam=Max --delete Bo\nparents --child \"\" --delete \"\"\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, K::Parents);
    // Values are kept as the text that was written, with no conversion: the duration stays "60"
    // and the rename stays one "Sam=Max". The date is held to its shape, not to the calendar,
    // since 31/4/1990 is accepted although April has 30 days.
    EXPECT_EQ(steps[0].options, (std::map<std::string, std::string>{{"birth", "31/4/1990"},
                                                                    {"child", "Lou Lee"},
                                                                    {"duration", "60"},
                                                                    {"language", "CHI"},
                                                                    {"spit", "off"},
                                                                    {"sound", "on"},
                                                                    {"rename", "Sam=Max"},
                                                                    {"delete", "Bo"}}));
    // An option given as "" is dropped from the map, so it reads the same as one that was left
    // out.
    EXPECT_TRUE(steps[1].options.empty());

    // Empty parts count as wrong form: 1//1990 has no month and =Max no old name. A minus sign or
    // a unit makes a duration something other than whole seconds. Giving an option twice is an
    // error instead of letting the later value win.
    const std::pair<const char*, const char*> refused[] = {
        {"parents --birth 1990-04-31", "--birth wants a date DD/MM/YYYY"},
        {"parents --birth 1//1990", "--birth wants a date DD/MM/YYYY"},
        {"parents --duration 1m", "--duration wants whole seconds"},
        {"parents --duration -15", "--duration wants whole seconds"},
        {"parents --language DEU", "--language wants ENG, FRA or CHI"},
        {"parents --sound yes", "--sound wants on or off"},
        {"parents --rename Sam", "--rename wants OLD=NEW"},
        {"parents --rename =Max", "--rename wants OLD=NEW"},
        {"parents --child Lou --child Bo", "--child is given twice"},
        {"parents --colour red", "unknown option \"--colour\""},
        {"parents --child", "--child needs its value"},
    };
    for (const auto& [line, reason] : refused) {
        try {
            // Reading alone must throw, so no runner or session is needed to find these mistakes.
            AppScript::Read(line);
            ADD_FAILURE() << line << " was read";
        } catch (const AppScriptError& error) {
            // The line number isn't checked here, as these scripts are one line long and the
            // earlier table covers numbering.
            EXPECT_NE(error.Reason().find(reason), std::string::npos) << line << ": " << error.Reason();
        }
    }
}

} // namespace
