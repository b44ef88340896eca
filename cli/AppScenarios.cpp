#include "cli/AppScenarios.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "cli/AppScript.h"
#include "cli/SecretScenario.h"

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

// The child's profile page, its world map with every island, then each open island zoomed into
// and out of with the map's own controls.
constexpr const char* kMapSteps = R"(expect scene MainMenuScene
expect panel Homepage
wait 1.5 s
# The centred child of the carousel.
tap-at 540 1000
expect panel GameSelection
tap mapButton
expect panel MapMondePanel
show map
tour islands
show map
)";

// Into the shop from game selection: the diamonds, each tab's grid without and with each
// filter, and the badges; then the items tried and bought; leaving shows the badges again.
constexpr const char* kShopSteps = R"(expect scene MainMenuScene
expect panel Homepage
wait 1.5 s
tap-at 540 1000
expect panel GameSelection
tap shopButton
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

// Through the shop into the photo booth for the pictures, then into the gallery: its thumbnails,
// and the pictures made the avatar or deleted.
constexpr const char* kGallerySteps = R"(expect scene MainMenuScene
expect panel Homepage
wait 1.5 s
tap-at 540 1000
expect panel GameSelection
tap shopButton
expect panel Shop_new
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
constexpr const char* kFirstGameSteps = R"(expect panel Homepage
wait 1.5 s
tap-at 540 1000
expect panel GameSelection
tap playButton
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

const AppScenarioOption kName{"name", "Sam", "the child's first name"};
const AppScenarioOption kAge{"age", "7", "the child's age"};
const AppScenarioOption kEmail{"email", "family@tovix.local", "the parent's e-mail address"};
const AppScenarioOption kSkill{"skill", "0.8", "the child's skill, 0 to 1"};
const AppScenarioOption kFirstGameSkill{"skill", "0.8", "the child's skill in the first game, 0 to 1"};
const AppScenarioOption kSeed{"seed", "1", "the child's dice"};

std::vector<AppScenario> MakeScenarios() {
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
             kMapSteps,
         kNewFamilySteps},
        SecretScenario::Make(kNewFamilySteps, {kName, kAge, kEmail}),
        {"shop",
         "The family's child in the shop: the grids by tab and filter, the badges, items tried and bought",
         {kName, kAge, kEmail, kFirstGameSkill, kSeed},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "and a game\n# make it first when the folder has no account), then into the shop, "
                     "which opens once the\n# child has diamonds for a purchase or a mask.\n") +
             kShopSteps,
         std::string(kNewFamilySteps) + kFirstGameSteps,
         {{"try", "an item tried on from its cell", "tap-item \"{value}\"\nshow buy\n"},
          {"buy", "an item bought: its cell, then the buy button", "buy \"{value}\"\nshow buy\n"}}},
        {"gallery",
         "The family's child takes pictures in the photo booth, then makes one its avatar or deletes one",
         {kName, kAge, kEmail, kFirstGameSkill, kSeed},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "and a game\n# make it first when the folder has no account), then through the shop "
                     "into the photo\n# booth and the gallery.\n") +
             kGallerySteps,
         std::string(kNewFamilySteps) + kFirstGameSteps,
         {{"photo", "a picture taken and saved to the phone's gallery",
           "# Picture {value}: the flash lasts a second, then the picture can be saved.\ntap TakePicture\n"
           "wait 1.2 s\ntap SavePicture\n"},
          {"avatar", "the picture at this place of the gallery made the child's avatar",
           "tap-item \"{value}\"\ntap SetAsAvatar\nshow gallery\n"},
          {"delete", "the picture at this place of the gallery deleted",
           "tap-item \"{value}\"\ntap Delete\nshow gallery\n"}}},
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
         kNewFamilySteps},
    };
}

} // namespace

const std::vector<AppScenario>& AppScenarios::All() {
    static const std::vector<AppScenario> scenarios = MakeScenarios();
    return scenarios;
}

