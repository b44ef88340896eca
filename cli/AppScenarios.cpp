/*
 * Keeps the built-in scenarios as script text and turns a chosen one into the finished steps. A
 * script has two kinds of gaps: placeholders such as {name}, filled from the scenario's options,
 * and lines such as @try, replaced by the steps of the actions given. Find picks a scenario from
 * the list that All builds once; Filled then works out the option values, and Script,
 * ScriptWithoutFamily and Show build their text from them. Actions come in as an ordered list of
 * presses, and that order is kept in the script. Wrong names, flags or counts are reported by
 * throwing std::invalid_argument with a message meant for the person at the command line.
 */
#include "cli/AppScenarios.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "cli/AppScript.h"
#include "cli/SecretScenario.h"
#include "core/utils/TextParse.h"

namespace TovixCli {

namespace {

// A parent makes the family's account from the welcome screen; the child's profile comes first.
constexpr const char* kNewFamilySteps = R"(expect screen Welcome
tap getStartedButton
expect screen AgeCheck
# The parent's year of birth, on the screen's keypad.
now keys 1984
tap ValidateAndGoToNextScreen
expect screen ProfileCreation
now type NameField "{name}"
now type AgeField "{age}"
tap Button
expect screen AccountCreation
now type EmailField "{email}"
now toggle ToggleTerm on
now toggle TogglePolicy on
tap AccountCreationButton
expect screen BrushMountingAnimation
tap NextButton
expect scene MainMenuScene
)";

// The family's child at home: the carousel, a swipe each way, the child tapped into game
// selection, the about popup, back moves by button and by the back key, and a game from game
// selection back to the home page.
constexpr const char* kHomeSteps = R"(expect scene MainMenuScene
expect panel Homepage
# Time for the badges to count what is new.
wait 1.5 s
swipe left
swipe right
# The centred child of the carousel.
tap-at 540 1000
expect panel GameSelection
wait 1.5 s
back
expect panel Homepage
tap aboutButton
expect panel AboutPanel
back
expect panel Homepage
tap-at 540 1000
expect panel GameSelection
tap backButton
expect panel Homepage
tap-at 540 1000
expect panel GameSelection
tap playButton
expect scene GameScene
play --skill "{skill}" --seed "{seed}"
expect scene MainMenuScene
expect panel Homepage
)";

// From the home page, once the badges have counted, to the centred child's game selection.
constexpr const char* kToGameSelection = R"(expect scene MainMenuScene
expect panel Homepage
wait 1.5 s
# The centred child of the carousel.
tap-at 540 1000
expect panel GameSelection
)";

// The child's world map with every island, then each open island zoomed into and out of with the
// map's own controls.
constexpr const char* kMapSteps = R"(tap mapButton
expect panel MapMondePanel
show map
tour islands
show map
)";

// Into the shop from game selection: the diamonds, each tab's grid without and with each
// filter, and the badges; then the items tried and bought; leaving shows the badges again.
constexpr const char* kShopSteps = R"(tap shopButton
expect panel Shop_new
show shop
# The masks tab is selected: a tap on it opens the window.
tap Tab0_on
show shop
tap Filter0_off
show shop
tap Filter1_off
show shop
tap Filter2_off
show shop
tap Filter2_on
show shop
tap Tab1_off
show shop
tap Filter0_off
show shop
tap Filter1_off
show shop
tap Filter2_off
show shop
tap Filter2_on
show shop
tap Tab2_off
show shop
tap Filter0_off
show shop
tap Filter0_on
show badges
@try
@buy
tap Close
expect panel GameSelection
show badges
)";

// Through the shop, where a mask may be tried on, into the photo booth for the pictures, then into
// the gallery: its thumbnails, and the pictures made the avatar or deleted.
constexpr const char* kGallerySteps = R"(tap shopButton
expect panel Shop_new
@try
tap photoBoothButton
expect panel PicturePanel
@photo
tap backButton
expect panel GameSelection
tap galleryButton
expect panel GalleryPanel
wait 1 s
show gallery
@avatar
@delete
)";

