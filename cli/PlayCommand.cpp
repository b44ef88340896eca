#include "cli/PlayCommand.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/composition/ProjectContext.h"
#include "app/game/GameScene.h"
#include "bridge/ar/ARObject.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "cli/ChildModel.h"
#include "cli/DebriefTexts.h"
#include "cli/EnemyWatcher.h"
#include "cli/ProgressBar.h"
#include "cli/Snapshot.h"
#include "cli/WallClockOption.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/loop/TovixGame.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/session/GameDataManager.h"
#include "game/stores/GameDataUtils.h"
#include "game/tutorials/BubblesTutorial.h"
#include "game/tutorials/MonsterBossTutorial.h"
#include "game/tutorials/MonsterTutorial.h"
#include "game/tutorials/StartBrushingTutorial.h"
#include "game/tutorials/TovixTutorial.h"
#include "platform/java/JavaClass.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"

namespace TovixCli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.db";
constexpr const char* kBackendFile = "backend.db";
constexpr const char* kGalleryFolder = "Gallery";
// The backend answers within a few frames; a request unanswered after this many has failed.
constexpr int kAnswerFrames = 120;
// After the end: the save and the brushing record are sent at late frames.
constexpr double kAfterEndSeconds = 2;
// Beyond the game's length: the face lock, the intro and the pauses a child may take.
constexpr double kGraceSeconds = 600;

platform::SimulatedBackendWrapper& BackendOf(platform::SimulatedPhone& phone) {
    platform::JavaClass provider(phone.Bridge(), platform::SimulatedApiProvider::className);
    const auto wrapper = provider.CallStatic<platform::JavaObject>("getBackendWrapper");
    auto* backend = dynamic_cast<platform::SimulatedBackendWrapper*>(wrapper.Instance().get());
    if (backend == nullptr) {
        throw std::runtime_error("the simulated phone has no backend wrapper");
    }
    return *backend;
}

// Refused before anything is saved: a world the assets do not list, named with those they do.
void CheckWorld(const std::string& world) {
    if (world.empty()) {
        return;
    }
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

// Refused before anything is saved: a file that cannot be written at the end of the game. A file
// made to try it is taken away again; one that was there is left as it was.
void CheckWritable(const fs::path& path, const char* what) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    if (fs::is_directory(path, error)) {
        throw std::runtime_error(
            fmt::format("cannot write the {} to {}: it is a folder", what, path.string()));
    }
    const bool existed = fs::exists(path, error);
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    const int reason = errno;
    if (!probe) {
        throw std::runtime_error(
            fmt::format("cannot write the {} to {}: {}", what, path.string(), std::strerror(reason)));
    }
    probe.close();
    if (!existed) {
        fs::remove(path, error);
    }
}

const engine::SceneObject* FindTagged(const engine::SceneObject& object, const std::string& tag) {
    if (object.Tag() == tag) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (const auto* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// The camera picture panel's shape, which the phone films for: the panel stays hidden until the
// camera is ready, so it is looked for among hidden objects too.
float ShownAspect(engine::Engine& engine) {
    const engine::SceneObject* panel = nullptr;
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (panel == nullptr) {
                panel = FindTagged(*root, Havlora::ARObject::CameraRendererTag);
            }
        }
    }
    const auto* rect = panel != nullptr ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return 0;
    }
    const engine::Vector2 size = rect->RectSize();
    return size.x > 0 && size.y > 0 ? size.x / size.y : 0;
}

