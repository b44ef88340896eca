/*
 * Passes the arguments after the program's name to TovixCommand and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/ProgressBar.h"
#include "cli/TovixCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return TovixCli::TovixCommand::Run(arguments, std::cout, std::cerr,
                                       TovixCli::ProgressBar::IsTerminal(STDOUT_FILENO));
}