// A game from game selection, back to the home page: the diamonds the shop asks for.
constexpr const char* kFirstGameSteps = R"(tap playButton
expect scene GameScene
play --skill "{skill}" --seed "{seed}"
expect scene MainMenuScene
)";

// The parent opens the parental zone from the home page; the `parents` step answers its gate and
// walks its screens.
constexpr const char* kParentsSteps = R"(expect scene MainMenuScene
expect panel Homepage
tap settingsButton
expect panel ParentalDashboard
parents --birth "{birth}" --child "{child}" --duration "{duration}" --language "{language}" --spit "{spit}" --sound "{sound}" --rename "{rename}" --delete "{delete}"
)";

// Shared by the scenarios that list them, so a changed default or help text here shows in each of
// those. Values are kept as text, numbers too, since they only ever replace placeholders in a
// script.
const AppScenarioOption kName{"name", "Sam", "the child's first name"};
const AppScenarioOption kAge{"age", "7", "the child's age"};
const AppScenarioOption kEmail{"email", "family@tovix.local", "the parent's e-mail address"};
const AppScenarioOption kSkill{"skill", "0.8", "the child's skill, 0 to 1"};
// Has the same name as kSkill, so it fills the same {skill}, with a help text for scenarios that
// play only in their steps without a family. A scenario lists one of the two: Values keys by name,
// so a second one would overwrite the first.
const AppScenarioOption kFirstGameSkill{"skill", "0.8", "the child's skill in the first game, 0 to 1"};
const AppScenarioOption kSeed{"seed", "1", "the child's dice"};

// The limit itself is accepted: 100 pictures pass, 101 are refused.
constexpr int kMostPhotos = 100;

// N pictures, each with its flash waited out before it is saved.
std::string PhotoSteps(const std::string& value, const std::vector<AppScenarioPress>&) {
    // The result is empty when the text is not a whole number, so it has to be tested before it is
    // read.
    const auto count = TovixCore::ParseInteger<int>(value);
    if (!count || *count < 0 || *count > kMostPhotos) {
        // Script catches this and puts the flag and the value in front, so the text need not name
        // them: "--photo 200: a number of pictures from 0 to 100 is wanted".
        throw std::invalid_argument(fmt::format("a number of pictures from 0 to {} is wanted", kMostPhotos));
    }
    // Zero stays an empty text. Script still files it under the action's place, so the @photo line
    // then vanishes instead of becoming a "none given" note.
    std::string steps;
    for (int i = 0; i < *count; ++i) {
        // One picture is three steps and a comment; a count of 2 gives this block twice. The wait
        // is longer than the one-second flash, because the save has to come after it.
        steps += "# A picture: the flash lasts a second, then the picture can be saved.\ntap TakePicture\n"
                 "wait 1.2 s\ntap SavePicture\n";
    }
    return steps;
}

