/*
 * Builds one complete app over a data folder and takes it down again, as often as needed. Open
 * assembles the parts in a local Running and hands it to running_ only at the very end, so an
 * exception on the way leaves the session closed; Close notes the time and drops them all. Restart
 * and NewPhone are a Close and an Open with different work between. The options, the silence and
 * the clock's time are kept outside Running, which is how they outlast it.
 */
#include "cli/AppSession.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "app/composition/ProjectContext.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "cli/FaceObjectsOverlay.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "game/stores/GameDataUtils.h"
#include "platform/java/JavaClass.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedCameraController.h"
#include "platform/phone/SimulatedPhone.h"

namespace TovixCli {

namespace fs = std::filesystem;

namespace {

// Fetches the wrapper the phone itself hands out, through the bridge. The reference is good only
// as long as the phone is.
platform::SimulatedBackendWrapper& BackendOf(platform::SimulatedPhone& phone) {
    platform::JavaClass provider(phone.Bridge(), platform::SimulatedApiProvider::className);
    const auto wrapper = provider.CallStatic<platform::JavaObject>("getBackendWrapper");
    auto* backend = dynamic_cast<platform::SimulatedBackendWrapper*>(wrapper.Instance().get());
    // A cast of null gives null, so a missing wrapper and one of another type both end here.
    if (backend == nullptr) {
        throw std::runtime_error("the simulated phone has no backend wrapper");
    }
    return *backend;
}

// The save's id: the part of the name before its first dot.
std::string SaveIdOf(const std::string& name) {
    // Without a dot, find gives npos and the whole name is the id. "12.save.old" gives "12",
    // ".save" gives an empty id.
    return name.substr(0, name.find('.'));
}

void Remove(const fs::path& path) {
    std::error_code error;
    // A path that does not exist is no error for remove_all, so callers may list folders that were
    // never made.
    fs::remove_all(path, error);
    if (error) {
        throw std::runtime_error("cannot delete " + path.string() + ": " + error.message());
    }
}

} // namespace

// Destroyed in reverse: the receiver and connector go before the composition, the phone before
// the engine it hooks.
struct AppSession::Running {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<platform::SimulatedPhone> phone;
    platform::SimulatedBackendWrapper* backend = nullptr; // owned by the phone's API provider
    TovixApp::ProjectContext context;
    std::shared_ptr<HavloraBackendConnector> connector;
};

AppSession::AppSession(Options options) : options_(std::move(options)) {
    if (options_.at) {
        clockAt_ = *options_.at;
    }
    Open();
}

AppSession::~AppSession() {
    // Leaving this to the members alone would skip the overlay's removal, which has to come before
    // the engine goes.
    Close();
}

// Like the three accessors below, this needs an open session. The references end with Close, so
// they must be fetched again after Restart or NewPhone.
engine::Engine& AppSession::Engine() {
    return *running_->engine;
}

platform::SimulatedPhone& AppSession::Phone() {
    return *running_->phone;
}

platform::SimulatedBackendWrapper& AppSession::Backend() {
    return *running_->backend;
}

HavloraBackendConnector& AppSession::Connector() {
    return *running_->connector;
}

bool AppSession::IsGameDataFile(const std::string& name) {
    const std::string id = SaveIdOf(name);
    if (id == Havlora::GameDataUtils::OfflineAccountId) {
        return true;
    }
    // One leading minus is allowed: "-7.save" is a game-data file, "settings.db" is not. The test
    // for empty digits matters because all_of is true for an empty range, so "-" would pass.
    const std::string digits = !id.empty() && id.front() == '-' ? id.substr(1) : id;
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AppSession::Open() {
    // Comes first because SQLite creates a missing file but not a missing folder.
    fs::create_directories(options_.data);
    auto running = std::make_unique<Running>();
    running->engine = std::make_unique<engine::Engine>(
        std::make_unique<engine::SqliteSettingsStore>(options_.data / kSettingsFile));
    engine::Engine& engine = *running->engine;
    // The clock is set before the phone and the composition exist, so whatever they read from it
    // while being set up is already the wanted time.
    if (clockAt_) {
        engine.GetWallClock().StartAt(*clockAt_);
    }
    // Both paths are in the settings before the composition is installed, so its code finds this
    // folder from the start.
    engine.Settings().SetString(Havlora::GameDataUtils::dataPathKey, options_.data.string());
    engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                options_.data.string());
    running->phone = std::make_unique<platform::SimulatedPhone>(engine);
    running->phone->UseGalleryFolder(options_.data / kGalleryFolder);
    FaceObjectsOverlay::Install(engine, running->phone->CameraController());
    running->backend = &BackendOf(*running->phone);
    running->backend->OpenDatabase((options_.data / kBackendFile).string());
    // Each opening has a new phone and wrapper, so the silence chosen earlier has to be applied
    // again.
    running->backend->SetSilent(silent_);
    running->context.Install(engine, engine.Services());
    // Possible only after Install, which binds the connector.
    running->connector = engine.Services().Resolve<HavloraBackendConnector>();
    // The app shows the camera picture over the whole screen, in the game as in the photo booth.
    if (const auto screen = engine.Services().TryResolve<engine::Screen>();
        screen != nullptr && screen->Width() > 0 && screen->Height() > 0) {
        running->phone->CameraController().SetShownAspect(static_cast<float>(screen->Width()) /
                                                          static_cast<float>(screen->Height()));
    }
    engine.CreateObject("BackendReceiver")
        .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
        .InjectBindings(running->connector);
    if (options_.registerScenes) {
        options_.registerScenes(engine);
    }
    running_ = std::move(running);
}

void AppSession::Close() {
    // Makes a second Close harmless, such as the destructor's after an Open that threw during a
    // Restart.
    if (running_ == nullptr) {
        return;
    }
    // Read while the engine still exists. A clock that was never started leaves clockAt_ as it
    // was, so a session on the system's time stays on it.
    if (running_->engine->GetWallClock().IsStarted()) {
        clockAt_ = running_->engine->GetWallClock().Now();
    }
    // The phone's camera goes before the engine.
    FaceObjectsOverlay::Remove(*running_->engine);
    running_.reset();
}

void AppSession::Start() {
    engine::Engine& engine = Engine();
    if (!engine.Scenes().IsRegistered(kStartupScene)) {
        throw std::logic_error(std::string("the app has no scene \"") + kStartupScene + "\" to start at");
    }
    engine.Scenes().Load(kStartupScene);
}

void AppSession::Restart() {
    Close();
    Open();
}

// The order matters: the saves are deleted while the engine is open, the files once it is closed,
// and the sign-out is written before the next opening.
void AppSession::NewPhone() {
    // Through the saves' own deletion first, which also forgets the record it keeps of one.
    std::set<std::string> saves;
    for (const auto& entry : fs::directory_iterator(options_.data)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && IsGameDataFile(name)) {
            // Several files can belong to one save; "12.save" and "12.old" both give "12", which
            // is then deleted once.
            saves.insert(SaveIdOf(name));
        }
    }
    for (const std::string& id : saves) {
        Havlora::GameDataUtils::NukeGameData(Engine(), id);
    }
    // Closes the settings store before its file is deleted below.
    Close();
    std::vector<fs::path> gone{options_.data / kGalleryFolder,
                               options_.data / Havlora::GenericGalleryWrapper::cacheFolderName};
    for (const auto& entry : fs::directory_iterator(options_.data)) {
        const std::string name = entry.path().filename().string();
        // A test of the beginning, not the whole name, so files SQLite keeps beside the database,
        // such as "settings.db-journal", go with it.
        if (name.rfind(kSettingsFile, 0) == 0 || (entry.is_regular_file() && IsGameDataFile(name))) {
            gone.push_back(entry.path());
        }
    }
    // Deleted only after the listing has ended, so the folder does not change while it is being
    // walked.
    for (const fs::path& path : gone) {
        Remove(path);
    }
    // Only the session is cleared, in the database file itself. The temporary store is gone at the
    // end of this statement, before Open uses the same file.
    platform::SimulatedBackendStore((options_.data / kBackendFile).string()).SetSession(std::nullopt);
    Open();
}

void AppSession::SetBackendSilent(bool silent) {
    // Kept for later openings as well as applied to the backend that is running now.
    silent_ = silent;
    Backend().SetSilent(silent);
}

} // namespace TovixCli
