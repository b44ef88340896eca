/*
 * Offers the `play` subcommand and plays one whole game with a scripted child. AddTo binds the
 * command line to a PlayOptions, the constructor checks the values again, and Run does the work.
 * Run's order matters: what can be refused is checked before the session exists, the profile is
 * signed in before its brushing time is stored, and that is stored before the scene is built. The
 * finished game gives a GameRecord, which can go to a JSON file, is printed as a debrief and is
 * returned. Failures are thrown as exceptions.
 */
#include "cli/PlayCommand.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/game/GameScene.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "cli/AppSession.h"
#include "cli/ChildModel.h"
#include "cli/GamePlay.h"
#include "cli/Snapshot.h"
#include "cli/WallClockOption.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/resources/Resources.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/session/GameDataManager.h"

namespace TovixCli {

namespace fs = std::filesystem;

namespace {

// The backend answers within a few frames; a request unanswered after this many has failed.
constexpr int kAnswerFrames = 120;

// Refused before anything is saved: a world the assets do not list, named with those they do.
void CheckWorld(const std::string& world) {
    // No name means the default world, so there is nothing to look up. Any other name must match a
    // level name exactly, upper and lower case included.
    if (world.empty()) {
        return;
    }
    // Run makes this check before it has a session, so the list is loaded through a Resources
    // object of its own and not through an engine.
    const auto list = Havlora::LevelConfigurationList::Load(engine::Resources());
    std::vector<std::string> names;
    for (const Havlora::MapLevelConfig& config : list.MapLevelConfigurations) {
        if (config.levelName == world) {
            return;
        }
        names.push_back(config.levelName);
    }
    throw std::invalid_argument(
        fmt::format("no world named \"{}\"; the worlds are: {}", world, fmt::join(names, ", ")));
}

} // namespace

// Finds out by trying: it opens the file for writing and leaves things as they were, so a bad path
// is refused before the game is played and not after it. An empty path means the file was not
// asked for; `what` names it in the messages.
void PlayCommand::CheckWritable(const fs::path& path, const char* what) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    // Asked first so that a folder gets a message of its own. With the error_code form a path that
    // cannot be examined does not throw here; the attempt to open it below then gives the reason.
    if (fs::is_directory(path, error)) {
        throw std::runtime_error(
            fmt::format("cannot write the {} to {}: it is a folder", what, path.string()));
    }
    // Must be read before the probe, because opening the file creates it. Append mode leaves the
    // content of an existing file untouched.
    const bool existed = fs::exists(path, error);
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    // Saved right after the opening, before another library call can change errno.
    const int reason = errno;
    if (!probe) {
        throw std::runtime_error(
            fmt::format("cannot write the {} to {}: {}", what, path.string(), std::strerror(reason)));
    }
    // Closed before it is removed, as some platforms do not remove a file that is still open. Only
    // a file the probe itself made is removed.
    probe.close();
    if (!existed) {
        fs::remove(path, error);
    }
}

namespace {

// Signs the family account in on the session's phone, making it when the phone has none.
class SignIn {
public:
    // Keeps a reference to the session, which must outlive it; `frameStep` is the game time that
    // each tick of the waits adds.
    SignIn(AppSession& session, float frameStep) : session_(session), frameStep_(frameStep) {}

