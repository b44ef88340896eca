#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "cli/PlayCommand.h"
#include "cli/ProgressBar.h"

int main(int argc, char** argv) {
    CLI::App app{"tovix: the tooth-brushing game on the desktop, over the simulated phone"};
    app.require_subcommand(1);
    TovixCli::PlayOptions play;
    CLI::App& playCommand = TovixCli::PlayCommand::AddTo(app, play);
    CLI11_PARSE(app, argc, argv);

    try {
        if (playCommand.parsed()) {
            TovixCli::PlayCommand(play).Run(std::cout, TovixCli::ProgressBar::IsTerminal(STDOUT_FILENO));
        }
    } catch (const std::exception& error) {
        std::cerr << "tovix: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
