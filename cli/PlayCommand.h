#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/GameRecord.h"

namespace CLI {
class App;
}

namespace TovixCli {

struct PlayOptions {
    double skill = 0.8;
    std::uint32_t seed = 1;
    // The profile's brushing time in seconds; none: the one it has.
    std::optional<int> duration;
    std::string profile = "Sam";
    // By level name; empty: the first world.
    std::string world;
    bool realtime = false;
    int fps = 60;
    // The simulated camera's picture: every frame draws it, so its size is the run's main cost.
    int cameraWidth = 64;
    int cameraHeight = 36;
    std::filesystem::path json;     // empty: no record file
    std::filesystem::path snapshot; // empty: no picture
    std::filesystem::path data;     // empty: the per-user default
    // The local time the wall clock starts at; none: the system's clock.
    std::optional<std::chrono::local_seconds> at;
};

// `tovix play`: one whole game of the game scene over the simulated phone, played by a scripted
// child in fixed frames, with the phone's backend and the app's saves in a data folder so that
// one run's progress is the next run's start.
class PlayCommand {
public:
    static constexpr const char* kAccountEmail = "family@tovix.local";
    static constexpr std::int32_t kChildAge = 7;

    // $XDG_DATA_HOME/tovix, else ~/.local/share/tovix, else a folder under the temporary one.
    static std::filesystem::path DefaultDataFolder();
    // The `play` subcommand with its options, which fill `options`.
    static CLI::App& AddTo(CLI::App& app, PlayOptions& options);

    explicit PlayCommand(PlayOptions options);

    // Plays one game and prints its debrief to `out`; the progress bar goes there too when asked.
    // Raises std::runtime_error when the game cannot be set up or does not end.
    GameRecord Run(std::ostream& out, bool progressBar);

    static void PrintDebrief(std::ostream& out, const GameRecord& record);

private:
    PlayOptions options_;
};

} // namespace TovixCli
