#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Forward.h"

class HavloraBackendConnector;

namespace platform {
class SimulatedBackendWrapper;
class SimulatedPhone;
} // namespace platform

namespace TovixCli {

// The app as the desktop runs it: an engine over the data folder's settings, the simulated phone
// with its gallery folder and its backend's database, the project composition and the receiver
// of the backend's answers. The folder's files last from one run to the next; the app can be
// closed and opened again over them, or moved to a new phone that keeps only the backend's
// accounts.
class AppSession {
public:
    static constexpr const char* kStartupScene = "StartupScene";
    static constexpr const char* kSettingsFile = "settings.db";
    static constexpr const char* kBackendFile = "backend.db";
    static constexpr const char* kGalleryFolder = "Gallery";

    struct Options {
        std::filesystem::path data;
        // The local time the wall clock starts at; none: the system's clock.
        std::optional<std::chrono::local_seconds> at;
        // Registers the app's scenes on each new engine, after the composition; none: no scenes
        // (a caller that builds its scene itself).
        std::function<void(engine::Engine&)> registerScenes;
    };

    // Makes the folder when it is missing and opens the app over it, not started yet.
    explicit AppSession(Options options);
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;
    ~AppSession();

    engine::Engine& Engine();
    platform::SimulatedPhone& Phone();
    platform::SimulatedBackendWrapper& Backend();
    HavloraBackendConnector& Connector();
    const std::filesystem::path& DataFolder() const { return options_.data; }

    // Loads the start-up scene; std::logic_error when it is not registered.
    void Start();
    // The app closed and opened again: a new engine, phone and composition over the same folder,
    // not started. The wall clock carries on from where it was.
    void Restart();
    // The app on a new phone: its settings, game data and pictures gone, nobody signed in, the
    // backend's accounts kept; opened, not started.
    void NewPhone();

    // The backend silent (no network) or answering; kept across restarts and new phones.
    void SetBackendSilent(bool silent);
    bool BackendSilent() const { return silent_; }

    // Whether a file of the data folder, by its name, is one of the app's game-data files: a
    // profile's save, the offline save, the save before them, their set-aside copies.
    static bool IsGameDataFile(const std::string& name);

private:
    struct Running;

    void Open();
    void Close();

    Options options_;
    bool silent_ = false;
    std::optional<std::chrono::local_time<std::chrono::microseconds>> clockAt_;
    std::unique_ptr<Running> running_;
};

} // namespace TovixCli
