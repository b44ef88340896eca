#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace TovixCli {

struct AppSeams;

// The `tovix` command line: its subcommands, what they print and the exit code.
class TovixCommand {
public:
    TovixCommand() = delete;

    // Runs the command line given without the program's name. Output and the progress bar (when
    // `terminal`) go to `out`, the help too; a refused command line and a failed run go to
    // `err`. 0 when the command ran, the parser's code for a command line it refuses, 1 for a
    // run that failed.
    // `app` exits with its own statuses (see AppCommand). The app as this build wires it.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool terminal);
    // With the app's scenes and screens given by `seams`.
    static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool terminal, const AppSeams& seams);
};

} // namespace TovixCli
