#include "cli/AppScenarios.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "cli/AppScript.h"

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
         {kName,
          kAge,
          kEmail,
          {"skill", "0.8", "the child's skill, 0 to 1"},
          {"seed", "1", "the child's dice"}},
         std::string(R"(# No network at the start: past the start-up's time limit the app goes on offline.
now backend silent
wait 25 s
expect scene OnboardingScene
play --skill "{skill}" --seed "{seed}"
now backend answering
)") + kNewFamilySteps},
        {"home",
         "The family's child moves through the home scene and plays a game from it",
         {kName,
          kAge,
          kEmail,
          {"skill", "0.8", "the child's skill, 0 to 1"},
          {"seed", "1", "the child's dice"}},
         std::string("# From the start-up to the home scene of the data folder's family (new-family's steps "
                     "make it\n# first when the folder has no account), then through the home's panels.\n") +
             kHomeSteps,
         kNewFamilySteps},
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

std::string AppScenarios::Script(const AppScenario& scenario, const std::map<std::string, std::string>& set) {
    return AppScript::Fill(scenario.script, Values(scenario, set));
}

std::string AppScenarios::ScriptWithoutFamily(const AppScenario& scenario,
                                              const std::map<std::string, std::string>& set) {
    return scenario.withoutFamily.empty() ? std::string()
                                          : AppScript::Fill(scenario.withoutFamily, Values(scenario, set));
}

std::string AppScenarios::Show(const AppScenario& scenario, const std::map<std::string, std::string>& set) {
    const auto values = Values(scenario, set);
    std::string shown = fmt::format("# tovix app scenario {}: {}\n", scenario.name, scenario.summary);
    if (!scenario.options.empty()) {
        shown += "# Its options (--set NAME=VALUE), filled in below:\n";
        for (const AppScenarioOption& option : scenario.options) {
            shown += fmt::format("#   {} = {}  ({}; default {})\n", option.name, values.at(option.name),
                                 option.help, option.defaultValue);
        }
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
    return shown + AppScript::Fill(scenario.script, values);
}

} // namespace TovixCli
