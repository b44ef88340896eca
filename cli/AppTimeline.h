#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/ParentsView.h"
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
    // The panel a menu scene shows and the analytics screen it logs; `moving` while a move to
    // another panel runs (the panel is then the one the move goes to).
    struct Panel {
        std::string name;
        std::string screen;
        bool moving = false;
        friend bool operator==(const Panel&, const Panel&) = default;
    };
    // One item of a profile carousel, in row order.
    struct CarouselItem {
        std::string name;
        float x = 0;
        float scale = 0;
        friend bool operator==(const CarouselItem&, const CarouselItem&) = default;
    };
    struct Carousel {
        std::vector<CarouselItem> items;
        int centred = -1; // index into items; -1: none
        bool moving = false;
        friend bool operator==(const Carousel&, const Carousel&) = default;
    };
    // A badge telling of new things, by its object's path.
    struct Badge {
        std::string name;
        bool shown = false;
        int count = 0;
        friend bool operator==(const Badge&, const Badge&) = default;
    };
    // What the menu scenes show, as the app tells it; each may be empty (nothing printed).
    struct Menus {
        // The current panel of the loaded menu scene; none without one.
        std::function<std::optional<Panel>(engine::Engine&)> panel;
        // The profile carousel showing; none without one.
        std::function<std::optional<Carousel>(engine::Engine&)> carousel;
        // Every badge of the loaded scenes.
        std::function<std::vector<Badge>(engine::Engine&)> badges;
        // The app's log lines of this tag tell an event of its screens' components: each is
        // printed and recorded as an "event" with its text; empty: none.
        std::string eventTag;
        // The parental zone showing; none without one.
        ParentsSeam parents;
    };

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
    void SetMenus(Menus menus) { menus_ = std::move(menus); }
    const Menus& MenuSeams() const { return menus_; }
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
    // What a view of the app showed: its lines printed under the view's name, a "show" event kept
    // with the view's name and value.
    void Shown(const std::string& view, const std::vector<std::string>& lines, const nlohmann::json& value);
    // An event of the runner's own reading of the app: `text` printed, `fields` kept.
    void Record(const std::string& kind, const std::string& text, nlohmann::json fields);
    // Prints a line in the timeline's layout without keeping it.
    void Print(const std::string& kind, const std::string& text);

    // The screen that landed last and is still there; null for none.
    engine::SceneObject* CurrentScreen() const;
    // Whether a screen is there that has not landed yet.
    bool ScreenLanding() const;
    // The popups showing, in the order they were found.
    std::vector<TovixCore::Popup*> ShownPopups() const;

    // The panel and the carousel last seen at rest; none when the scene has none.
    const std::optional<Panel>& CurrentPanel() const { return panel_; }
    const std::optional<Carousel>& CurrentCarousel() const { return carousel_; }
    // What the app tells of them this moment, a move on its way included; none without a seam.
    std::optional<Panel> MenuPanelNow() const;
    std::optional<Carousel> MenuCarouselNow() const;
    // Both as recorded; null for none.
    static nlohmann::json PanelJson(const std::optional<Panel>& panel);
    static nlohmann::json CarouselJson(const std::optional<Carousel>& carousel);

    // Every event kept: "frame", "time", "kind" and the kind's fields.
    const nlohmann::json& Events() const { return events_; }

private:
    // Keeps an event of that kind, at this frame, with the fields.
    void Push(const std::string& kind, const nlohmann::json& fields);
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
    void WatchMenus();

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
    Menus menus_;
    std::optional<Panel> panel_;
    std::optional<Carousel> carousel_;
    std::map<std::string, Badge> badges_;
    bool inGame_ = false;
    int keptDuringGame_ = 0;
    std::vector<engine::Subscription> subscriptions_;
    int analyticsWatched_ = 0; // a bit per client
    nlohmann::json events_ = nlohmann::json::array();
};

} // namespace TovixCli