    // The profile of that name current on the family account, made when it is missing.
    std::shared_ptr<Havlora::Profile> Profile(const std::string& name) {
        HavloraBackendConnector& connector = session_.Connector();
        // Without a signed-in account the backend refuses the connection: the account is made.
        bool refused = false;
        // Connected before ConnectOnStart, so that a refusal is heard even if it comes during that
        // call.
        const auto refusal =
            connector.OnConnectionFailure().Connect([&](Havlora::ConnectionErrorID) { refused = true; });
        connector.ConnectOnStart();
        // Ends on a profile or on a refusal, whichever comes first. Its result is not needed:
        // after a refusal and after no answer alike, HasProfile is false and the account is made.
        TickUntil([&] { return connector.HasProfile() || refused; });
        if (!connector.HasProfile()) {
            connector.CreateAccount(name, PlayCommand::kAccountEmail, PlayCommand::kChildAge);
            if (!TickUntil([&] { return connector.HasProfile(); })) {
                throw std::runtime_error("the simulated backend made no account");
            }
        }
        // An account made just now was given this name, and an older one may still have it current
        // from an earlier run; in either case there is nothing to switch.
        if (connector.CurrentProfile()->Name() == name) {
            return connector.CurrentProfile();
        }
        // The account's other profiles are searched before one is made, so playing again under a
        // known name uses the same profile and its saves.
        if (!Named(name)) {
            connector.CreateProfile(name, PlayCommand::kChildAge);
            if (!TickUntil([&] { return Named(name) != nullptr; })) {
                throw std::runtime_error("the simulated backend made no profile \"" + name + "\"");
            }
        }
        // The switch goes by ID and may take some frames, so the profile is returned only once the
        // connector gives it as current. Named cannot be null here: the lines above found the
        // profile or waited for it.
        connector.SetCurrentProfile(Named(name)->ID());
        if (!TickUntil(
                [&] { return connector.CurrentProfile() && connector.CurrentProfile()->Name() == name; })) {
            throw std::runtime_error("the profile \"" + name + "\" could not be made current");
        }
        return connector.CurrentProfile();
    }

private:
    // Ticks until `done`, for at most kAnswerFrames; false when it never was.
    bool TickUntil(const std::function<bool()>& done) {
        // Tests before each tick and once more after the last, so a request answered in the final
        // frame still counts. If `done` holds from the start, no tick is run.
        for (int frame = 0; frame < kAnswerFrames; ++frame) {
            if (done()) {
                return true;
            }
            session_.Engine().Tick(frameStep_);
        }
        return done();
    }

    // Gives the first profile with exactly this name, or null when there is none or the connector
    // has no list yet. Empty entries in the list are passed over.
    std::shared_ptr<Havlora::Profile> Named(const std::string& name) const {
        const auto profiles = session_.Connector().Profiles();
        if (!profiles) {
            return nullptr;
        }
        const auto found = std::find_if(profiles->begin(), profiles->end(), [&](const auto& profile) {
            return profile && profile->Name() == name;
        });
        return found == profiles->end() ? nullptr : *found;
    }

    AppSession& session_;
    float frameStep_;
};

// The data folder is passed in because `options.data` is empty when the default is used, and the
// record should name the folder really used. A duration that was not given is written as null,
// which keeps it apart from a chosen one.
nlohmann::json OptionsJson(const PlayOptions& options, const fs::path& data) {
    return {{"skill", options.skill},
            {"seed", options.seed},
            {"duration", options.duration ? nlohmann::json(*options.duration) : nlohmann::json(nullptr)},
            {"profile", options.profile},
            {"world", options.world},
            {"fps", options.fps},
            {"camera", {options.cameraWidth, options.cameraHeight}},
            {"data", data.string()}};
}

} // namespace

// Tries XDG_DATA_HOME, then HOME, then the temporary folder, and treats a variable set to empty
// text as not set. With only HOME=/home/kid it gives /home/kid/.local/share/tovix.
fs::path PlayCommand::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "tovix";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "tovix";
    }
    return fs::temp_directory_path() / "tovix";
}

// Trimming serves the test only: a name with blanks around it is accepted and kept as given. The
// command line and the constructor both use this check.
void PlayCommand::CheckProfileName(const std::string& name) {
    if (name.empty()) {
        throw std::invalid_argument("a profile needs a name, and this one is empty");
    }
    if (TovixCore::Trim(name).empty()) {
        throw std::invalid_argument("a profile needs a name, and this one is only blanks");
    }
}