// Builds the whole list. A scenario's options have to cover the placeholders of its script and of
// its steps without a family, as both are filled from the same values: home's own script never
// uses {name}, but the new-family steps before it do. Each action with a place needs a line @place
// in the script, as --try has @try; without that line its steps would be left out silently.
std::vector<AppScenario> MakeScenarios() {
    // Entries are filled by position: name, summary, options, script, steps for a folder without
    // an account, actions. Those that stop after the script, such as new-family and login, leave
    // the rest at their defaults.
    return {
        {"new-family",
         "A new family: the parent makes the account and the child's profile",
         {kName, kAge, kEmail},
         std::string("# From the start-up to the home scene, on a phone that never had the app.\n") +
             kNewFamilySteps},
        {"login",
         "A parent signs in with a link mailed to an account that exists",
         {kEmail},
         R"(# From the start-up to the home scene, signing in by the link mailed to the address, on a
# second phone: the account exists already (new-family makes one), this phone never had the app.
new-phone
expect screen Welcome
tap-link loginButton
expect screen Login
now type EmailField "{email}"
tap loginButton
expect screen CheckInbox
open-link "{email}"
expect scene MainMenuScene
)"},
        {"offline-then-account",
         "An offline child plays a game first, then the parent makes the account",
         {kName, kAge, kEmail, kSkill, kSeed},
         std::string(R"(# No network at the start: past the start-up's time limit the app goes on offline.
now backend silent
wait 25 s
expect scene OnboardingScene
play --skill "{skill}" --seed "{seed}"
now backend answering
)") + kNewFamilySteps},
        {"home",
         "The family's child moves through the home scene and plays a game from it",
         {kName, kAge, kEmail, kSkill, kSeed},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "make it\n# first when the folder has no account), then through the home's panels.\n") +
             kHomeSteps,
         kNewFamilySteps},
        {"map",
         "The family's child opens the world map: each island, and each open island zoomed into",
         {kName, kAge, kEmail},
         std::string(
             "# From the home scene of the data folder's family (new-family's steps make it first when the\n"
             "# folder has no account) to the world map of the child's profile page.\n") +
             kToGameSelection + kMapSteps,
         kNewFamilySteps},
        SecretScenario::Make(kNewFamilySteps, {kName, kAge, kEmail}),
        {"shop",
         "The family's child in the shop: the grids by tab and filter, the badges, items tried and bought",
         {kName, kAge, kEmail, kFirstGameSkill, kSeed},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "and a game\n# make it first when the folder has no account), then into the shop, "
                     "which opens once the\n# child has diamonds for a purchase or a mask.\n") +
             kToGameSelection + kShopSteps,
         std::string(kNewFamilySteps) + kToGameSelection + kFirstGameSteps,
         {AppScenarioAction::Repeated("--try", "ID", "try this item on from its cell (again for each)", "try",
                                      "tap-item \"{value}\"\nshow buy\n"),
          AppScenarioAction::Repeated("--buy", "ID",
                                      "buy this item with its cell and the buy button (again for each, after "
                                      "the tries)",
                                      "buy", "buy \"{value}\"\nshow buy\n")}},
        {"gallery",
         "The family's child takes pictures in the photo booth, then makes one its avatar or deletes one",
         {kName, kAge, kEmail, kFirstGameSkill, kSeed},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "and a game\n# make it first when the folder has no account), then through the shop "
                     "into the photo\n# booth and the gallery.\n") +
             kToGameSelection + kGallerySteps,
         std::string(kNewFamilySteps) + kToGameSelection + kFirstGameSteps,
         {AppScenarioAction::Repeated("--try", "ID", "try this item on in the shop before the photo booth",
                                      "try", "tap-item \"{value}\"\n"),
          {"--photo", "N", "take this many pictures in the photo booth", PhotoSteps, false, "photo"},
          AppScenarioAction::Repeated("--avatar", "K",
                                      "make the picture at this place (from 1) the child's avatar (again for "
                                      "each)",
                                      "avatar", "tap-item \"{value}\"\ntap SetAsAvatar\nshow gallery\n"),
          AppScenarioAction::Repeated("--delete", "K",
                                      "delete the picture at this place (from 1), after the avatars (again "
                                      "for each)",
                                      "delete", "tap-item \"{value}\"\ntap Delete\nshow gallery\n")}},
        {"parents",
         "A parent opens the parental zone: the gate, each child's dashboard, parameters and profiles",
         {{"birth", "", "DD/MM/YYYY: the birth-date check instead of the multiplication"},
          {"child", "", "the child whose parameters open"},
          {"duration", "", "the child's game duration to step to, in seconds"},
          {"language", "", "the child's language to step to: ENG, FRA or CHI"},
          {"spit", "", "the spit pause to switch to: on or off"},
          {"sound", "", "the sound to switch to: on or off"},
          {"rename", "", "OLD=NEW: the profile renamed on the profile page"},
          {"delete", "", "the profile deleted on the profile page"},
          kName,
          kAge,
          kEmail},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "make it\n# first when the folder has no account), then into the parental zone; an "
                     "empty option is left out.\n") +
             kParentsSteps,
         kNewFamilySteps,
         {AppScenarioAction::Filling("--birth", "DD/MM/YYYY",
                                     "take the birth-date check instead of the multiplication", "birth"),
          AppScenarioAction::Filling("--child", "NAME", "slide to this child and open its parameters",
                                     "child"),
          AppScenarioAction::Filling("--duration", "S", "step the child's game duration to this many seconds",
                                     "duration"),
          AppScenarioAction::Filling("--language", "ENG|FRA|CHI", "step the child's language to this one",
                                     "language"),
          AppScenarioAction::Filling("--spit", "on|off", "switch the spit pause on or off", "spit"),
          AppScenarioAction::Filling("--sound", "on|off", "switch the sound on or off", "sound"),
          AppScenarioAction::Filling("--rename", "OLD=NEW", "rename a profile on the profile page", "rename"),
          AppScenarioAction::Filling("--delete", "NAME", "delete this profile on the profile page",
                                     "delete")}},
    };
}

} // namespace

