#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TovixCli {

// A scenario's option: a {name} of its script, with the value it takes when none is set.
struct AppScenarioOption {
    std::string name;
    std::string defaultValue;
    std::string help;
};

// One use of a scenario's action on the command line: its flag and its value (empty for a flag
// without one).
struct AppScenarioPress {
    std::string flag;
    std::string value;
    friend bool operator==(const AppScenarioPress&, const AppScenarioPress&) = default;
};

// A command-line option of `tovix app` that adds steps to a scenario, each use in the order given.
struct AppScenarioAction {
    std::string flag;      // "--diamonds"
    std::string valueName; // "N"; empty: a flag without a value
    std::string help;
    // Its steps for the value given, knowing every use of the run; std::invalid_argument for a bad
    // value.
    std::function<std::string(const std::string& value, const std::vector<AppScenarioPress>& all)> steps;
    // Its steps come after the scenario's closing steps.
    bool last = false;
};

// An option a scenario takes again and again (--try ID --try ID...): each value, in order, adds
// the steps, with {value} filled, where the script has the line "@name".
struct AppScenarioRepeat {
    std::string name;
    std::string help;
    std::string steps;
};

// Values of repeated options by name; a name absent or empty: not given.
using AppScenarioRepeats = std::map<std::string, std::vector<std::string>>;

// A built-in script of the runner's user, written in the script language.
struct AppScenario {
    std::string name;
    std::string summary;
    std::vector<AppScenarioOption> options;
    std::string script; // with {name} placeholders, always inside quotes
    // Run first, with the same options, on a data folder whose backend holds no account yet;
    // empty: none.
    std::string withoutFamily;
    // Its options given again and again, their steps where the script names them ("@name").
    std::vector<AppScenarioRepeat> repeats = {};
    // Its actions' steps go after `script`, then come these closing steps.
    std::vector<AppScenarioAction> actions = {};
    std::string after = {};
    // It needs the testers' tools: a build without them refuses to run it.
    bool testerOnly = false;
};

// The scenarios `tovix app --scenario` runs and `--show-scenario` prints.
class AppScenarios {
public:
    AppScenarios() = delete;

    static const std::vector<AppScenario>& All();
    // std::invalid_argument naming the scenarios for an unknown name.
    static const AppScenario& Find(const std::string& name);

    // The values of its options: the defaults, overridden by `set`; an option it does not take is
    // std::invalid_argument naming those it takes.
    static std::map<std::string, std::string> Values(const AppScenario& scenario,
                                                     const std::map<std::string, std::string>& set);
    // Its script with the options filled in, the repeated options' steps where it names them and
    // the actions' steps in place, ready to read; an action or repeated option it does not take, or
    // a bad value, is std::invalid_argument.
    static std::string Script(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                              const std::vector<AppScenarioPress>& presses = {},
                              const AppScenarioRepeats& repeated = {});
    // Its steps for a data folder without an account, filled in; empty when it has none.
    static std::string ScriptWithoutFamily(const AppScenario& scenario,
                                           const std::map<std::string, std::string>& set);
    // What --show-scenario prints: a header of comments naming the scenario and its options,
    // then the filled script, which runs as it stands when saved to a file.
    static std::string Show(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                            const std::vector<AppScenarioPress>& presses = {},
                            const AppScenarioRepeats& repeated = {});
};

} // namespace TovixCli
