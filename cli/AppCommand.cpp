/*
 * Turns the command line into one run of the app by a scripted user. AddTo registers the options,
 * which fill an AppOptions while CLI11 parses; an AppCommand then takes them over. Run first has
 * Read resolve a script file or a scenario into steps; input it cannot use surfaces as Refused and
 * ends with status 2 before a session is made. The output places are checked next, then the runner
 * and the timeline share one clock while the steps are played up to the first failure. The final
 * state and the record are written from what was gathered, after a failed run too.
 */
#include "cli/AppCommand.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/secret/TesterBuild.h"
#include "cli/AppFinalState.h"
#include "cli/AppRunner.h"
#include "cli/AppScenarios.h"
#include "cli/AppScript.h"
#include "cli/AppSession.h"
#include "cli/AppTimeline.h"
#include "cli/PlayCommand.h"
#include "cli/WallClockOption.h"
#include "platform/phone/SimulatedBackendWrapper.h"

namespace TovixCli {

namespace fs = std::filesystem;

namespace {

// A script, scenario or option that cannot be used: nothing has started.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Help text only, shown as the subcommand's footer. The steps themselves are parsed by
// AppScript::Read, so a step added or changed there has to be described here by hand.
constexpr const char* kSteps = R"(Steps, one a line ("#" starts a comment, "..." quotes a text with blanks):
  tap NAME | tap-link NAME | tap-at X Y | type NAME TEXT | toggle NAME on|off | keys DIGITS
  swipe left|right|up|down | drag X Y DX DY
  popup 1|2|overlay | back | open-link EMAIL | consent EMAIL yes|no | backend silent|answering
  wait N s|frames | restart | new-phone | play [--skill X] [--seed N] | list
  show shop|buy|badges|gallery | tap-item ID | buy ID
  parents [--birth DD/MM/YYYY] [--child NAME] [--duration S] [--language ENG|FRA|CHI]
          [--spit on|off] [--sound on|off] [--rename OLD=NEW] [--delete NAME]
  expect screen NAME | expect scene NAME | expect panel NAME | expect popup NAME|none
  expect text CONTROL TEXT | show NAME | tour NAME
NAME is a control's name or its path A/B/C; ID a shop item's id, or a gallery picture's place from 1
(tap-item goes through the item's tab first; buy then presses the buy button when it is offered).
A swipe crosses the middle of the screen with a finger; a drag moves a finger from (X, Y) by (DX, DY)
over half a second, pixels from the bottom-left.
"parents" answers the parental zone's gate, prints each child's dashboard, then sets the parameters
and renames or deletes the profiles given; an option with an empty value is left out.
"now" before an action goes on without waiting for the change it causes. A failed expectation or
step ends the run with status 1, a script that cannot be read with status 2.)";

// Splits at the first '=', so "a=b=c" gives a the value "b=c" and "a=" gives it an empty one. An
// entry without '=' or without a name, such as "=x", is refused.
std::map<std::string, std::string> SetValues(const std::vector<std::string>& set) {
    std::map<std::string, std::string> values;
    for (const std::string& entry : set) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw Refused(fmt::format("--set wants NAME=VALUE, not \"{}\"", entry));
        }
        // Assigning, not inserting, lets the last of two entries with the same name win.
        values[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return values;
}

// Flooring to the day leaves a remainder from 0 up to a day even before 1970: one second before
// the epoch becomes 1969-12-31T23:59:59, where truncating would give a negative clock time.
std::string LocalTimeText(std::chrono::local_seconds at) {
    using namespace std::chrono;
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{at - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// Puts null in the record for an option left empty.
nlohmann::json OptionalText(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

} // namespace

// The header only declares this type; Read fills it and Run consumes it.
struct AppCommand::Script {
    std::vector<AppStep> steps;
    // Run before the steps when the data folder's backend holds no account.
    std::vector<AppStep> withoutFamily;
};

// The parser keeps references into `options` and writes there when it parses, after this method
// has returned, so `options` must outlive the parsing.
CLI::App& AppCommand::AddTo(CLI::App& app, AppOptions& options) {
    CLI::App& command = *app.add_subcommand(
        "app", "Run the app from its start-up scene, used by a scripted user, step by step");
    CLI::Option* script =
        command.add_option("--script", options.script, "The user's steps, one a line, in this file");
    std::vector<std::string> names;
    for (const AppScenario& scenario : AppScenarios::All()) {
        names.push_back(scenario.name);
    }
    CLI::Option* scenario = command.add_option("--scenario", options.scenario,
                                               fmt::format("A built-in script: {}", fmt::join(names, ", ")));
    CLI::Option* show = command.add_option("--show-scenario", options.showScenario,
                                           "Print a built-in script, to copy and change, and stop");
    // The three ways to name a script exclude one another pairwise, so giving two of them is a
    // parse error and Read never has to choose.
    script->excludes(scenario)->excludes(show);
    scenario->excludes(show);
    command.add_option("--set", options.set, "A scenario's option, NAME=VALUE (again for each option)");
    // Each scenario's actions, once each flag, told for every scenario that takes it; every use is
    // kept in order.
    struct Flag {
        std::string name;
        std::vector<std::string> valueNames;
        std::vector<std::string> helps;
    };
    // Scenarios may share a flag, but an option can be registered only once per command, so the
    // actions are first merged by flag. The vector keeps the order in which the flags are first
    // met.
    std::vector<Flag> flags;
    for (const AppScenario& each : AppScenarios::All()) {
        for (const AppScenarioAction& action : each.actions) {
            auto known = std::find_if(flags.begin(), flags.end(),
                                      [&action](const Flag& flag) { return flag.name == action.flag; });
            if (known == flags.end()) {
                // Inserting may move the vector's elements, so `known` is taken again from the
                // result before it is used below.
                known = flags.insert(flags.end(), Flag{action.flag, {}, {}});
            }
            auto& names = known->valueNames;
            // Differing value names are gathered without repeats and later joined: ID in one
            // scenario and NAME in another show as "ID|NAME".
            if (std::find(names.begin(), names.end(), action.valueName) == names.end()) {
                names.push_back(action.valueName);
            }
            known->helps.push_back(fmt::format("{}: {}", each.name, action.help));
        }
    }
    for (const Flag& flag : flags) {
        const std::string help = fmt::format("Scenario {}", fmt::join(flag.helps, "; scenario "));
        const std::string valueName = fmt::format("{}", fmt::join(flag.valueNames, "|"));
        // An action without a value name becomes a plain flag that consumes no argument. If
        // scenarios disagree, the joined name is not empty and the option takes a value for all of
        // them.
        CLI::Option* option = valueName.empty()
                                  ? command.add_flag_function(
                                        flag.name,
                                        [&options, name = flag.name](std::int64_t) {
                                            // The name is copied into the callback because `flags`
                                            // is gone once AddTo returns; `options` is captured by
                                            // reference.
                                            options.presses.push_back({name, ""});
                                        },
                                        help)
                                  : command
                                        .add_option_function<std::string>(
                                            flag.name,
                                            [&options, name = flag.name](const std::string& value) {
                                                options.presses.push_back({name, value});
                                            },
                                            help)
                                        ->type_name(valueName)
                                        ->allow_extra_args(false);
        // Runs the callback at each use instead of once after parsing. That keeps the order across
        // different options: "--diamonds 5 --child Ann --diamonds 3" leaves three presses in just
        // that order, which grouping by option would lose.
        option->trigger_on_parse();
    }
    command.add_option("--json", options.json, "Write the record of the run to this file");
    command.add_option("--snapshot", options.snapshot,
                       "Write a PNG of each screen as it lands into this folder");
    // default_str changes only what the help shows. Without --data the path stays empty, and Run
    // fills in the same default folder.
    command
        .add_option(
            "--data", options.data,
            "Data folder of the phone's backend and the app's saves, the one `tovix play` uses, printed "
            "by each run")
        ->default_str(PlayCommand::DefaultDataFolder().string());
    AddWallClockOption(command, options.at);
    command.add_option("--fps", options.fps, "Frames per second of app time")
        ->check(CLI::Range(10, 240))
        ->capture_default_str();
    command.footer(kSteps);
    return command;
}

// The parser already holds --fps to 10 to 240; this check covers options that were filled in some
// other way.
AppCommand::AppCommand(AppOptions options, AppSeams seams)
    : options_(std::move(options)), seams_(std::move(seams)) {
    if (options_.fps <= 0) {
        throw std::invalid_argument("frames per second must be positive");
    }
}

// Resolves the options into parsed steps without starting anything, and reports unusable input as
// Refused. A script file leaves withoutFamily empty, so Run adds no steps in front of it.
AppCommand::Script AppCommand::Read() const {
    const auto values = SetValues(options_.set);
    Script script;
    if (!options_.script.empty()) {
        // Values and actions that a script file could not use are refused rather than silently
        // ignored.
        if (!values.empty()) {
            throw Refused("--set fills a scenario's options; a script file has none");
        }
        if (!options_.presses.empty()) {
            throw Refused(fmt::format("{} is for a scenario; a script file has its own steps",
                                      options_.presses.front().flag));
        }
        std::ifstream in(options_.script, std::ios::binary);
        // Saved at once, since the calls that follow may overwrite errno before the message is
        // built.
        const int reason = errno;
        // On some platforms a folder opens as a stream without an error, so it is asked about
        // separately.
        if (!in || fs::is_directory(options_.script)) {
            throw Refused(
                fmt::format("cannot read the script {}: {}", options_.script.string(),
                            fs::is_directory(options_.script) ? "it is a folder" : std::strerror(reason)));
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            script.steps = AppScript::Read(text);
        } catch (const AppScriptError& error) {
            throw Refused(fmt::format("{}:{}: {}", options_.script.string(), error.Line(), error.Reason()));
        }
        return script;
    }
    if (options_.scenario.empty()) {
        throw Refused(
            "give the user's steps: --script FILE, or --scenario NAME (--show-scenario NAME prints one)");
    }
    try {
        const AppScenario& scenario = AppScenarios::Find(options_.scenario);
        // The Refused thrown here passes both catch clauses below: it is a runtime_error, not an
        // invalid_argument or an AppScriptError.
        if (scenario.testerOnly && !TovixApp::TesterBuild) {
            throw Refused(fmt::format("the scenario {} needs the secret menu: {}", scenario.name,
                                      TovixApp::NoTesterToolsMessage));
        }
        script.steps = AppScript::Read(AppScenarios::Script(scenario, values, options_.presses));
        // Parsed now even if the account turns out to exist, so that a mistake in these steps is
        // also refused before the start.
        script.withoutFamily =
            AppScript::Read(AppScenarios::ScriptWithoutFamily(scenario, values, options_.presses));
    } catch (const std::invalid_argument& error) {
        throw Refused(error.what());
    } catch (const AppScriptError& error) {
        throw Refused(fmt::format("scenario {}:{}: {}", options_.scenario, error.Line(), error.Reason()));
    }
    return script;
}

// Status 2 comes only from the first block, before the data folder is printed. Failures after that
// give status 1, and once the session part is reached they still go on to the final report.
int AppCommand::Run(std::ostream& out, std::ostream& err) {
    Script script;
    try {
        // Showing a scenario returns before Read, so it needs neither --script nor --scenario and
        // makes no session. Bad values end as Refused here too.
        if (!options_.showScenario.empty()) {
            try {
                out << AppScenarios::Show(AppScenarios::Find(options_.showScenario), SetValues(options_.set),
                                          options_.presses);
            } catch (const std::invalid_argument& error) {
                throw Refused(error.what());
            } catch (const AppScriptError& error) {
                throw Refused(
                    fmt::format("scenario {}:{}: {}", options_.showScenario, error.Line(), error.Reason()));
            }
            return 0;
        }
        script = Read();
    } catch (const Refused& refused) {
        err << "tovix app: " << refused.what() << '\n';
        return kScriptError;
    }

    const fs::path data = options_.data.empty() ? PlayCommand::DefaultDataFolder() : options_.data;
    out << "data folder: " << data.string() << '\n' << std::flush;
    try {
        // Nothing is saved before these.
        PlayCommand::CheckWritable(options_.json, "run record");
        if (!options_.snapshot.empty()) {
            // The error_code form does not throw, and a folder that is already there is no error.
            // The is_directory test then catches a path that is taken by something else.
            std::error_code error;
            fs::create_directories(options_.snapshot, error);
            if (error || !fs::is_directory(options_.snapshot)) {
                throw std::runtime_error(fmt::format("cannot write the screens' pictures into {}: {}",
                                                     options_.snapshot.string(),
                                                     error ? error.message() : "it is no folder"));
            }
            // A folder can exist and still refuse new files, so a name inside it goes through the
            // same check as the record.
            PlayCommand::CheckWritable(options_.snapshot / ".tovix-probe", "screens' pictures");
        }
    } catch (const std::exception& error) {
        err << "tovix app: " << error.what() << '\n';
        return kFailed;
    }

    // Records the folder in use, not the option as typed. SetValues cannot refuse here, outside
    // the try blocks, because Read has already parsed the same entries.
    nlohmann::json optionsJson{
        {"script", OptionalText(options_.script.string())},
        {"scenario", OptionalText(options_.scenario)},
        {"set", SetValues(options_.set)},
        {"presses",
         [this] {
             // An array, since an option may be used several times and the order counts; an object
             // would keep one value per name.
             nlohmann::json presses = nlohmann::json::array();
             for (const AppScenarioPress& press : options_.presses) {
                 presses.push_back({{"option", press.flag}, {"value", OptionalText(press.value)}});
             }
             return presses;
         }()},
        {"data", data.string()},
        {"fps", options_.fps},
        {"at", options_.at ? nlohmann::json(LocalTimeText(*options_.at)) : nlohmann::json(nullptr)},
        {"snapshot", OptionalText(options_.snapshot.string())}};
    nlohmann::json steps = nlohmann::json::array();
    int status = 0;
    AppClock clock;
    AppTimeline timeline(out, clock);
    timeline.SetScreenAnimation(seams_.screenAnimation);
    timeline.SetScreenName(seams_.screenName);
    timeline.SetMenus(seams_.menus);
    // Declared outside the try, so a run that fails midway still has a session whose state can be
    // collected.
    std::unique_ptr<AppSession> session;
    try {
        session = std::make_unique<AppSession>(AppSession::Options{data, options_.at, seams_.registerScenes});
        AppRunner runner(*session, timeline, clock,
                         {options_.fps, options_.snapshot, seams_.views, seams_.tours, seams_.shop});
        if (!script.withoutFamily.empty() && session->Backend().Store().Accounts().empty()) {
            timeline.Note("info", "no family account in the data folder: making one first");
            // The added steps count in the numbering: with 3 of them, the scenario's own first
            // step is printed as step 4. The line in a failure message stays the one the step was
            // read with.
            script.steps.insert(script.steps.begin(), script.withoutFamily.begin(),
                                script.withoutFamily.end());
        }
        // The timeline is attached before the app starts and polled once afterwards, so the
        // start-up is dealt with ahead of the first step.
        timeline.Attach(*session);
        session->Start();
        timeline.Poll();
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const AppStep& step = script.steps[i];
            // Taken before the step runs, because running it moves the clock; the record tells
            // when a step began.
            const std::int64_t frame = clock.frame;
            const double time = clock.time;
            timeline.Print("step", fmt::format("{} {}", i + 1, step.text));
            const auto done = runner.Run(step);
            // Added before the result is tested, so a failed step is the last entry, with "ok"
            // false, and the steps after it are not listed. Times are kept to the millisecond:
            // 1.23456 becomes 1.235.
            steps.push_back({{"n", i + 1},
                             {"text", step.text},
                             {"frame", frame},
                             {"time", std::round(time * 1000) / 1000},
                             {"ok", done.has_value()}});
            if (!done) {
                timeline.Note("error",
                              fmt::format("step {} (line {}) failed: {}", i + 1, step.line, done.error()));
                status = kFailed;
                break;
            }
        }
    } catch (const std::exception& error) {
        // An exception from a step arrives before its entry is added, so the record tells of it
        // through this note rather than through a step with "ok" false.
        timeline.Note("error", error.what());
        err << "tovix app: " << error.what() << '\n';
        status = kFailed;
    }

    // Stays null in the record when the session could not even be made.
    nlohmann::json final = nullptr;
    if (session != nullptr) {
        final = AppFinalState::Collect(*session, timeline);
        AppFinalState::Print(out, final);
    }
    // Done after the final state is collected and while the session still lives; the events
    // gathered so far are read for the record below.
    timeline.Detach();
    if (!options_.json.empty()) {
        std::ofstream file(options_.json, std::ios::binary | std::ios::trunc);
        file << nlohmann::json{{"options", optionsJson},
                               {"steps", steps},
                               {"timeline", timeline.Events()},
                               {"final", final}}
                    .dump(2)
             << '\n';
        // A lost record fails the run even if all its steps went through.
        if (!file) {
            err << "tovix app: cannot write the run record to " << options_.json.string() << '\n';
            return kFailed;
        }
    }
    return status;
}

} // namespace TovixCli
