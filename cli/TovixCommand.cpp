/*
 * Turns a command line into one run of the play or app subcommand and an exit code. The shorter
 * Run supplies the wired seams and calls the longer one, which parses first and then runs the
 * subcommand that was named, inside a handler that turns exceptions into a message and a 1.
 */
#include "cli/TovixCommand.h"

#include <exception>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/AppCommand.h"
#include "cli/PlayCommand.h"

namespace TovixCli {

int TovixCommand::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                      bool terminal) {
    return Run(arguments, out, err, terminal, AppSeams::Wired());
}

int TovixCommand::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                      bool terminal, const AppSeams& seams) {
    CLI::App app{"tovix: the tooth-brushing game on the desktop, over the simulated phone", "tovix"};
    app.require_subcommand(1);
    PlayOptions play;
    CLI::App& playCommand = PlayCommand::AddTo(app, play);
    AppOptions appOptions;
    CLI::App& appCommand = AppCommand::AddTo(app, appOptions);
    // The parser expects the program's name first. The pointers borrow from `arguments`, which
    // must stay unchanged during the parse.
    std::vector<const char*> argv{"tovix"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& refused) {
        // A request for help arrives here as well, and exit gives it code 0.
        return app.exit(refused, out, err);
    }
    try {
        if (playCommand.parsed()) {
            PlayCommand(play).Run(out, terminal);
        }
        if (appCommand.parsed()) {
            return AppCommand(appOptions, seams).Run(out, err);
        }
    } catch (const std::exception& error) {
        err << "tovix: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace TovixCli
