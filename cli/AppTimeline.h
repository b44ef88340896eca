#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"

namespace TovixCore {
class Popup;
}

namespace TovixCli {

class AppSession;

// The run's own clock: frames and seconds since it began, across restarts of the app.
struct AppClock {
    std::int64_t frame = 0;
    double time = 0;
};

// What happened during a run, printed one line an event as it happens and kept for the record:
// scene loads, screens as they land, popups as they show, analytics, the backend's requests, the
// warnings and errors of the engine, and the app's logger (its information kept, not printed). Screens are
// the children of the object named "NavigationRoot", named as the app tells (by their objects' names
// otherwise); one lands once the screen before it is gone and it has been there a moment.
class AppTimeline {
public:
    static constexpr const char* kNavigationRoot = "NavigationRoot";
    // A new screen lands after this long once it is alone, or after the longer one in any case.
    static constexpr double kLandSeconds = 0.5;
    static constexpr double kLandAlwaysSeconds = 2;

    // The animation a screen lands with, as printed; empty: none known.
    using ScreenAnimation = std::function<std::string(const engine::SceneObject& screen)>;
    // The name a screen goes by; empty: its object's name.
    using ScreenName = std::function<std::string(const engine::SceneObject& screen)>;

    // Both outlive the timeline.
    AppTimeline(std::ostream& out, const AppClock& clock) : out_(out), clock_(clock) {}
    AppTimeline(const AppTimeline&) = delete;
    AppTimeline& operator=(const AppTimeline&) = delete;

    void SetScreenAnimation(ScreenAnimation animation) { animation_ = std::move(animation); }
    void SetScreenName(ScreenName name) { name_ = std::move(name); }
    // The name of a screen: the one it goes by, else its object's.
    std::string NameOf(const engine::SceneObject& screen) const;
    // Told each screen as it lands.
    void OnScreenLanded(std::function<void(const engine::SceneObject&)> landed) {
        landed_ = std::move(landed);
    }

    // Hooks onto the session's engine; Detach before that engine goes.
    void Attach(AppSession& session);
    void Detach();
    // After each frame, and after anything done between frames: what changed since.
    void Poll();

    // An event of the runner itself (a step's failure, a message to the user), kind "log".
    void Note(const std::string& level, const std::string& text);
    // While a game plays, the app's log lines are kept but not printed: the game logs as it goes,
    // and the run's lines are about the app. EndGame gives how many were kept that way.
    void BeginGame() {
        inGame_ = true;
        keptDuringGame_ = 0;
    }
    int EndGame() {
        inGame_ = false;
        return keptDuringGame_;
    }
    // Prints a line in the timeline's layout without keeping it.
    void Print(const std::string& kind, const std::string& text);

    // The screen that landed last and is still there; null for none.
    engine::SceneObject* CurrentScreen() const;
    // Whether a screen is there that has not landed yet.
    bool ScreenLanding() const;
    // The popups showing, in the order they were found.
    std::vector<TovixCore::Popup*> ShownPopups() const;

    // Every event kept: "frame", "time", "kind" and the kind's fields.
    const nlohmann::json& Events() const { return events_; }

private:
    struct Screen {
        engine::ObjectHandle object;
        double since = 0;
        bool landed = false;
    };
    struct WatchedPopup {
        std::weak_ptr<TovixCore::Popup> popup;
        // What it showed when last seen; null: hidden.
        nlohmann::json shown;
    };

    void Add(const std::string& kind, nlohmann::json fields);
    void WatchAnalytics();
    void WatchScreens();
    void WatchPopups();
    void WatchBackend();

    std::ostream& out_;
    const AppClock& clock_;
    ScreenAnimation animation_;
    ScreenName name_;
    std::function<void(const engine::SceneObject&)> landed_;
    AppSession* session_ = nullptr;
    std::uint64_t seenHierarchy_ = 0;
    engine::ObjectHandle navigationRoot_;
    std::vector<Screen> screens_;
    engine::ObjectHandle current_;
    std::vector<WatchedPopup> popups_;
    bool inGame_ = false;
    int keptDuringGame_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    int analyticsWatched_ = 0; // a bit per client
    nlohmann::json events_ = nlohmann::json::array();
};

} // namespace TovixCli
