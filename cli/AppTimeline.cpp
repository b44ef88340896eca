/*
 * Turns what happens in a running session into a record of events, each stamped with frame and
 * time from clock_, and prints most of them as single lines. Scene loads, logs and analytics
 * arrive through the subscriptions made by Attach; screens, popups, menus and backend calls are
 * found by Poll, which compares the app with what it saw last and reports the differences. Both
 * ways meet in Add, while Record and Shown bring their own text. The subscriptions and remembered
 * state belong to one engine, so a reopened session has to be attached again; the events gathered
 * so far stay.
 */
#include "cli/AppTimeline.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "cli/AppSession.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/Logger.h"
#include "core/popups/ChoicePopup.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

#include "engine/ui/Button.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"
#include "platform/java/JavaBridge.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"

namespace TovixCli {

namespace {

// Times to the millisecond: a record reads the same on every machine.
double Rounded(double seconds) {
    // 1.23456 becomes 1235 / 1000, which is 1.235. Carousel positions and scales go through here
    // too, which keeps the last digits of a float out of the record.
    return std::round(seconds * 1000) / 1000;
}

const char* LevelName(Havlora::LogLevel level) {
    switch (level) {
    case Havlora::LogLevel::Debug:
        return "debug";
    case Havlora::LogLevel::Info:
        return "info";
    case Havlora::LogLevel::Warning:
        return "warning";
    case Havlora::LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the four names, which is then reported at the gravest level.
    return "error";
}

// The option label keys a popup shows, in order.
nlohmann::json OptionKeys(const TovixCore::Popup& popup) {
    nlohmann::json keys = nlohmann::json::array();
    const auto* choice = dynamic_cast<const TovixCore::ChoicePopup*>(&popup);
    // Only a choice popup has options; any other kind gives an empty list, not null.
    if (choice == nullptr) {
        return keys;
    }
    for (const TovixCore::ChoicePopup::PopupOption* option :
         {&choice->FirstOption(), &choice->SecondOption()}) {
        const auto button = option->button.lock();
        // A popup may use just one of its two buttons. The unused one is left out, so the list
        // holds what the user can see.
        if (button == nullptr || button->IsDestroyed() || !button->Object().ActiveInHierarchy()) {
            continue;
        }
        const auto label = option->localizedLabel.lock();
        // A visible button without a label still takes its place, with an empty key, so the number
        // of options stays right.
        keys.push_back(label != nullptr ? label->ID() : std::string());
    }
    return keys;
}

// Builds the text printed after the kind. A kind without a branch of its own is treated as a log
// entry, at the end. The value() calls supply a default for a missing key, but a key that is
// present with another type, null included, throws.
std::string Describe(const std::string& kind, const nlohmann::json& event) {
    if (kind == "scene") {
        return fmt::format("{} ({})", event.value("name", ""), event.value("mode", ""));
    }
    if (kind == "screen") {
        const std::string animation = event.value("animation", "");
        return animation.empty() ? event.value("name", "")
                                 : fmt::format("{}  animation {}", event.value("name", ""), animation);
    }
    if (kind == "popup") {
        std::vector<std::string> options;
        // The event is const here, so [] adds no missing key: a popup must carry "options", just
        // as a carousel needs "items" and a backend call "arguments".
        for (const auto& key : event["options"]) {
            options.push_back(key.get<std::string>());
        }
        return fmt::format("{}  title {}  content {}  options [{}]", event.value("name", ""),
                           event.value("title", ""), event.value("content", ""), fmt::join(options, ", "));
    }
    if (kind == "analytics") {
        nlohmann::json rest = event;
        // The stamp and the two fields printed in front are taken out of the copy, so the JSON
        // that follows shows only what the call itself carried.
        for (const char* key : {"frame", "time", "kind", "client", "call"}) {
            rest.erase(key);
        }
        return fmt::format("{} {} {}", event.value("client", ""), event.value("call", ""), rest.dump());
    }
    if (kind == "panel") {
        // PanelJson writes null for a panel without a screen name, which value() with a text
        // default would throw on.
        const auto screen = event.find("screen");
        return fmt::format("{}  screen {}", event.value("name", ""),
                           screen != event.end() && screen->is_string() ? screen->get<std::string>()
                                                                        : "none");
    }
    if (kind == "carousel") {
        std::vector<std::string> items;
        // Counted along with the items, so a centred index of -1, or one past the end, marks none
        // of them.
        const int centred = event.value("centred", -1);
        int index = 0;
        for (const auto& item : event["items"]) {
            items.push_back(fmt::format("{} x {:g} scale {:g}{}", item.value("name", ""),
                                        item.value("x", 0.0), item.value("scale", 0.0),
                                        index++ == centred ? " (centred)" : ""));
        }
        return items.empty() ? std::string("empty") : fmt::format("{}", fmt::join(items, " | "));
    }
    if (kind == "badge") {
        return event.value("shown", false)
                   ? fmt::format("{} shows {}", event.value("name", ""), event.value("count", 0))
                   : fmt::format("{} hidden", event.value("name", ""));
    }
    if (kind == "event") {
        return event.value("text", "");
    }
    if (kind == "backend") {
        std::vector<std::string> arguments;
        for (const auto& argument : event["arguments"]) {
            arguments.push_back(argument.get<std::string>());
        }
        return fmt::format("{}({})", event.value("method", ""), fmt::join(arguments, ", "));
    }
    return fmt::format("{} {}: {}", event.value("level", ""), event.value("source", ""),
                       event.value("text", ""));
}

} // namespace

void AppTimeline::Attach(AppSession& session) {
    // Drops an earlier attachment first; otherwise attaching twice would report each event twice.
    // The callbacks below hold this, so the timeline must stay where it is in memory while
    // attached.
    Detach();
    session_ = &session;
    engine::Engine& engine = session.Engine();
    subscriptions_.push_back(
        engine.Scenes().sceneLoaded.Connect([this](engine::Scene& scene, engine::LoadSceneMode mode) {
            Add("scene", {{"name", scene.Name()},
                          {"mode", mode == engine::LoadSceneMode::Single ? "single" : "additive"}});
        }));
    subscriptions_.push_back(
        engine.onReport.Connect([this](engine::Severity severity, const std::string& text) {
            // Engine reports of other severities are not even kept in the record.
            if (severity == engine::Severity::Warning || severity == engine::Severity::Error) {
                Add("log", {{"level", severity == engine::Severity::Error ? "error" : "warning"},
                            {"source", "engine"},
                            {"text", text}});
            }
        }));
    // The logger is optional: without one bound, the app's own logs are missing and the rest works
    // as before.
    if (const auto logger = engine.Services().TryResolve<Havlora::ILogger>()) {
        subscriptions_.push_back(logger->NewLog().Connect([this](const Havlora::Log& log) {
            // The tag is tested before the level, so a tagged message is an event even at debug
            // level. The test for an empty tag stops untagged logs from passing as events when no
            // tag is set.
            if (!menus_.eventTag.empty() && log.Tag == menus_.eventTag) {
                Add("event", {{"text", log.Message}});
            } else if (log.Level != Havlora::LogLevel::Debug) {
                Add("log", {{"level", LevelName(log.Level)},
                            {"source", "app"},
                            {"tag", log.Tag},
                            {"text", log.Message}});
            }
        }));
    }
    // Done at once rather than at the first Poll, so clients that are already bound lose no call
    // in between.
    WatchAnalytics();
}

void AppTimeline::Detach() {
    // The subscriptions go first, so no callback can arrive while the rest is being reset.
    subscriptions_.clear();
    session_ = nullptr;
    // The recorders belonged to the engine being left; with the bits cleared, those of the next
    // one are looked for again.
    analyticsWatched_ = 0;
    navigationRoot_.reset();
    panel_.reset();
    carousel_.reset();
    badges_.clear();
    screens_.clear();
    current_.reset();
    popups_.clear();
    seenHierarchy_ = 0;
}

void AppTimeline::Poll() {
    // Polling without a session does nothing, and the Watch methods rely on this test because they
    // use session_ unchecked.
    if (session_ == nullptr) {
        return;
    }
    WatchAnalytics();
    WatchBackend();
    WatchScreens();
    WatchPopups();
    WatchMenus();
    // Last on purpose: WatchScreens and WatchPopups both compare against the old number, and an
    // earlier update would hide the change from them.
    seenHierarchy_ = session_->Engine().HierarchyVersion();
}

nlohmann::json AppTimeline::PanelJson(const std::optional<Panel>& panel) {
    if (!panel) {
        return nullptr;
    }
    return {{"name", panel->name},
            {"screen", panel->screen.empty() ? nlohmann::json(nullptr) : nlohmann::json(panel->screen)}};
}

nlohmann::json AppTimeline::CarouselJson(const std::optional<Carousel>& carousel) {
    if (!carousel) {
        return nullptr;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const CarouselItem& item : carousel->items) {
        items.push_back({{"name", item.name}, {"x", Rounded(item.x)}, {"scale", Rounded(item.scale)}});
    }
    // The index may lie outside the items. With three items and a centred index of 3 the event
    // keeps the 3 but gives null as the name.
    const bool centred =
        carousel->centred >= 0 && carousel->centred < static_cast<int>(carousel->items.size());
    return {{"items", std::move(items)},
            {"centred", carousel->centred},
            {"centredName",
             centred ? nlohmann::json(carousel->items[static_cast<std::size_t>(carousel->centred)].name)
                     : nlohmann::json(nullptr)}};
}

// Asks the app at the time of the call, so unlike the remembered panel_ the answer may be one that
// is still moving.
std::optional<AppTimeline::Panel> AppTimeline::MenuPanelNow() const {
    return session_ != nullptr && menus_.panel ? menus_.panel(session_->Engine()) : std::nullopt;
}

std::optional<AppTimeline::Carousel> AppTimeline::MenuCarouselNow() const {
    return session_ != nullptr && menus_.carousel ? menus_.carousel(session_->Engine()) : std::nullopt;
}

void AppTimeline::WatchMenus() {
    engine::Engine& engine = session_->Engine();
    if (menus_.panel) {
        const std::optional<Panel> panel = MenuPanelNow();
        // A move on its way prints nothing; the panel is printed once it arrives.
        if (!panel) {
            // Forgetting the panel makes the same one print again when it comes back, say after a
            // visit to another scene.
            panel_.reset();
        } else if (!panel->moving && panel != panel_) {
            panel_ = panel;
            Add("panel", PanelJson(panel_));
        }
    }
    if (menus_.carousel) {
        const std::optional<Carousel> carousel = MenuCarouselNow();
        if (!carousel) {
            // As with the panel: a carousel that went away is reported afresh on its return, even
            // with the same items.
            carousel_.reset();
        } else if (!carousel->moving && carousel != carousel_) {
            carousel_ = carousel;
            Add("carousel", CarouselJson(carousel_));
        }
    }
    if (menus_.badges) {
        // Built anew at each poll, so badges that left with their scene are dropped and count as
        // new if they return.
        std::map<std::string, Badge> now;
        for (Badge& badge : menus_.badges(engine)) {
            const auto last = badges_.find(badge.name);
            // Printed as it shows and as its count changes; hiding is only kept.
            if (badge.shown && (last == badges_.end() || !(last->second == badge))) {
                Add("badge", {{"name", badge.name}, {"shown", badge.shown}, {"count", badge.count}});
            }
            // The name is copied before the badge is moved, so the key is not read from an emptied
            // object. Should two badges share a name, emplace keeps the first.
            std::string name = badge.name;
            now.emplace(std::move(name), std::move(badge));
        }
        badges_ = std::move(now);
    }
}

void AppTimeline::WatchAnalytics() {
    // The clients are bound by the composition or by a scene's installer: looked for until found.
    const engine::Container& services = session_->Engine().Services();
    // Each client has one bit, so it is subscribed to once per attachment; with all three found
    // the bits add up to 1 + 2 + 4 = 7. A null recorder leaves its bit clear, and the next Poll
    // tries again.
    const auto watch = [this](int bit, platform::AnalyticsRecorder* recorder) {
        if ((analyticsWatched_ & bit) != 0 || recorder == nullptr) {
            return;
        }
        analyticsWatched_ |= bit;
        subscriptions_.push_back(recorder->Recorded().Connect(
            [this](const engine::json::Json& record) { Add("analytics", record); }));
    };
    // Tested here as well as inside watch, which saves looking up the service at each poll once it
    // has been found.
    if ((analyticsWatched_ & 1) == 0) {
        const auto web = services.TryResolve<platform::WebAnalyticsClient>();
        watch(1, web ? &web->Recorder() : nullptr);
    }
    if ((analyticsWatched_ & 2) == 0) {
        const auto analytics = services.TryResolve<platform::EngineAnalytics>();
        watch(2, analytics ? &analytics->Recorder() : nullptr);
    }
    if ((analyticsWatched_ & 4) == 0) {
        const auto product = services.TryResolve<platform::ProductAnalyticsClient>();
        watch(4, product ? &product->Recorder() : nullptr);
    }
}

void AppTimeline::WatchBackend() {
    platform::JavaBridge& bridge = session_->Phone().Bridge();
    if (bridge.Trace().empty()) {
        return;
    }
    // Taken and cleared, so a long run keeps no trace; the bridge keeps secrets out of it.
    const std::vector<platform::JavaCallRecord> calls = bridge.Trace();
    bridge.ClearTrace();
    for (const platform::JavaCallRecord& call : calls) {
        // Calls on other classes and static calls leave the trace without being recorded, so an
        // event stands for a call made on the backend wrapper itself.
        if (call.className == platform::SimulatedBackendWrapper::className &&
            call.kind == platform::JavaCallKind::Instance) {
            Add("backend", {{"method", call.method}, {"arguments", call.arguments}});
        }
    }
}

void AppTimeline::WatchScreens() {
    engine::Engine& engine = session_->Engine();
    const bool changed = engine.HierarchyVersion() != seenHierarchy_;
    auto root = navigationRoot_.lock();
    // The search by name runs only when the known root is gone and the hierarchy has changed; with
    // nothing changed it could find nothing new.
    if ((root == nullptr || root->IsDestroyed()) && changed) {
        engine::SceneObject* found = engine.Find(kNavigationRoot);
        navigationRoot_ = found != nullptr ? found->Handle() : engine::ObjectHandle();
        root = navigationRoot_.lock();
    }
    // Comes before the landing test, which depends on positions: once the leaving screen is
    // destroyed, the arriving one moves up to the front of the list.
    std::erase_if(screens_, [](const Screen& screen) {
        const auto object = screen.object.lock();
        return object == nullptr || object->IsDestroyed();
    });
    if (root != nullptr && !root->IsDestroyed() && changed) {
        for (const auto& child : root->Children()) {
            // Compared by object, not by name, so a second screen of the same name is tracked as a
            // new one.
            const bool known = std::any_of(screens_.begin(), screens_.end(), [&](const Screen& screen) {
                return screen.object.lock() == child;
            });
            if (!known && !child->IsDestroyed()) {
                // Its age counts from the poll that first saw it, not from the moment it was
                // created.
                screens_.push_back({child->Handle(), clock_.time, false});
            }
        }
    }
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        Screen& screen = screens_[i];
        const double age = clock_.time - screen.since;
        // The front screen has landed once its age reaches kLandSeconds. One behind it has to wait
        // for kLandAlwaysSeconds, unless the screens before it are destroyed first and it becomes
        // the front one.
        if (screen.landed || !((i == 0 && age >= kLandSeconds) || age >= kLandAlwaysSeconds)) {
            continue;
        }
        // Set before the callbacks run, so a screen is reported as landed only once.
        screen.landed = true;
        current_ = screen.object;
        const auto object = screen.object.lock();
        nlohmann::json fields{{"name", NameOf(*object)}};
        // The field is added only when there is a text, and Describe then prints the bare name for
        // an event without it.
        if (animation_) {
            if (std::string animation = animation_(*object); !animation.empty()) {
                fields["animation"] = std::move(animation);
            }
        }
        Add("screen", std::move(fields));
        // Called after the event is recorded. The callback must not detach the timeline, because
        // Poll goes on to use session_ after this.
        if (landed_) {
            landed_(*object);
        }
    }
}

void AppTimeline::WatchPopups() {
    engine::Engine& engine = session_->Engine();
    // The tree is searched for popups only after a change to the hierarchy, while whether each is
    // shown is tested at every poll.
    if (engine.HierarchyVersion() != seenHierarchy_) {
        std::vector<WatchedPopup> found;
        const auto collect = [&](const engine::Scene& scene) {
            for (const auto& root : scene.Roots()) {
                for (TovixCore::Popup* popup : root->GetComponentsInChildren<TovixCore::Popup>(true)) {
                    const auto known =
                        std::find_if(popups_.begin(), popups_.end(),
                                     [&](const WatchedPopup& w) { return w.popup.lock().get() == popup; });
                    // A popup already known brings its last shown state along, so a rebuilt list
                    // does not print an open popup a second time. The old entries may be moved
                    // from, since the whole list is replaced below.
                    found.push_back(known != popups_.end()
                                        ? std::move(*known)
                                        : WatchedPopup{popup->WeakFromThis<TovixCore::Popup>(), nullptr});
                }
            }
        };
        for (const auto& scene : engine.Scenes().Loaded()) {
            collect(*scene);
        }
        // Popups that live outside the loaded scenes are watched as well.
        collect(engine.Scenes().Persistent());
        popups_ = std::move(found);
    }
    for (WatchedPopup& watched : popups_) {
        const auto popup = watched.popup.lock();
        // Stays null for a popup that is hidden or gone, which serves as the "not shown" state in
        // the comparison below.
        nlohmann::json shown;
        if (popup != nullptr && !popup->IsDestroyed() && popup->IsShown()) {
            shown = {{"name", popup->Object().Name()},
                     {"title", popup->TitleKey()},
                     {"content", popup->ContentKey()},
                     {"options", OptionKeys(*popup)}};
        }
        // Any difference counts: a title that changes while the popup is open prints again.
        // Closing stores null without printing, so opening it later with the same texts is a new
        // event.
        if (shown != watched.shown) {
            watched.shown = shown;
            if (!shown.is_null()) {
                Add("popup", shown);
            }
        }
    }
}

std::string AppTimeline::NameOf(const engine::SceneObject& screen) const {
    // The name callback may be unset or may answer with an empty text; both fall back to the
    // object's name.
    std::string name = name_ ? name_(screen) : std::string();
    return name.empty() ? screen.Name() : name;
}

// The screen that landed last. Null before the first landing, and again when that screen is
// destroyed, until another has landed.
engine::SceneObject* AppTimeline::CurrentScreen() const {
    const auto screen = current_.lock();
    return screen != nullptr && !screen->IsDestroyed() ? screen.get() : nullptr;
}

// True while a tracked screen has yet to land. It goes by the last Poll, so a screen created since
// then is not counted.
bool AppTimeline::ScreenLanding() const {
    return std::any_of(screens_.begin(), screens_.end(), [](const Screen& screen) {
        const auto object = screen.object.lock();
        return !screen.landed && object != nullptr && !object->IsDestroyed();
    });
}

// The candidates are those of the last Poll, but whether each is shown is asked now. The pointers
// own nothing and should not be kept beyond the popups' life.
std::vector<TovixCore::Popup*> AppTimeline::ShownPopups() const {
    std::vector<TovixCore::Popup*> shown;
    for (const WatchedPopup& watched : popups_) {
        const auto popup = watched.popup.lock();
        if (popup != nullptr && !popup->IsDestroyed() && popup->IsShown()) {
            shown.push_back(popup.get());
        }
    }
    return shown;
}

// With "runner" as its source a note is never held back by Add, whatever its level and even during
// a game.
void AppTimeline::Note(const std::string& level, const std::string& text) {
    Add("log", {{"level", level}, {"source", "runner"}, {"text", text}});
}

void AppTimeline::Shown(const std::string& view, const std::vector<std::string>& lines,
                        const nlohmann::json& value) {
    // Many lines may be printed, but the record gets a single event with the whole value. Without
    // lines it is recorded and nothing is printed.
    for (const std::string& line : lines) {
        Print(view, line);
    }
    Push("show", {{"view", view}, {"value", value}});
}

// For callers that have their own wording: the text is printed as given, past both Describe and
// the rule in Add that keeps app logs quiet.
void AppTimeline::Record(const std::string& kind, const std::string& text, nlohmann::json fields) {
    Print(kind, text);
    Push(kind, fields);
}

void AppTimeline::Push(const std::string& kind, const nlohmann::json& fields) {
    nlohmann::json event{{"frame", clock_.frame}, {"time", Rounded(clock_.time)}, {"kind", kind}};
    // A field with the same name as part of the stamp replaces it, so callers should leave
    // "frame", "time" and "kind" alone.
    event.update(fields);
    events_.push_back(std::move(event));
}

void AppTimeline::Print(const std::string& kind, const std::string& text) {
    // One line an event, whatever the text holds.
    std::string line;
    for (const char c : text) {
        // A line break is written as a backslash and an n, and carriage returns are dropped, so
        // "a\r\nb" prints as "a\nb" on one line.
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    // Fixed widths keep the columns aligned: 12.5 seconds prints as 12.500 padded to nine places.
    // Flushing after each line means a run that stops abruptly still shows its last event.
    out_ << fmt::format("{:9.3f}s {:>7}  {:<9} {}\n", clock_.time, clock_.frame, kind, line) << std::flush;
}

void AppTimeline::Add(const std::string& kind, nlohmann::json fields) {
    nlohmann::json event{{"frame", clock_.frame}, {"time", Rounded(clock_.time)}, {"kind", kind}};
    event.update(fields);
    // The app's own information is kept in the record; its warnings and errors are printed too.
    const bool fromApp = kind == "log" && event.value("source", "") == "app";
    // Outside a game only the app's "info" logs are kept from the output. During one all of its
    // logs are, errors included, and they are counted so that the number held back is known. Other
    // kinds and sources are always printed.
    const bool quiet = fromApp && (inGame_ || event.value("level", "") == "info");
    if (fromApp && inGame_) {
        ++keptDuringGame_;
    }
    if (!quiet) {
        Print(kind, Describe(kind, event));
    }
    // Stored whether printed or not, so the record is fuller than the output.
    events_.push_back(std::move(event));
}

} // namespace TovixCli