// One run: the engine over its data folder, the phone, the composition, the signed-in profile
// and the game scene.
class Session {
public:
    Session(const PlayOptions& options, fs::path data)
        : options_(options), data_(std::move(data)),
          child_(std::make_shared<ChildModel>(ChildModel::Options{options.skill, options.seed})) {
        fs::create_directories(data_);
        engine_ = std::make_unique<engine::Engine>(
            std::make_unique<engine::SqliteSettingsStore>(data_ / kSettingsFile));
        engine_->Settings().SetString(Havlora::GameDataUtils::dataPathKey, data_.string());
        engine_->Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, data_.string());
        phone_ = std::make_unique<platform::SimulatedPhone>(*engine_);
        phone_->UseGalleryFolder(data_ / kGalleryFolder);
        backend_ = &BackendOf(*phone_);
        backend_->OpenDatabase((data_ / kBackendFile).string());
        phone_->CameraController().SetChild(platform::ScriptedChild(ChildModel::ScriptOf(child_)));
        context_.Install(*engine_, engine_->Services());
        connector_ = engine_->Services().Resolve<HavloraBackendConnector>();
        engine_->CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector_);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Engine& Engine() { return *engine_; }
    platform::SimulatedPhone& Phone() { return *phone_; }
    platform::SimulatedBackendWrapper& Backend() { return *backend_; }
    const ChildModel& Child() const { return *child_; }
    float FrameStep() const { return 1.0f / static_cast<float>(options_.fps); }

    void Tick() { engine_->Tick(FrameStep()); }

    // Ticks until `done`, for at most kAnswerFrames; false when it never was.
    bool TickUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kAnswerFrames; ++frame) {
            if (done()) {
                return true;
            }
            Tick();
        }
        return done();
    }

    // The profile of that name current on the family account, made when it is missing.
    std::shared_ptr<Havlora::Profile> SignIn(const std::string& name) {
        // Without a signed-in account the backend refuses the connection: the account is made.
        bool refused = false;
        const auto refusal =
            connector_->OnConnectionFailure().Connect([&](Havlora::ConnectionErrorID) { refused = true; });
        connector_->ConnectOnStart();
        TickUntil([&] { return connector_->HasProfile() || refused; });
        if (!connector_->HasProfile()) {
            connector_->CreateAccount(name, PlayCommand::kAccountEmail, PlayCommand::kChildAge);
            if (!TickUntil([&] { return connector_->HasProfile(); })) {
                throw std::runtime_error("the simulated backend made no account");
            }
        }
        if (connector_->CurrentProfile()->Name() == name) {
            return connector_->CurrentProfile();
        }
        if (!Named(name)) {
            connector_->CreateProfile(name, PlayCommand::kChildAge);
            if (!TickUntil([&] { return Named(name) != nullptr; })) {
                throw std::runtime_error("the simulated backend made no profile \"" + name + "\"");
            }
        }
        connector_->SetCurrentProfile(Named(name)->ID());
        if (!TickUntil([&] {
                return connector_->CurrentProfile() && connector_->CurrentProfile()->Name() == name;
            })) {
            throw std::runtime_error("the profile \"" + name + "\" could not be made current");
        }
        return connector_->CurrentProfile();
    }

private:
    std::shared_ptr<Havlora::Profile> Named(const std::string& name) const {
        const auto profiles = connector_->Profiles();
        if (!profiles) {
            return nullptr;
        }
        const auto found = std::find_if(profiles->begin(), profiles->end(), [&](const auto& profile) {
            return profile && profile->Name() == name;
        });
        return found == profiles->end() ? nullptr : *found;
    }

    PlayOptions options_;
    fs::path data_;
    std::shared_ptr<ChildModel> child_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::SimulatedPhone> phone_;
    platform::SimulatedBackendWrapper* backend_ = nullptr; // owned by the phone's API provider
    TovixApp::ProjectContext context_;
    std::shared_ptr<HavloraBackendConnector> connector_;
};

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

nlohmann::json SentBrushingJson(const platform::SimulatedBrushingRecord& brushing) {
    const nlohmann::json processed =
        engine::json::Parse(brushing.processedData).value_or(nlohmann::json(brushing.processedData));
    return {{"sent", true},
            {"game", brushing.game},
            {"duration", brushing.duration},
            {"goalDuration", brushing.goalDuration},
            {"quality", brushing.quality},
            {"coins", brushing.coins},
            {"points", brushing.points},
            {"timestampMs", brushing.timestampMs},
            {"processedData", processed}};
}

nlohmann::json KeptBrushingJson(const Havlora::BrushingBuilder& builder, const engine::WallClock& clock) {
    const Havlora::Brushing brushing = builder.ToBrushing(Havlora::LocalNow(clock));
    const nlohmann::json processed =
        engine::json::Parse(brushing.ProcessedData).value_or(nlohmann::json(brushing.ProcessedData));
    return {{"sent", false},
            {"duration", brushing.Duration},
            {"goalDuration", brushing.GoalDuration},
            {"quality", brushing.Quality},
            {"coins", brushing.Coins},
            {"points", brushing.Points},
            {"processedData", processed}};
}

// Seconds per zone of the brushing record, in its order, named in the debrief's language.
std::vector<ZoneSeconds> ZonesOf(const Havlora::BrushingBuilder* builder, const DebriefTexts& texts) {
    std::vector<ZoneSeconds> zones;
    if (builder == nullptr) {
        return zones;
    }
    for (const Havlora::HVBrushingZone& zone : builder->Data().brushingZones) {
        double total = 0;
        for (const Havlora::HVBrushingPass& pass : zone.BrushingPasses) {
            total += pass.EffectiveTime / 10.0;
        }
        zones.push_back({zone.ZoneKey, texts.Text(zone.ZoneKey), total});
    }
    return zones;
}

