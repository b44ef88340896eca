#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

namespace TovixCli {

class AppSession;
class AppTimeline;

// What a run leaves: the scene and screen it ends on with the screen's texts, the backend
// connector's profile, the backend's accounts and profiles with each profile's app data, every
// setting written, and the game-data files of the data folder.
class AppFinalState {
public:
    AppFinalState() = delete;

    // Settings that hold a secret are shown as "***".
    static nlohmann::json Collect(AppSession& session, const AppTimeline& timeline);
    static void Print(std::ostream& out, const nlohmann::json& final);
};

} // namespace TovixCli