// The list is built on the first call and kept until the program ends, so references to its
// scenarios stay valid and callers may hold on to them.
const std::vector<AppScenario>& AppScenarios::All() {
    static const std::vector<AppScenario> scenarios = MakeScenarios();
    return scenarios;
}

// Matches the name exactly, case included, and returns a reference into the list of All. An
// unknown name throws rather than giving a default scenario.
const AppScenario& AppScenarios::Find(const std::string& name) {
    // Gathered during the search, so that when nothing matches the message can list every scenario
    // in its listed order.
    std::vector<std::string> names;
    for (const AppScenario& scenario : All()) {
        if (scenario.name == name) {
            return scenario;
        }
        names.push_back(scenario.name);
    }
    throw std::invalid_argument(
        fmt::format("no scenario named \"{}\"; the scenarios are: {}", name, fmt::join(names, ", ")));
}

// Lays the given values over the defaults, so the result has an entry for each option and no
// others. With home and age set to 9, age is 9 while name stays Sam. A value given as empty text
// counts as given and replaces the default.
std::map<std::string, std::string> AppScenarios::Values(const AppScenario& scenario,
                                                        const std::map<std::string, std::string>& set) {
    std::map<std::string, std::string> values;
    // Kept beside the map because the map sorts its keys, while the message should list the
    // options in the order the scenario declares them.
    std::vector<std::string> names;
    for (const AppScenarioOption& option : scenario.options) {
        values[option.name] = option.defaultValue;
        names.push_back(option.name);
    }
    for (const auto& [name, value] : set) {
        // Has to come before the assignment below, which would otherwise add a misspelt name as a
        // new entry and leave the real option at its default without a word.
        if (!values.contains(name)) {
            throw std::invalid_argument(
                fmt::format("the scenario {} has no option \"{}\"; its options are: {}", scenario.name, name,
                            fmt::join(names, ", ")));
        }
        values[name] = value;
    }
    return values;
}

// Makes an action that may be given many times, each use adding the same steps at the script's
// line "@" plus the place. The steps keep their {value} placeholder here; Script fills it for each
// press, so --try with two items gives two blocks in the order given.
AppScenarioAction AppScenarioAction::Repeated(std::string flag, std::string valueName, std::string help,
                                              std::string at, std::string steps) {
    // The function owns its copy of the text and ignores both arguments, the value and the list of
    // presses, since the value is put in later through the placeholder.
    AppScenarioAction action{std::move(flag), std::move(valueName), std::move(help),
                             [steps = std::move(steps)](const std::string&, const auto&) { return steps; }};
    action.at = std::move(at);
    return action;
}

// Makes an action that sets an option instead of adding steps. Its step function stays unset,
// which is how Script knows to skip it, and its option is set, which is how Filled knows to use
// it. The option has to be one the scenario lists, because Filled stores the value without looking
// the name up.
AppScenarioAction AppScenarioAction::Filling(std::string flag, std::string valueName, std::string help,
                                             std::string option) {
    AppScenarioAction action{std::move(flag), std::move(valueName), std::move(help)};
    action.option = std::move(option);
    return action;
}

