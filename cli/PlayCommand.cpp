#include "cli/PlayCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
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
#include "bridge/camera/WebcamRendererConfig.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/pictures/ImageCodec.h"
#include "cli/ChildModel.h"
#include "cli/ProgressBar.h"
#include "cli/WallClockOption.h"
#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/enemies/TovixEnemy.h"
#include "game/loop/TovixGame.h"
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

// Every active enemy in the loaded scenes and the persistent one.
std::vector<Havlora::TovixEnemy*> FindEnemies(engine::Engine& engine) {
    std::vector<Havlora::TovixEnemy*> found;
    const auto collect = [&](const engine::Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (root->ActiveSelf()) {
                auto enemies = root->GetComponentsInChildren<Havlora::TovixEnemy>();
                found.insert(found.end(), enemies.begin(), enemies.end());
            }
        }
    };
    for (const auto& scene : engine.Scenes().Loaded()) {
        collect(*scene);
    }
    collect(engine.Scenes().Persistent());
    return found;
}

engine::SceneObject* FindInScenes(engine::Engine& engine,
                                  const std::function<bool(engine::SceneObject&)>& match) {
    std::function<engine::SceneObject*(engine::SceneObject&)> visit = [&](engine::SceneObject& object) {
        if (match(object)) {
            return &object;
        }
        for (const auto& child : object.Children()) {
            if (auto* hit = visit(*child)) {
                return hit;
            }
        }
        return static_cast<engine::SceneObject*>(nullptr);
    };
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (auto* hit = visit(*root)) {
                return hit;
            }
        }
    }
    return nullptr;
}

// Gives each enemy a number for as long as it lives; a number is never given twice.
class EnemyWatcher {
public:
    std::vector<EnemySighting> Look(engine::Engine& engine) {
        std::vector<EnemySighting> sightings;
        for (Havlora::TovixEnemy* enemy : FindEnemies(engine)) {
            sightings.push_back({IdOf(*enemy), static_cast<std::int32_t>(enemy->Type()), enemy->GetLife(),
                                 enemy->IsAlreadyDead()});
        }
        std::erase_if(watched_, [](const auto& entry) { return entry.first.expired(); });
        return sightings;
    }

private:
    int IdOf(Havlora::TovixEnemy& enemy) {
        for (const auto& [handle, id] : watched_) {
            if (handle.lock().get() == &enemy) {
                return id;
            }
        }
        watched_.emplace_back(enemy.WeakFromThis<Havlora::TovixEnemy>(), ++lastId_);
        return lastId_;
    }

    std::vector<std::pair<std::weak_ptr<Havlora::TovixEnemy>, int>> watched_;
    int lastId_ = 0;
};

// One run: the engine over its data folder, the phone, the composition, the signed-in profile
// and the game scene.
class Session {
public:
    explicit Session(const PlayOptions& options)
        : options_(options), data_(options.data.empty() ? PlayCommand::DefaultDataFolder() : options.data),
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
    // The picture size the phone's camera is configured for.
    std::pair<int, int> PhoneCamera() const { return phoneCamera_; }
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