const AppScenario& AppScenarios::Find(const std::string& name) {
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

std::map<std::string, std::string> AppScenarios::Values(const AppScenario& scenario,
                                                        const std::map<std::string, std::string>& set) {
    std::map<std::string, std::string> values;
    std::vector<std::string> names;
    for (const AppScenarioOption& option : scenario.options) {
        values[option.name] = option.defaultValue;
        names.push_back(option.name);
    }
    for (const auto& [name, value] : set) {
        if (!values.contains(name)) {
            throw std::invalid_argument(
                fmt::format("the scenario {} has no option \"{}\"; its options are: {}", scenario.name, name,
                            fmt::join(names, ", ")));
        }
        values[name] = value;
    }
    return values;
}

namespace {

// The script with each "@name" line replaced by the repeat's steps once per value, and the values
// the placeholders then need.
std::pair<std::string, std::map<std::string, std::string>> Expanded(const AppScenario& scenario,
                                                                    std::map<std::string, std::string> values,
                                                                    const AppScenarioRepeats& repeated) {
    for (const auto& entry : repeated) {
        const std::string& name = entry.first;
        const std::vector<std::string>& given = entry.second;
        const bool taken =
            std::any_of(scenario.repeats.begin(), scenario.repeats.end(),
                        [&name](const AppScenarioRepeat& repeat) { return repeat.name == name; });
        if (!given.empty() && !taken) {
            std::vector<std::string> names;
            for (const AppScenarioRepeat& repeat : scenario.repeats) {
                names.push_back("--" + repeat.name);
            }
            throw std::invalid_argument(fmt::format(
                "the scenario {} takes no --{}{}", scenario.name, name,
                names.empty() ? std::string() : fmt::format("; it takes {}", fmt::join(names, ", "))));
        }
    }
    std::string script;
    std::size_t start = 0;
    const std::string& text = scenario.script;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const auto repeat = std::find_if(scenario.repeats.begin(), scenario.repeats.end(),
                                         [&](const AppScenarioRepeat& r) { return line == "@" + r.name; });
        if (repeat == scenario.repeats.end()) {
            script += line + "\n";
            continue;
        }
        const auto given = repeated.find(repeat->name);
        if (given == repeated.end() || given->second.empty()) {
            script += fmt::format("# --{}: none given\n", repeat->name);
            continue;
        }
        for (std::size_t i = 0; i < given->second.size(); ++i) {
            const std::string placeholder = fmt::format("{}_{}", repeat->name, i + 1);
            values[placeholder] = given->second[i];
            std::string steps = repeat->steps;
            for (std::size_t at = steps.find("{value}"); at != std::string::npos;
                 at = steps.find("{value}", at)) {
                steps.replace(at, 7, "{" + placeholder + "}");
                at += placeholder.size() + 2;
            }
            script += steps;
        }
    }
    return {script, values};
}

} // namespace

std::string AppScenarios::Script(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                                 const std::vector<AppScenarioPress>& presses,
                                 const AppScenarioRepeats& repeated) {
    const auto [expanded, values] = Expanded(scenario, Values(scenario, set), repeated);
    std::string script = AppScript::Fill(expanded, values);
    std::string last;
    for (const AppScenarioPress& press : presses) {
        const auto action =
            std::find_if(scenario.actions.begin(), scenario.actions.end(),
                         [&press](const AppScenarioAction& known) { return known.flag == press.flag; });
        if (action == scenario.actions.end()) {
            std::vector<std::string> flags;
            for (const AppScenarioAction& known : scenario.actions) {
                flags.push_back(known.flag);
            }
            throw std::invalid_argument(fmt::format(
                "the scenario {} takes no {}{}", scenario.name, press.flag,
                flags.empty() ? std::string() : fmt::format("; it takes {}", fmt::join(flags, ", "))));
        }
        std::string steps;
        try {
            steps = action->steps(press.value, presses);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format(
                "{}{}: {}", press.flag, press.value.empty() ? "" : " " + press.value, error.what()));
        }
        (action->last ? last : script) += steps;
    }
    return script + AppScript::Fill(scenario.after, values) + last;
}

std::string AppScenarios::ScriptWithoutFamily(const AppScenario& scenario,
                                              const std::map<std::string, std::string>& set) {
    return scenario.withoutFamily.empty() ? std::string()
                                          : AppScript::Fill(scenario.withoutFamily, Values(scenario, set));
}

std::string AppScenarios::Show(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                               const std::vector<AppScenarioPress>& presses,
                               const AppScenarioRepeats& repeated) {
    const auto values = Values(scenario, set);
    std::string shown = fmt::format("# tovix app scenario {}: {}\n", scenario.name, scenario.summary);
    if (!scenario.options.empty()) {
        shown += "# Its options (--set NAME=VALUE), filled in below:\n";
        for (const AppScenarioOption& option : scenario.options) {
            shown += fmt::format("#   {} = {}  ({}; default {})\n", option.name, values.at(option.name),
                                 option.help, option.defaultValue);
        }
    }
    for (const AppScenarioRepeat& repeat : scenario.repeats) {
        shown += fmt::format("# --{} VALUE, again for each: {}; the steps of each stand at @{}\n",
                             repeat.name, repeat.help, repeat.name);
    }
    if (!scenario.withoutFamily.empty()) {
        shown += "# On a data folder without an account, tovix app first runs these steps:\n";
        const std::string first = AppScript::Fill(scenario.withoutFamily, values);
        std::size_t start = 0;
        while (start < first.size()) {
            const std::size_t end = std::min(first.find('\n', start), first.size());
            shown += "#   " + first.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    if (!scenario.actions.empty()) {
        shown += "# Its actions, each adding steps in the order given:\n";
        for (const AppScenarioAction& action : scenario.actions) {
            shown +=
                fmt::format("#   {}{}  ({})\n", action.flag,
                            action.valueName.empty() ? std::string() : " " + action.valueName, action.help);
        }
    }
    return shown + Script(scenario, set, presses, repeated);
}

} // namespace TovixCli