namespace {

// Finds the action by its flag, dashes included. The reference points into the scenario's own
// actions, so it is valid only as long as the scenario is.
const AppScenarioAction& ActionOf(const AppScenario& scenario, const AppScenarioPress& press) {
    const auto action =
        std::find_if(scenario.actions.begin(), scenario.actions.end(),
                     [&press](const AppScenarioAction& known) { return known.flag == press.flag; });
    if (action != scenario.actions.end()) {
        return *action;
    }
    // Reached only when no action matched, to tell the user which flags would have worked. A
    // scenario without actions, such as map, gets the message without that ending.
    std::vector<std::string> flags;
    for (const AppScenarioAction& known : scenario.actions) {
        flags.push_back(known.flag);
    }
    throw std::invalid_argument(
        fmt::format("the scenario {} takes no {}{}", scenario.name, press.flag,
                    flags.empty() ? std::string() : fmt::format("; it takes {}", fmt::join(flags, ", "))));
}

// The options' values: the defaults, then --set, then the actions that fill them.
std::map<std::string, std::string> Filled(const AppScenario& scenario,
                                          const std::map<std::string, std::string>& set,
                                          const std::vector<AppScenarioPress>& presses) {
    // Checks the names given with --set first, before any action is looked at.
    auto values = AppScenarios::Values(scenario, set);
    // Holds options already filled by an action, not those given with --set. So --set duration=60
    // with --duration 90 is accepted and gives 90, while two uses of --duration are an error.
    std::set<std::string> filled;
    for (const AppScenarioPress& press : presses) {
        // Looked up even for actions that fill nothing, so an unknown flag is refused here for
        // every caller of Filled.
        const AppScenarioAction& action = ActionOf(scenario, press);
        if (action.option.empty()) {
            continue;
        }
        // The insertion fails when the option is already in the set. As the key is the option and
        // not the flag, two different flags that fill one option would also clash.
        if (!filled.insert(action.option).second) {
            throw std::invalid_argument(
                fmt::format("the scenario {} takes {} once", scenario.name, press.flag));
        }
        values[action.option] = press.value;
    }
    return values;
}

} // namespace

// Works in two passes: the presses are turned into steps and sorted by where they belong, then the
// filled script is copied line by line with those steps put in place. Presses that share a place
// keep the order they were given in.
std::string AppScenarios::Script(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                                 const std::vector<AppScenarioPress>& presses) {
    // Comes first so that bad options, unknown flags and repeated fills throw before any steps are
    // made.
    const auto values = Filled(scenario, set, presses);
    // Steps by the place they stand at. An entry exists as soon as one press names the place, even
    // if its steps are empty, and that is what tells a used action from an unused one below.
    std::map<std::string, std::string> placed;
    // Takes the steps of actions with neither a place nor the last mark; a place wins over the
    // mark when an action has both.
    std::string after;
    std::string last;
    for (const AppScenarioPress& press : presses) {
        const AppScenarioAction& action = ActionOf(scenario, press);
        // Actions that fill an option have no step function, and Filled has already used their
        // value. Calling an empty std::function would throw std::bad_function_call.
        if (!action.steps) {
            continue;
        }
        std::string steps;
        // The step function and the filling both report bad input without knowing which flag it
        // came from, so the flag and value are added here. Other kinds of exception pass through
        // unchanged.
        try {
            // Only {value} is known at this point, so an action's steps cannot use the scenario's
            // options such as {name}.
            steps = AppScript::Fill(action.steps(press.value, presses), {{"value", press.value}});
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format(
                "{}{}: {}", press.flag, press.value.empty() ? "" : " " + press.value, error.what()));
        }
        (!action.at.empty() ? placed[action.at] : action.last ? last : after) += steps;
    }
    // The options first, so that the values the actions placed are not read as placeholders.
    const std::string filled = AppScript::Fill(scenario.script, values);
    std::string script;
    std::size_t start = 0;
    while (start < filled.size()) {
        // Without a final newline the search finds nothing, and the minimum turns that into the
        // end of the text. For "a" newline "b", of length 3, the lines end at 1 and 3; start goes
        // to 2, then 4, and the loop stops.
        const std::size_t end = std::min(filled.find('\n', start), filled.size());
        const std::string line = filled.substr(start, end - start);
        start = end + 1;
        // The whole line has to equal the marker: with a space before or after it, it counts as an
        // ordinary line and is copied as it is.
        const auto action =
            std::find_if(scenario.actions.begin(), scenario.actions.end(),
                         [&](const AppScenarioAction& a) { return !a.at.empty() && line == "@" + a.at; });
        if (action == scenario.actions.end()) {
            // Each copied line gets its newline back, even a last one that had none, so the steps
            // appended afterwards start on a line of their own.
            script += line + "\n";
        } else if (const auto steps = placed.find(action->at); steps != placed.end()) {
            // Put in as they are, with no newline added, so an action's steps have to end with one
            // or the next script line would join their last step.
            script += steps->second;
        } else {
            // A comment takes the marker's place, since "@try" itself is not a step. With no item
            // to try, the script reads "# --try: none given".
            script += fmt::format("# {}: none given\n", action->flag);
        }
    }
    // The order is the script, the steps of actions without a place, the scenario's closing steps,
    // then the steps marked last. Only the script is searched for @ lines; the closing steps just
    // have their options filled.
    return script + after + AppScript::Fill(scenario.after, values) + last;
}

