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

    // $XDG_DATA_HOME/tovix, else ~/.local/share/tovix, else a folder under the temporary one:
    // one per user, shared by every checkout that names none.
    static std::filesystem::path DefaultDataFolder();
    // The `play` subcommand with its options, which fill `options`.
    static CLI::App& AddTo(CLI::App& app, PlayOptions& options);
    // A profile needs a name that is more than blanks: std::invalid_argument saying so.
    static void CheckProfileName(const std::string& name);
    // A file the run writes at its end, tried before anything is played or saved: a folder, or
    // a file that cannot be opened for writing, is std::runtime_error naming `what`. A file made
    // to try it is taken away again; one that was there is left as it was.
    static void CheckWritable(const std::filesystem::path& path, const char* what);

    // A bad skill, profile name or frame rate is std::invalid_argument.
    explicit PlayCommand(PlayOptions options);

    // Prints the data folder, plays one game and prints its debrief to `out`; the progress bar
    // goes there too when asked. An unknown world (std::invalid_argument, naming the worlds) and
    // a record or snapshot file that cannot be written (std::runtime_error) are refused before
    // anything is played or saved. Raises std::runtime_error when the game cannot be set up or
    // does not end.
    GameRecord Run(std::ostream& out, bool progressBar);

    static void PrintDebrief(std::ostream& out, const GameRecord& record);

private:
    std::filesystem::path DataFolder() const;

    PlayOptions options_;
};

} // namespace TovixCli