// The options are bound by reference and filled when the command line is parsed, so `options` must
// live until then. The values it holds now are the defaults shown in the help.
CLI::App& PlayCommand::AddTo(CLI::App& app, PlayOptions& options) {
    CLI::App& play = *app.add_subcommand("play", "Play one whole game with a scripted child");
    play.add_option("--skill", options.skill, "The child's skill, 0 (beginner) to 1 (no mistakes)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // A validator answers with empty text to accept and with a message to refuse: 0.8
                // passes and 1.5 does not. NaN is refused too, since it fails both comparisons.
                const auto value = TovixCore::ParseFloat(text, TovixCore::NumberText::Lenient);
                if (value && *value >= 0 && *value <= 1) {
                    return {};
                }
                return "wants a number from 0 to 1, not \"" + text + "\"";
            },
            "0 to 1"))
        ->capture_default_str();
    play.add_option("--seed", options.seed, "Seed of the child's mistakes and pauses")->capture_default_str();
    play.add_option("--duration", options.duration,
                    "The profile's brushing time in seconds, kept for its later games as the app keeps it")
        ->check(CLI::Range(1, 3600));
    play.add_option("--profile", options.profile, "The child's profile name (made when missing)")
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                // CLI11 expects the reason as returned text, so the exception of the shared check
                // is turned into its message.
                try {
                    CheckProfileName(name);
                } catch (const std::invalid_argument& refused) {
                    return refused.what();
                }
                return {};
            },
            "NAME"))
        ->capture_default_str();
    play.add_option("--world", options.world, "The world played, by level name (default: the first)");
    play.add_flag("--realtime", options.realtime, "Pace the frames to the clock");
    play.add_option("--fps", options.fps, "Frames per second of game time")
        ->check(CLI::Range(10, 240))
        ->capture_default_str();
    play.add_option("--camera-width", options.cameraWidth, "Width of the simulated camera's picture")
        ->check(CLI::Range(16, 4096))
        ->capture_default_str();
    play.add_option("--camera-height", options.cameraHeight, "Height of the simulated camera's picture")
        ->check(CLI::Range(16, 4096))
        ->capture_default_str();
    play.add_option("--json", options.json, "Write the record of the game to this file");
    play.add_option("--snapshot", options.snapshot, "Write the screen of the game's last frame as a PNG");
    // default_str sets only what the help shows. `options.data` stays empty when the option is not
    // given, and DataFolder puts in the default later.
    play.add_option(
            "--data", options.data,
            "Data folder of the phone's backend and the app's saves, printed by each run. Not given: every "
            "run of this user, from any checkout, shares the default shown")
        ->default_str(DefaultDataFolder().string());
    AddWallClockOption(play, options.at);
    return play;
}

PlayCommand::PlayCommand(PlayOptions options) : options_(std::move(options)) {
    ChildModel::TemperOf(options_.skill); // a bad skill is refused before anything starts
    // Checked here as well as on the command line, because a PlayOptions can also be filled in by
    // code.
    CheckProfileName(options_.profile);
    // Run divides by this value to get the length of a frame.
    if (options_.fps <= 0) {
        throw std::invalid_argument("frames per second must be positive");
    }
}

fs::path PlayCommand::DataFolder() const {
    return options_.data.empty() ? DefaultDataFolder() : options_.data;
}

GameRecord PlayCommand::Run(std::ostream& out, bool progressBar) {
    const fs::path data = DataFolder();
    // Flushed at once, so the folder is known even when a check below throws.
    out << "data folder: " << data.string() << '\n' << std::flush;
    // Nothing is saved before these.
    CheckWorld(options_.world);
    CheckWritable(options_.json, "game record");
    CheckWritable(options_.snapshot, "snapshot");

    // The engine and the profile used below come from this session, so it has to live until the
    // game is over.
    AppSession session({data, options_.at, {}});
    engine::Engine& engine = session.Engine();
    const float frameStep = 1.0f / static_cast<float>(options_.fps);
    const auto profile = SignIn(session, frameStep).Profile(options_.profile);
    // The key ends in the profile's ID, so the profile must be signed in first. The time is set
    // before the scene is built, so that it is in place for this game; without the option the
    // stored value is left alone.
    if (options_.duration) {
        engine.Settings().SetInt(Havlora::GameDataManager::brushingTimeKey + Havlora::Profile::GetID(profile),
                                 *options_.duration);
    }
    const TovixApp::GameScene::Handles scene =
        TovixApp::GameScene::Build(engine, {options_.world, options_.cameraWidth, options_.cameraHeight});

    GamePlay::Options play;
    play.child = {options_.skill, options_.seed};
    play.frameStep = frameStep;
    play.realtime = options_.realtime;
    play.progressBar = progressBar;
    play.snapshot = !options_.snapshot.empty();
    // `record` refers into this result, so what SetOptions adds goes into the same record that is
    // written, printed and returned.
    GamePlay::Result result = GamePlay::Play(session, scene, profile, play, out);
    GameRecord& record = result.record;
    record.SetOptions(OptionsJson(options_, data));

    if (!options_.snapshot.empty()) {
        // There are two ways to have no picture: the outer value is missing when the game never
        // ended, and the inner one holds an error when the last frame could not be drawn. The
        // message tells them apart.
        if (!result.lastFrame || !*result.lastFrame) {
            throw std::runtime_error("no snapshot for " + options_.snapshot.string() + ": " +
                                     (result.lastFrame ? result.lastFrame->error() : "the game never ended"));
        }
        Snapshot::Write(**result.lastFrame, options_.snapshot);
        // Pictures that were missing are only listed; the snapshot has been written all the same.
        for (const std::string& missing : result.missingPictures) {
            out << "snapshot: no picture " << missing << '\n';
        }
    }
    if (!options_.json.empty()) {
        record.Write(options_.json);
    }
    PrintDebrief(out, record);
    return record;
}