// Gives the steps that make the account a scenario starts from, or empty text when the scenario
// needs none; in that case the options and presses are not checked here. The values are worked out
// as in Script, so a name given for the child reaches both texts alike.
std::string AppScenarios::ScriptWithoutFamily(const AppScenario& scenario,
                                              const std::map<std::string, std::string>& set,
                                              const std::vector<AppScenarioPress>& presses) {
    return scenario.withoutFamily.empty()
               ? std::string()
               : AppScript::Fill(scenario.withoutFamily, Filled(scenario, set, presses));
}

// Gives the script with an explanation above it. Each explaining line starts with "#", the
// scripts' comment sign, so the result can still be played as a script.
std::string AppScenarios::Show(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                               const std::vector<AppScenarioPress>& presses) {
    const auto values = Filled(scenario, set, presses);
    std::string shown = fmt::format("# tovix app scenario {}: {}\n", scenario.name, scenario.summary);
    if (!scenario.options.empty()) {
        shown += "# Its options (--set NAME=VALUE), filled in below:\n";
        for (const AppScenarioOption& option : scenario.options) {
            // Shows the value in force beside the default, as in "age = 9  (the child's age;
            // default 7)". The lookup cannot fail, because Values makes an entry for every option.
            shown += fmt::format("#   {} = {}  ({}; default {})\n", option.name, values.at(option.name),
                                 option.help, option.defaultValue);
        }
    }
    if (!scenario.withoutFamily.empty()) {
        shown += "# On a data folder without an account, tovix app first runs these steps:\n";
        // Filled from the same values as the main script, so the listing shows the steps as they
        // would run and not the bare placeholders.
        const std::string first = AppScript::Fill(scenario.withoutFamily, values);
        std::size_t start = 0;
        while (start < first.size()) {
            const std::size_t end = std::min(first.find('\n', start), first.size());
            // Every line needs its own "#"; a prefix on the first alone would leave the others as
            // live steps that run ahead of the scenario. Lines that are comments already simply
            // get a second sign.
            shown += "#   " + first.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    if (!scenario.actions.empty()) {
        shown += "# Its actions, each use in the order given:\n";
        for (const AppScenarioAction& action : scenario.actions) {
            // The option is tested first, then the place; whatever is left, including actions
            // marked last, is described as following the script.
            const std::string where = !action.option.empty() ? fmt::format("fills {}", action.option)
                                      : !action.at.empty() ? fmt::format("its steps stand at @{}", action.at)
                                                           : std::string("its steps follow the script");
            shown += fmt::format("#   {}{}  ({}; {})\n", action.flag,
                                 action.valueName.empty() ? std::string() : " " + action.valueName,
                                 action.help, where);
        }
    }
    // Script checks the input again and also runs the step functions, so a bad picture count
    // throws here and no partial listing is returned.
    return shown + Script(scenario, set, presses);
}

} // namespace TovixCli
