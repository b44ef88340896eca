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

// A command-line option of `tovix app` for a scenario: each use, in the order given, adds steps
// or fills one of the scenario's options.
struct AppScenarioAction {
    using Steps =
        std::function<std::string(const std::string& value, const std::vector<AppScenarioPress>& all)>;

    std::string flag;      // "--diamonds"
    std::string valueName; // "N"; empty: a flag without a value
    std::string help;
    // Its steps for the value given, knowing every use of the run, {value} filled with the value;
    // std::invalid_argument for a bad value.
    Steps steps;
    // Its steps come after the scenario's closing steps.
    bool last = false;
    // Its steps stand where the script has the line "@at"; empty: after the script.
    std::string at = {};
    // Instead of steps: the scenario's option it fills, given once at most.
    std::string option = {};

    // Adds the same steps for every value.
    static AppScenarioAction Repeated(std::string flag, std::string valueName, std::string help,
                                      std::string at, std::string steps);
    // Fills the scenario's option `option`.
    static AppScenarioAction Filling(std::string flag, std::string valueName, std::string help,
                                     std::string option);
};

// A built-in script of the runner's user, written in the script language.
struct AppScenario {
    std::string name;
    std::string summary;
    std::vector<AppScenarioOption> options;
    std::string script; // with {name} placeholders, always inside quotes
    // Run first, with the same options, on a data folder whose backend holds no account yet;
    // empty: none.
    std::string withoutFamily;
    // Its actions' steps go where the script names them ("@at") or after `script`, then come these
    // closing steps.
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
    // Its script with the options filled in (by --set, then by the actions that fill them) and the
    // actions' steps in place, ready to read; an action it does not take, an option filled twice or
    // a bad value is std::invalid_argument.
    static std::string Script(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                              const std::vector<AppScenarioPress>& presses = {});
    // Its steps for a data folder without an account, filled in; empty when it has none.
    static std::string ScriptWithoutFamily(const AppScenario& scenario,
                                           const std::map<std::string, std::string>& set,
                                           const std::vector<AppScenarioPress>& presses = {});
    // What --show-scenario prints: a header of comments naming the scenario and its options,
    // then the filled script, which runs as it stands when saved to a file.
    static std::string Show(const AppScenario& scenario, const std::map<std::string, std::string>& set,
                            const std::vector<AppScenarioPress>& presses = {});
};

} // namespace TovixCli
