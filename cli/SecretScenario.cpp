/*
 * Builds the "secret" scenario as data: a fixed script that opens the menu, a closing script, and
 * a table of actions whose functions turn an option's value into further script lines. Nothing is
 * pressed here; the functions only return text, or throw std::invalid_argument when the value or
 * the combination of options cannot be carried out. The control names and step sizes are constants
 * of this code, and a tester build compares them with the panel's own at compile time.
 */
#include "cli/SecretScenario.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/utils/TextParse.h"

#ifdef TOVIX_TESTER_BUILD
#include <string_view>

#include "app/secret/SecretMenuPanel.h"
#endif

namespace TovixCli {

namespace {

// The panel's controls, as the secret menu names them (checked below where it is built in).
constexpr const char* kOpener = "SecretMenuButton";
constexpr const char* kPopup = "FakeProgressPopup";
// How far one press moves each row. RowPresses divides by these, so none may be zero.
constexpr std::int32_t kDiamondStep = 100;
constexpr std::int32_t kWorldStep = 1;
constexpr std::int32_t kTimerStep = 10;
constexpr std::int32_t kChoiceStep = 1;

#ifdef TOVIX_TESTER_BUILD
// A renamed control or a changed step in the panel stops a tester build here, rather than leaving
// a script that taps the wrong name or counts the wrong number of presses.
static_assert(std::string_view(kOpener) == TovixApp::SecretMenuPanel::OpenerName);
static_assert(std::string_view(kPopup) == TovixApp::SecretMenuPanel::PopupName);
static_assert(kDiamondStep == TovixApp::SecretMenuPanel::DiamondStep);
static_assert(kWorldStep == TovixApp::SecretMenuPanel::WorldStep);
static_assert(kTimerStep == TovixApp::SecretMenuPanel::TimerStep);
static_assert(kChoiceStep == TovixApp::SecretMenuPanel::ChoiceStep);
#endif

// The presses of a row's plus (or minus) button that move it by `value`, each followed by the labels.
std::string RowPresses(const std::string& row, std::int32_t step, const std::string& value) {
    // For the Diamonds row and "-300": the value divides evenly by 100, the quotient is -3, and
    // the result is three taps of DiamondsMinus, each followed by "show secret". Zero passes the
    // checks and gives no steps at all.
    const auto amount = TovixCore::ParseInteger<std::int32_t>(value);
    if (!amount) {
        throw std::invalid_argument("a whole number is wanted");
    }
    if (*amount % step != 0) {
        throw std::invalid_argument(fmt::format("the {} row moves by steps of {}", row, step));
    }
    // Widened to 64 bits before the sign is dropped, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t presses = std::abs(static_cast<std::int64_t>(*amount) / step);
    // The limit counts presses, not the value: with 100 presses the diamonds can move by 10000 but
    // the timer only by 1000 seconds.
    if (presses > SecretScenario::kMostPresses) {
        throw std::invalid_argument(fmt::format("at most {} presses of the {} row ({} here)",
                                                SecretScenario::kMostPresses, row, presses));
    }
    std::string steps;
    for (std::int64_t i = 0; i < presses; ++i) {
        steps += fmt::format("now tap {}{}\nshow secret\n", row, *amount < 0 ? "Minus" : "Plus");
    }
    return steps;
}

AppScenarioAction Row(const char* flag, const char* valueName, const char* row, std::int32_t step,
                      std::string help) {
    // The function keeps its own copy of the row's name and its step; the value is parsed and
    // checked when the function is called, not while the table is built.
    return {flag, valueName, std::move(help),
            [row = std::string(row), step](const std::string& value, const std::vector<AppScenarioPress>&) {
                return RowPresses(row, step, value);
            }};
}

AppScenarioAction Switch(const char* flag, const char* control, std::string help) {
    // Both arguments are ignored: each call gives one tap and one listing.
    return {flag, "", std::move(help), [control = std::string(control)](const std::string&, const auto&) {
                return fmt::format("now tap {}\nshow secret\n", control);
            }};
}

} // namespace

AppScenario SecretScenario::Make(const char* newFamily, std::vector<AppScenarioOption> familyOptions) {
    AppScenario scenario;
    scenario.name = "secret";
    scenario.summary = "The testers' secret menu of the home page, its controls pressed as the options ask";
    scenario.testerOnly = true;
    scenario.withoutFamily = newFamily;
    scenario.options = std::move(familyOptions);
    // The text is a format string, so {0} becomes the opener's name and a literal brace added to
    // the script would have to be doubled.
    scenario.script = fmt::format(
        R"(# From the home scene of the data folder's family (new-family's steps make it first when the
# folder has no account) into the secret menu, opened by five quick taps on the home page's corner.
expect scene MainMenuScene
expect panel Homepage
now tap {0}
now tap {0}
now tap {0}
now tap {0}
tap {0}
show secret
)",
        kOpener);
    scenario.after = "# A second of frames for the frame-rate overlay.\nwait 1 s\nshow fps\n";
    scenario.actions = {
        Row("--diamonds", "N", "Diamonds", kDiamondStep,
            fmt::format("add N diamonds (fewer when negative), {} a press", kDiamondStep)),
        Row("--worlds", "N", "Worlds", kWorldStep, "open N more worlds (fewer when negative), one a press"),
        Row("--timer", "S", "Timer", kTimerStep,
            fmt::format("lengthen the game by S seconds (shorten when negative), {} a press", kTimerStep)),
        Row("--language", "N", "Language", kChoiceStep, "step the language N places on (back when negative)"),
        Row("--model", "N", "Model", kChoiceStep,
            "step the camera add-on model N places on (back when negative)"),
        Switch("--tutorials", "Tutorials", "switch the in-game tutorials"),
        Switch("--debug", "DebugMode", "switch the debug console"),
        {"--fake-progress", "",
         "last: ask for a fake progress for every child, and stop at the confirmation unless --yes",
         [](const std::string&, const std::vector<AppScenarioPress>& all) {
             // Looks through all the presses, so --yes counts whether it was given before or after
             // --fake-progress.
             bool yes = false;
             for (const AppScenarioPress& press : all) {
                 yes = yes || press.flag == "--yes";
             }
             std::string steps = fmt::format("tap FakeProgress\nexpect popup {}\n", kPopup);
             if (yes) {
                 steps += "# Its second option writes the fake progress.\npopup 2\nexpect popup none\nshow "
                          "secret\n";
             }
             return steps;
         },
         true},
        {"--yes", "", "confirm the fake progress",
         [](const std::string&, const std::vector<AppScenarioPress>& all) {
             // The confirming steps are already written by --fake-progress, so this one adds none.
             // Its work is to refuse a --yes that has nothing to confirm.
             for (const AppScenarioPress& press : all) {
                 if (press.flag == "--fake-progress") {
                     return std::string();
                 }
             }
             throw std::invalid_argument("it confirms --fake-progress, which is not given");
         }},
    };
    return scenario;
}

} // namespace TovixCli
