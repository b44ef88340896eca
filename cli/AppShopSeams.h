#pragma once

#include <functional>
#include <string>

#include "engine/Forward.h"

namespace TovixCli {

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
