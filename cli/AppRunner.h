#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "cli/AppScript.h"
#include "cli/AppShopSeams.h"
#include "cli/AppTimeline.h"
#include "cli/AppViews.h"
#include "engine/Forward.h"
#include "engine/math/Vector.h"

namespace TovixCore {
class Popup;
}

namespace TovixCli {

class AppSession;

// Plays a script's steps on the app in fixed frames, as a user would: a tap presses and
// releases the pointer at the centre of the control as drawn, and the frame after delivers it.
// An action then runs frames until the scene, the screen or the popups changed and stayed so for
// a few frames with no screen on its way, or until it is plain that nothing will change (a quiet
// second with no request waiting for the backend) or the budget ends (neither is a failure); with
// `now` it goes on at once. An expectation waits up to the budget for its condition and fails
// after.
class AppRunner {
public:
    static constexpr double kBudgetSeconds = 10;
    static constexpr int kSettleFrames = 5;
    // A step after which nothing has changed for this long, with no screen landing and no
    // request waiting for the backend, caused no change: the next step goes on.
    static constexpr double kQuietSeconds = 1;
    static constexpr const char* kGameScene = "GameScene";
    // A swipe: a finger across this share of the screen's width (or height) in these frames.
    static constexpr float kSwipeShare = 0.4f;
    static constexpr int kSwipeFrames = 8;
    static constexpr double kDragSeconds = 0.5;

    struct Options {
        int fps = 60;
        // Where each screen's picture is written as it lands; empty: none.
        std::filesystem::path snapshots;
        // What `show` and `tour` steps find.
        AppViews views;
        std::map<std::string, AppTour> tours;
        // Where the shop's steps find its controls.
        AppShopSeams shop;
    };

    // All outlive the runner. The timeline is attached to the session's engine.
    AppRunner(AppSession& session, AppTimeline& timeline, AppClock& clock, Options options);
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;
    ~AppRunner();

    // Runs one step; the reason when it failed.
    tl::expected<void, std::string> Run(const AppStep& step);
    // One frame of the app, then what the timeline sees of it.
    void Frame();

    float FrameStep() const { return 1.0f / static_cast<float>(options_.fps); }
    int BudgetFrames() const { return static_cast<int>(kBudgetSeconds * options_.fps); }

private:
    // Presses the parental zone's controls as the runner's own steps do.
    friend class ParentsWalk;

    // What a change of screen changes.
    struct State {
        std::vector<std::string> scenes;
        const engine::SceneObject* screen = nullptr;
        bool landing = false; // a screen is on its way
        std::vector<const TovixCore::Popup*> popups;
        std::optional<AppTimeline::Panel> panel;
        std::optional<AppTimeline::Carousel> carousel;
        friend bool operator==(const State&, const State&) = default;
    };
    using Result = tl::expected<void, std::string>;

    engine::Engine& Engine();
    State Current();
    // Frames until the state left `before` and held, or the budget.
    void Settle(const State& before);
    void After(const AppStep& step, const State& before);
    // Frames until `met` says nothing, for at most the budget; its last reason otherwise.
    Result Expect(const std::function<std::optional<std::string>()>& met);

    // Presses and releases the pointer at the point; the frame after delivers it.
    void Tap(engine::Vector2 point);
    Result TapControl(const engine::SceneObject& control, const std::string& name);
    engine::SceneObject* Control(const std::string& name);
    std::string Missing(const std::string& name);

    Result TapLink(const AppStep& step);
    Result TapAt(const AppStep& step);
    // A finger pressed at `from`, moved evenly by `by` over `frames` frames, then lifted.
    void Slide(engine::Vector2 from, engine::Vector2 by, int frames);
    Result Swipe(const AppStep& step);
    Result Drag(const AppStep& step);
    Result Type(const AppStep& step);
    Result Toggle(const AppStep& step);
    Result Keys(const AppStep& step);
    Result Popup(const AppStep& step);
    Result Play(const AppStep& step);
    // Taps the item's cell, through its tab first when another shows; `buy` then presses the
    // buy button when the buy screen offers the item.
    Result TapItem(const AppStep& step, bool buy);
    Result Reopen(bool newPhone);
    Result Show(const std::string& name);
    Result Tour(const std::string& name);
    struct Guide;
    void List();

    // Writes the screen's picture.
    void ScreenLanded(const engine::SceneObject& screen);

    AppSession& session_;
    AppTimeline& timeline_;
    AppClock& clock_;
    Options options_;
    int shots_ = 0;
};

} // namespace TovixCli
