#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "engine/Forward.h"

namespace TovixCli {

class AppSession;

// What a `show VIEW` step prints, a line each, and keeps in the run's record.
struct AppReport {
    std::vector<std::string> lines;
    nlohmann::json record;
};

// What the app tells of one of its parts for a `show VIEW` step.
struct AppView {
    using Read = std::function<std::optional<AppReport>(AppSession&)>;

    // What it shows now; none while it is not there or still on the move (the step waits for it).
    Read read;

    // A view read as its record, printed by `lines`.
    static AppView Of(std::function<std::optional<nlohmann::json>(engine::Engine&)> record,
                      std::function<std::vector<std::string>(const nlohmann::json&)> lines);
    // A view told at once, whatever the app shows.
    static AppView Now(std::function<AppReport(AppSession&)> report);
};
using AppViews = std::map<std::string, AppView>;

// What a tour does on the app, as the scripted user does it.
class AppTourGuide {
public:
    using Result = tl::expected<void, std::string>;

    virtual ~AppTourGuide() = default;
    virtual engine::Engine& Engine() = 0;
    // Taps the control at its centre as drawn, then waits as a tap step does.
    virtual Result Tap(const engine::SceneObject& control, const std::string& name) = 0;
    // A finger pressed at `from` (pixels from the bottom-left) and moved by `by` over half a second.
    virtual void Drag(engine::Vector2 from, engine::Vector2 by) = 0;
    // Frames until `met` says nothing, for at most the runner's budget; its last reason otherwise.
    virtual Result Until(const std::function<std::optional<std::string>()>& met) = 0;
    // As a `show VIEW` step.
    virtual Result Show(const std::string& view) = 0;
    virtual void Note(const std::string& text) = 0;
};

// A walk through the app's controls that depends on what the app shows (each open island...),
// for a `tour NAME` step.
using AppTour = std::function<AppTourGuide::Result(AppTourGuide&)>;

} // namespace TovixCli
