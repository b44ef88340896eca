#pragma once

#include <functional>
#include <map>
#include <string>

#include "cli/AppShopSeams.h"
#include "cli/AppTimeline.h"
#include "cli/AppViews.h"
#include "engine/Forward.h"

namespace TovixCli {

// What the app's own code gives the desktop runner: where its scenes come from and how a screen
// tells the animation it lands with.
struct AppSeams {
    // Registers the app's scenes on an engine over which the composition is installed, the
    // start-up scene "StartupScene" among them.
    std::function<void(engine::Engine&)> registerScenes;
    // Empty: no animation is printed.
    AppTimeline::ScreenAnimation screenAnimation;
    // The name a screen goes by in scripts and records; empty: its object's name.
    AppTimeline::ScreenName screenName;
    // What the menu scenes show: the panel, the carousel, the badges, the events to print.
    AppTimeline::Menus menus;
    // What `show VIEW` and `tour NAME` steps find, by name.
    AppViews views;
    std::map<std::string, AppTour> tours;
    // Where the shop's steps find its controls.
    AppShopSeams shop;

    // The app as this build puts it together.
    static AppSeams Wired();
};

} // namespace TovixCli
