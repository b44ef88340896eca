/*
 * Lets one component at a time answer the back key, through a static registry shared by all
 * instances. Enabling adds a component at the end; disabling or destruction removes it. In Update
 * each one checks whether it is the last entry of its own engine, claims the current frame and
 * then clicks its button.
 */
#include "app/home/UIButtonOnAndroidButton.h"

#include <algorithm>
#include <utility>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace TovixApp {

UIButtonOnAndroidButton::Registry& UIButtonOnAndroidButton::Enabled() {
    static Registry registry;
    return registry;
}

UIButtonOnAndroidButton::~UIButtonOnAndroidButton() {
    // The registry holds raw pointers, so a component destroyed while still enabled must be taken
    // out here.
    Leave();
}

void UIButtonOnAndroidButton::OnEnable() {
    // Leaving first keeps a component from being listed twice and moves it to the end, where it
    // counts as the most recent.
    Leave();
    engine_ = &GetEngine();
    Enabled().enabled.push_back(this);
}

void UIButtonOnAndroidButton::OnDisable() {
    Leave();
}

void UIButtonOnAndroidButton::Leave() {
    // A null engine means not registered, which makes repeated calls harmless, such as disabling
    // followed by destruction.
    if (engine_ == nullptr) {
        return;
    }
    Registry& registry = Enabled();
    std::erase(registry.enabled, this);
    const engine::Engine* engine = std::exchange(engine_, nullptr);
    // The last one of its engine gone, a later engine at the same address starts afresh.
    if (std::ranges::none_of(registry.enabled,
                             [engine](const UIButtonOnAndroidButton* c) { return c->engine_ == engine; })) {
        std::erase_if(registry.taken, [engine](const Registry::Taken& t) { return t.engine == engine; });
    }
}

void UIButtonOnAndroidButton::Update() {
    engine::Engine& engine = GetEngine();
    if (!engine.GetInput().GetKeyDown(engine::KeyCode::Escape)) {
        return;
    }
    Registry& registry = Enabled();
    const auto top =
        std::ranges::find_if(registry.enabled.rbegin(), registry.enabled.rend(),
                             [&engine](const UIButtonOnAndroidButton* c) { return c->engine_ == &engine; });
    // The search runs from the back and skips other engines' components. With A, then B enabled on
    // one engine, only B gets past this line.
    if (top == registry.enabled.rend() || *top != this) {
        return;
    }
    const std::int64_t frame = engine.GetTime().frameCount;
    auto taken = std::ranges::find_if(registry.taken,
                                      [&engine](const Registry::Taken& t) { return t.engine == &engine; });
    if (taken == registry.taken.end()) {
        registry.taken.push_back({&engine, frame});
    } else if (taken->frame == frame) {
        return;
    } else {
        taken->frame = frame;
    }
    // The click comes last, after the frame is recorded: its handlers may enable or disable
    // components and so change the registry, whose iterators are no longer used here.
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Button>(
        *this, [](engine::Button& button) { button.Click(); });
}

} // namespace TovixApp