    // The picture size the phone's camera is configured for: the snapshot is drawn at it.
    void ReadPhoneCamera() {
        auto config = Havlora::WebcamRendererConfig::Load(engine_->Assets());
        if (!config) {
            throw std::runtime_error("the camera configuration cannot be read: " + config.error());
        }
        phoneCamera_ = {config->WebcamW, config->WebcamH};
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
    std::pair<int, int> phoneCamera_{0, 0};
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
    nlohmann::json processed = nlohmann::json::parse(brushing.processedData, nullptr, false);
    if (processed.is_discarded()) {
        processed = brushing.processedData;
    }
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
    nlohmann::json processed = nlohmann::json::parse(brushing.ProcessedData, nullptr, false);
    return {{"sent", false},
            {"duration", brushing.Duration},
            {"goalDuration", brushing.GoalDuration},
            {"quality", brushing.Quality},
            {"coins", brushing.Coins},
            {"points", brushing.Points},
            {"processedData", processed.is_discarded() ? nlohmann::json(brushing.ProcessedData) : processed}};
}

std::map<std::string, double> SecondsPerZone(const Havlora::BrushingBuilder* builder) {
    std::map<std::string, double> seconds;
    if (builder == nullptr) {
        return seconds;
    }
    for (const Havlora::HVBrushingZone& zone : builder->Data().brushingZones) {
        double total = 0;
        for (const Havlora::HVBrushingPass& pass : zone.BrushingPasses) {
            total += pass.EffectiveTime / 10.0;
        }
        seconds[zone.ZoneKey] = total;
    }
    return seconds;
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

std::string TierText(engine::Engine& engine, std::int32_t tier) {
    const std::string name = Havlora::DebriefingBrushing::victoryTextPrefix + std::to_string(tier);
    auto* object = FindInScenes(engine, [&](engine::SceneObject& o) { return o.Name() == name; });
    if (object != nullptr) {
        if (auto* text = object->GetComponent<engine::Text>(); text != nullptr && !text->text.empty()) {
            return text->text;
        }
    }
    return name;
}

// The camera picture as the game shows it, with what the canvas wears over it; the bare camera
// picture when no canvas shows one. The camera runs small for speed, so the last frame is drawn
// again at the phone camera's size for the picture.
void WriteSnapshot(engine::Engine& engine, platform::SimulatedPhone& phone, int width, int height,
                   const fs::path& path) {
    const auto& camera = phone.CameraController();
    std::shared_ptr<engine::Texture2D> sharp;
    if (camera.LastFrame()) {
        sharp = std::make_shared<engine::Texture2D>(width, height);
        sharp->AdoptRawData(width, height, platform::ScriptedChild::Draw(*camera.LastFrame(), width, height));
        sharp->Apply();
    }
    auto* panel = FindInScenes(
        engine, [](engine::SceneObject& o) { return o.Tag() == Havlora::ARObject::CameraRendererTag; });
    auto* canvas = panel != nullptr ? panel->GetComponentInParent<engine::Canvas>() : nullptr;
    auto* shown = panel != nullptr ? panel->GetComponent<engine::RawImage>() : nullptr;
    std::vector<std::uint8_t> png;
    if (canvas != nullptr && shown != nullptr) {
        std::shared_ptr<engine::Texture2D> live = shown->texture;
        if (sharp != nullptr) {
            shown->texture = sharp;
        }
        png = Havlora::ImageCodec::EncodeToPNG(engine::CanvasPainter::Paint(canvas->Object()));
        shown->texture = std::move(live);
    } else if (sharp != nullptr) {
        png = Havlora::ImageCodec::EncodeToPNG(*sharp);
    } else {
        throw std::runtime_error("no camera picture to write to " + path.string());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write the snapshot to " + path.string());
    }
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

CLI::App& PlayCommand::AddTo(CLI::App& app, PlayOptions& options) {
    CLI::App& play = *app.add_subcommand("play", "Play one whole game with a scripted child");
    play.add_option("--skill", options.skill, "The child's skill, 0 (beginner) to 1 (no mistakes)")
        ->check(CLI::Range(0.0, 1.0))
        ->capture_default_str();
    play.add_option("--seed", options.seed, "Seed of the child's mistakes and pauses")->capture_default_str();
    play.add_option("--duration", options.duration,
                    "The profile's brushing time in seconds, kept for its later games as the app keeps it")
        ->check(CLI::Range(1, 3600));
    play.add_option("--profile", options.profile, "The child's profile name (made when missing)")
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
    play.add_option("--snapshot", options.snapshot, "Write the camera picture of the last frame as a PNG");
    play.add_option("--data", options.data, "Data folder of the phone's backend and the app's saves")
        ->default_str(DefaultDataFolder().string());
    AddWallClockOption(play, options.at);
    return play;
}

PlayCommand::PlayCommand(PlayOptions options) : options_(std::move(options)) {
    ChildModel::TemperOf(options_.skill); // a bad skill is refused before anything starts
    if (options_.fps <= 0) {
        throw std::invalid_argument("frames per second must be positive");
    }
}

GameRecord PlayCommand::Run(std::ostream& out, bool progressBar) {
    Session session(options_);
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

    session.ReadPhoneCamera();
    const TovixApp::GameScene::Handles scene =
        TovixApp::GameScene::Build(engine, {options_.world, options_.cameraWidth, options_.cameraHeight});
    if (scene.game == nullptr || scene.gameData == nullptr) {
        throw std::runtime_error("the game scene has no game");
    }
    TovixHavlora::TovixGame& game = *scene.game;
    Havlora::GameDataManager& gameData = *scene.gameData;

    GameRecord record;
    record.SetOptions(OptionsJson(options_, options_.data.empty() ? DefaultDataFolder() : options_.data));
    const auto now = [&] { return engine.GetTime().time; };
    const auto combo =
        Havlora::GameDataManager::OnComboEvent.Connect([&] { record.Combo(now(), gameData.ComboIndex); });
    const auto comboReset =
        Havlora::GameDataManager::OnComboResetEvent.Connect([&] { record.ComboReset(now()); });
    const auto coins = Havlora::GameDataManager::OnCollectiblesCountChange.Connect(
        [&](std::int32_t total) { record.Coins(now(), total); });
    const auto boss = Havlora::GameDataManager::OnBossSpawn.Connect([&] { record.BossSpawn(now()); });

    ProgressBar bar(out, progressBar);
    EnemyWatcher enemies;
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
        if (const auto lesson = tutorial.lock(); lesson != nullptr && !lesson->IsDestroyed()) {
            if (const auto* step = lesson->CurrentTutorial(); step != last.step) {
                last.step = step;
                record.TutorialStep(now(), StepName(step));
            }
        }
        record.ObserveEnemies(now(), enemies.Look(engine));
        const float duration = gameData.GameConfig().GameDuration;
        bar.Show({game.IsGameStart() ? game.SessionTime : duration, duration,
                  game.IsGameStart() ? game.CurrentObjectiveIndex() : -1, gameData.CollectiblesCount});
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

    Debrief debrief;
    if (scene.debrief != nullptr) {
        debrief.score = scene.debrief->getPercent();
    }
    debrief.tier = Havlora::DebriefingBrushing::Tier(debrief.score);
    debrief.tierText = TierText(engine, debrief.tier);
    if (const auto mask = gameData.GetUnlockMask(); mask != nullptr && game.maskIsUnlock) {
        debrief.mask = mask->ID();
    }
    debrief.diamonds = gameData.CollectiblesCount;
    debrief.secondsPerZone = SecondsPerZone(game.Brushing());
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
        WriteSnapshot(engine, session.Phone(), session.PhoneCamera().first, session.PhoneCamera().second,
                      options_.snapshot);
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
    out << fmt::format("score {}%  tier {} ({})\n", debrief->score, debrief->tier, debrief->tierText);
    out << "mask won: " << (debrief->mask.empty() ? "none" : debrief->mask) << '\n';
    out << fmt::format("diamonds {}  monsters placed {}  killed {}\n", debrief->diamonds, record.Placed(),
                       record.Kills());
    out << "seconds per zone:";
    for (const auto& [zone, seconds] : debrief->secondsPerZone) {
        out << fmt::format("  {} {:.1f}", zone, seconds);
    }
    out << '\n' << fmt::format("games finished by this profile: {}\n", debrief->finishedGames);
    if (!record.TutorialSteps().empty()) {
        out << fmt::format("first game's lesson: {}\n", fmt::join(record.TutorialSteps(), ", "));
    }
}

} // namespace TovixCli
