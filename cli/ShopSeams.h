#pragma once

#include <string>

#include "cli/AppShopSeams.h"
#include "cli/AppViews.h"
#include "engine/Forward.h"

namespace TovixCli {

// The shop and photo-booth screen as the runner reads it: the diamonds, the grid of the tab and
// filter shown, the three badges and the buy screen; and where the scripted user finds an item.
class ShopSeams {
public:
    ShopSeams() = delete;

    // "shop": all of it; "buy": the buy screen and the diamonds; "badges": the three badges. A
    // scene without the shop reports so in one line.
    static AppReport Shop(engine::Engine& engine);
    static AppReport Buy(engine::Engine& engine);
    static AppReport Badges(engine::Engine& engine);

    static constexpr const char* kNotShowing = "the shop is not showing";
    static AppItemTarget Item(engine::Engine& engine, const std::string& id);
    static engine::SceneObject* BuyButton(engine::Engine& engine);

    static void AddTo(AppViews& views, AppShopSeams& shop);
};

} // namespace TovixCli
