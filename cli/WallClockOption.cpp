/*
 * Adds the `--at` option, which checks a local time and stores it for the caller.
 */
#include "cli/WallClockOption.h"

#include <string>

#include <CLI/CLI.hpp>

#include "core/utils/TextParse.h"

namespace TovixCli {

CLI::Option* AddWallClockOption(CLI::App& command, std::optional<std::chrono::local_seconds>& at) {
    const CLI::Validator localTime(
        [](const std::string& text) {
            const auto parsed = TovixCore::ParseLocalDateTime(text);
            return parsed ? std::string() : parsed.error();
        },
        "YYYY-MM-DDTHH:MM[:SS]");
    // The check runs before the callback, so the callback can take the parsed value without
    // testing it. `at` is held by reference and must outlive the parse.
    return command
        .add_option_function<std::string>(
            "--at", [&at](const std::string& text) { at = *TovixCore::ParseLocalDateTime(text); },
            "Start the wall clock at this local time, then run it with the frames")
        ->check(localTime);
}

} // namespace TovixCli