// Prints the record for a reader, and only one line when the game left no debrief. Most empty
// parts say "none", so that nothing to tell differs from a part left out.
void PlayCommand::PrintDebrief(std::ostream& out, const GameRecord& record) {
    const auto& debrief = record.GetDebrief();
    if (!debrief) {
        out << "no debrief\n";
        return;
    }
    out << fmt::format("score {}%  tier {}: {}\n", debrief->score, debrief->tier, debrief->tierText);
    out << "mask won: " << (debrief->mask.empty() ? "none" : debrief->mask) << '\n';
    out << fmt::format("diamonds {}  monsters placed {}  killed {}\n", debrief->diamonds, record.Placed(),
                       record.Kills());
    out << "seconds per zone:\n";
    for (const ZoneSeconds& zone : debrief->zones) {
        out << fmt::format("  {:5.1f}  {}\n", zone.seconds, zone.name);
    }
    out << fmt::format("games finished by this profile: {}\n", debrief->finishedGames);
    // Present only when a saved amount is known; otherwise the line is left out.
    if (debrief->savedDiamonds) {
        out << fmt::format("diamonds saved: {}\n", *debrief->savedDiamonds);
    }
    out << fmt::format("shop items owned: {}\n",
                       debrief->shopItems.empty() ? std::string("none")
                                                  : fmt::format("{}", fmt::join(debrief->shopItems, ", ")));
    if (!record.TutorialSteps().empty()) {
        out << fmt::format("first game's lesson: {}\n", fmt::join(record.TutorialSteps(), ", "));
    }
    // These entries are JSON, and `at` and `get` throw when a field is missing or has another
    // type, so the names and types here must match what the record stores.
    for (const auto& spit : record.SpitPause()) {
        out << fmt::format("spit pause {} at {:.3f} s, {:.1f} s of the game left\n",
                           spit.at("event").get<std::string>(), spit.at("time").get<double>(),
                           spit.at("timeLeft").get<double>());
    }
    if (record.SpitPause().empty()) {
        out << "spit pause: none\n";
    }
    out << fmt::format("end panels: {}\n", record.EndPanels().empty()
                                               ? std::string("none")
                                               : fmt::format("{}", fmt::join(record.EndPanels(), ", ")));
    if (record.DebriefHookRecords().empty()) {
        out << "debrief hooks: none\n";
    }
    for (const auto& hooks : record.DebriefHookRecords()) {
        out << "debrief hooks:\n";
        // Each value under "keys" must be a JSON string: a number stored there would make `get`
        // throw instead of being printed.
        for (const auto& [key, value] : hooks.at("keys").items()) {
            out << fmt::format("  key {} = {}\n", key, value.get<std::string>());
        }
        for (const auto& event : hooks.at("events")) {
            out << fmt::format("  event {} label {} data {}\n", event.at("name").get<std::string>(),
                               event.at("label").get<std::string>(), event.at("data").get<std::string>());
        }
    }
}

} // namespace TovixCli