// The guided step as the record names it; empty for none.
std::string StepName(const Havlora::TovixTutorialObject* step) {
    if (step == nullptr) {
        return {};
    }
    if (dynamic_cast<const Havlora::StartBrushingTutorial*>(step) != nullptr) {
        return "start brushing";
    }
    if (dynamic_cast<const Havlora::BubblesTutorial*>(step) != nullptr) {
        return "bubbles";
    }
    if (dynamic_cast<const Havlora::MonsterBossTutorial*>(step) != nullptr) {
        return "boss";
    }
    if (dynamic_cast<const Havlora::MonsterTutorial*>(step) != nullptr) {
        return "monster";
    }
    return "step";
}

} // namespace

fs::path PlayCommand::DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "tovix";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "tovix";
    }
    return fs::temp_directory_path() / "tovix";
}

void PlayCommand::CheckProfileName(const std::string& name) {
    if (name.empty()) {
        throw std::invalid_argument("a profile needs a name, and this one is empty");
    }
    if (TovixCore::Trim(name).empty()) {
        throw std::invalid_argument("a profile needs a name, and this one is only blanks");
    }
}

CLI::App& PlayCommand::AddTo(CLI::App& app, PlayOptions& options) {
    CLI::App& play = *app.add_subcommand("play", "Play one whole game with a scripted child");
    play.add_option("--skill", options.skill, "The child's skill, 0 (beginner) to 1 (no mistakes)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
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
    CheckProfileName(options_.profile);
    if (options_.fps <= 0) {
        throw std::invalid_argument("frames per second must be positive");
    }
}

fs::path PlayCommand::DataFolder() const {
    return options_.data.empty() ? DefaultDataFolder() : options_.data;
}

GameRecord PlayCommand::Run(std::ostream& out, bool progressBar) {
    const fs::path data = DataFolder();
    out << "data folder: " << data.string() << '\n' << std::flush;
    // Nothing is saved before these.
    CheckWorld(options_.world);
    CheckWritable(options_.json, "game record");
    CheckWritable(options_.snapshot, "snapshot");

    Session session(options_, data);
    engine::Engine& engine = session.Engine();
    if (options_.at) {
        engine.GetWallClock().StartAt(*options_.at);
    }
    const auto profile = session.SignIn(options_.profile);
    if (options_.duration) {
        engine.Settings().SetInt(Havlora::GameDataManager::brushingTimeKey + Havlora::Profile::GetID(profile),
                                 *options_.duration);
    }
    const std::size_t brushingsBefore = session.Backend().Store().Brushings(profile->ID()).size();

    const TovixApp::GameScene::Handles scene =
        TovixApp::GameScene::Build(engine, {options_.world, options_.cameraWidth, options_.cameraHeight});
    if (scene.game == nullptr || scene.gameData == nullptr) {
        throw std::runtime_error("the game scene has no game");
    }
    TovixHavlora::TovixGame& game = *scene.game;
    Havlora::GameDataManager& gameData = *scene.gameData;
    // The camera's picture fills the panel stretched: the child is filmed for the panel's shape.
    session.Phone().CameraController().SetShownAspect(ShownAspect(engine));

    GameRecord record;
    record.SetOptions(OptionsJson(options_, data));
    const auto now = [&] { return engine.GetTime().time; };
    const auto combo =
        Havlora::GameDataManager::OnComboEvent.Connect([&] { record.Combo(now(), gameData.ComboIndex); });
    const auto comboReset =
        Havlora::GameDataManager::OnComboResetEvent.Connect([&] { record.ComboReset(now()); });
    const auto coins = Havlora::GameDataManager::OnCollectiblesCountChange.Connect(
        [&](std::int32_t total) { record.Coins(now(), total); });
    const auto boss = Havlora::GameDataManager::OnBossSpawn.Connect([&] { record.BossSpawn(now()); });
    // The last frame of play, before the end takes anything away.
    Snapshot snapshot(engine.Assets());
    std::optional<tl::expected<engine::Texture2D, std::string>> lastFrame;
    const auto ending = game.OnGameEnd().Connect([&] {
        if (!options_.snapshot.empty()) {
            lastFrame = snapshot.Take(engine, session.Phone().CameraController());
        }
    });

    ProgressBar bar(out, progressBar);
    EnemyWatcher enemies(record, now);
    struct Watched {
        int objective = -1;
        std::int32_t zone = -1;
        std::int32_t hint = -1;
        bool paused = false;
        bool alert = false;
        const Havlora::TovixTutorialObject* step = nullptr;
    } last;
    // A first game's lesson; none in any later game, whose scene drops it.
    const auto tutorial = [&]() -> std::weak_ptr<Havlora::TovixTutorial> {
        auto* object = engine.FindWithTag(Havlora::TovixTutorial::TutorialTag);
        auto* found = object != nullptr ? object->GetComponent<Havlora::TovixTutorial>() : nullptr;
        return found != nullptr ? found->WeakFromThis<Havlora::TovixTutorial>()
                                : std::weak_ptr<Havlora::TovixTutorial>();
    }();
    std::string stepName;
    const auto observe = [&] {
        if (game.IsGameStart()) {
            const std::int32_t hint = session.Phone().CameraController().GameHint();
            if (game.CurrentObjectiveIndex() != last.objective || game.ZoneIndex != last.zone ||
                hint != last.hint) {
                last.objective = game.CurrentObjectiveIndex();
                last.zone = game.ZoneIndex;
                last.hint = hint;
                record.Objective(now(), game.SessionTime, last.objective, last.zone, hint);
            }
        }
        if (game.IsGamePaused() != last.paused) {
            last.paused = game.IsGamePaused();
            record.Paused(now(), last.paused, "pause");
        }
        if (game.PauseInAlert() != last.alert) {
            last.alert = game.PauseInAlert();
            record.Paused(now(), last.alert, "alert");
        }
        const auto lesson = tutorial.lock();
        const auto* step = lesson != nullptr && !lesson->IsDestroyed() ? lesson->CurrentTutorial() : nullptr;
        if (step != last.step) {
            last.step = step;
            stepName = StepName(step);
            record.TutorialStep(now(), stepName);
        }
        if (!enemies.IsListening()) {
            enemies.Listen(game.TeethInGame());
        }
        enemies.Sweep();
        const float duration = gameData.GameConfig().GameDuration;
        bar.Show({game.IsGameStart() ? game.SessionTime : duration, duration,
                  game.IsGameStart() ? game.CurrentObjectiveIndex() : -1, gameData.CollectiblesCount,
                  stepName});
    };

    const auto started = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    const auto step = [&] {
        session.Tick();
        ++frames;
        observe();
        if (options_.realtime) {
            std::this_thread::sleep_until(started +
                                          std::chrono::duration<double>(frames * session.FrameStep()));
        }
    };
    while (!game.IsGameEnd()) {
        // The profile's own length is applied once the game starts.
        const double limit = gameData.GameConfig().GameDuration + kGraceSeconds;
        if (engine.GetTime().time > limit) {
            bar.Finish();
            throw std::runtime_error(fmt::format("the game did not end within {:.0f} seconds", limit));
        }
        step();
    }
    const double end = engine.GetTime().time;
    while (engine.GetTime().time < end + kAfterEndSeconds) {
        step();
    }
    bar.Finish();
    record.TutorialStep(now(), ""); // a step still showing ends with the run

    const DebriefTexts texts =
        DebriefTexts::ForProfile(engine.Assets(), engine.Settings(), Havlora::Profile::GetID(profile));
    Debrief debrief;
    if (scene.debrief != nullptr) {
        debrief.score = scene.debrief->getPercent();
    }
    debrief.tier = Havlora::DebriefingBrushing::Tier(debrief.score);
    debrief.tierText = texts.Text(DebriefTexts::TierKey(debrief.tier));
    debrief.language = Havlora::LanguageRowName(texts.Language());
    if (const auto mask = gameData.GetUnlockMask(); mask != nullptr && game.maskIsUnlock) {
        debrief.mask = mask->ID();
    }
    debrief.diamonds = gameData.CollectiblesCount;
    debrief.zones = ZonesOf(game.Brushing(), texts);
    if (scene.bank != nullptr) {
        debrief.finishedGames = scene.bank->NbGamesPlayed();
    }
    record.SetDebrief(debrief);
    const auto brushings = session.Backend().Store().Brushings(profile->ID());
    if (brushings.size() > brushingsBefore) {
        record.SetBrushing(SentBrushingJson(brushings.back()));
    } else if (game.Brushing() != nullptr) {
        record.SetBrushing(KeptBrushingJson(*game.Brushing(), engine.GetWallClock()));
    }

    if (!options_.snapshot.empty()) {
        if (!lastFrame || !*lastFrame) {
            throw std::runtime_error("no snapshot for " + options_.snapshot.string() + ": " +
                                     (lastFrame ? lastFrame->error() : "the game never ended"));
        }
        Snapshot::Write(**lastFrame, options_.snapshot);
        for (const std::string& missing : snapshot.Missing()) {
            out << "snapshot: no picture " << missing << '\n';
        }
    }
    if (!options_.json.empty()) {
        record.Write(options_.json);
    }
    PrintDebrief(out, record);
    return record;
}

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
    if (!record.TutorialSteps().empty()) {
        out << fmt::format("first game's lesson: {}\n", fmt::join(record.TutorialSteps(), ", "));
    }
}

} // namespace TovixCli
