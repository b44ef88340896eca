#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/AppScenarios.h"
#include "cli/AppSeams.h"

namespace CLI {
class App;
}

namespace TovixCli {

struct AppOptions {
    std::filesystem::path script; // a script file; empty: a scenario
    std::string scenario;
    std::string showScenario;
    // NAME=VALUE, a scenario's options.
    std::vector<std::string> set;
    // The scenario's actions (--diamonds N, --try ID, --child NAME...) in the order given.
    std::vector<AppScenarioPress> presses;
    std::filesystem::path json;     // empty: no record file
    std::filesystem::path snapshot; // a folder; empty: no pictures
    std::filesystem::path data;     // empty: the per-user default
    // The local time the wall clock starts at; none: the system's clock.
    std::optional<std::chrono::local_seconds> at;
    int fps = 60;
};

// `tovix app`: the app from its start-up scene over the simulated phone, in the data folder of
// `tovix play`, used by a scripted user (a script file, or a built-in scenario) one step a line.
// It prints what happens as it happens and, at the end, what is stored.
class AppCommand {
public:
    static constexpr int kFailed = 1;      // an expectation or a step failed, or the app could not run
    static constexpr int kScriptError = 2; // the script cannot be read

    // The `app` subcommand with its options, which fill `options`.
    static CLI::App& AddTo(CLI::App& app, AppOptions& options);

    AppCommand(AppOptions options, AppSeams seams);

    // Runs the script; 0 when every step went through. A script that cannot be read, or a
    // scenario or option that does not exist, is refused on `err` with status 2 before anything
    // starts; a record file or picture folder that cannot be written, with status 1.
    int Run(std::ostream& out, std::ostream& err);

private:
    struct Script;
    Script Read() const;

    AppOptions options_;
    AppSeams seams_;
};

} // namespace TovixCli
