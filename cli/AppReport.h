#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Forward.h"

namespace TovixCli {

class AppSession;

// What a `show NAME` step prints, a line each, and keeps in the run's record.
struct AppReport {
    std::vector<std::string> lines;
    nlohmann::json record;
};
using AppReports = std::map<std::string, std::function<AppReport(AppSession&)>>;

// Where the scripted user finds a shop item: the button of its cell when the grid shows it, else
// the control whose tap brings it (its tab, or the filter that hides it); `reason` when neither.
struct AppItemTarget {
    engine::SceneObject* cell = nullptr;
    engine::SceneObject* way = nullptr;
    std::string reason;
};

// The shop's side of the scripted user; each may be empty (the steps then fail, said so).
struct AppShopSeams {
    std::function<AppItemTarget(engine::Engine&, const std::string& id)> item;
    // The buy screen's button while it offers an item; null otherwise.
    std::function<engine::SceneObject*(engine::Engine&)> buyButton;
};

} // namespace TovixCli
