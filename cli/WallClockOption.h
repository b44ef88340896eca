#pragma once

#include <chrono>
#include <optional>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace TovixCli {

// `--at YYYY-MM-DDTHH:MM[:SS]`: the local time the engine's wall clock starts at, to run with
// the frames from there. A text that is no such time is refused with the reason.
CLI::Option* AddWallClockOption(CLI::App& command, std::optional<std::chrono::local_seconds>& at);

} // namespace TovixCli
