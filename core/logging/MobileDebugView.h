#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/Logger.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Canvas;
class ScrollRect;
class Text;
class Image;
class Button;
} // namespace engine

namespace Havlora {

// The on-screen debug console: shows the logger's entries as a scrolling list of cards while
// the debug mode is on. Also carries the static shortcuts the whole app logs through.
class MobileDebugView : public engine::Component {
public:
    // Builds one entry card under the given parent and returns it.
    using CardTemplate = std::function<engine::SceneObject&(engine::SceneObject& parent)>;

    // The parts the console is wired to when its object is built.
    struct Setup {
        CardTemplate PrefabText;
        engine::ObjectHandle Content;                        // parent of the entry cards
        engine::ComponentHandle<engine::Canvas> DebugCanvas; // read by nothing
        engine::ObjectHandle Buttons;                        // must hold a child "DisplayButton"
        engine::ComponentHandle<engine::ScrollRect> DebugScrollview;
    };

    static constexpr std::int32_t maximumEntriesCount = 50;
    static constexpr std::int32_t minimumEntryHeight = 250;
    static constexpr const char* settingsKey = "cheatDebugMode";

    explicit MobileDebugView(Setup setup);
    ~MobileDebugView() override;

    // The live console; null before the first one is created and after it is destroyed.
    static MobileDebugView* Instance() { return instance_; }

    // One finished line of text each; nothing happens while no console exists.
    static void LogInfo(const std::string& content);
    static void LogInfo(const std::string& title, const std::string& content);
    static void LogDebug(const std::string& content);
    static void LogWarning(const std::string& content);
    static void LogError(const std::string& content);

    void InjectBindings(std::shared_ptr<ILogger> logger);

    void SetActive(bool value);
    bool IsActive() const { return isActive_; }
    void DisplayScrollview(bool value);
    // Hides every card; they stay in the pool for reuse.
    void CleanAll();

    // The logger's announcement of a stored entry.
    void Log(const Havlora::Log& entry);
    void Log(const std::string& title, const std::string& content,
             std::optional<engine::Color> color = std::nullopt);

    // Cards made so far, in order of last use (oldest first).
    std::vector<engine::SceneObject*> EntriesPool() const;
    const std::string& Prefix() const { return prefix_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Forward(LogLevel level, const std::string& tag, const std::string& content);

    struct PoolEntry {
        engine::ObjectHandle card;
        engine::RoutineId fit = 0; // the card's running fade-in
    };

    bool SameLog(const std::string& text, const std::string& obj);
    engine::RoutineId SetupEntry(engine::SceneObject& block, const std::string& text, const std::string& obj,
                                 std::optional<engine::Color> color);
    engine::Routine FitEntry(engine::ObjectHandle block, engine::ComponentHandle<engine::Text> text,
                             engine::ComponentHandle<engine::Image> background,
                             engine::ComponentHandle<engine::Button> closeButton,
                             engine::ObjectHandle number);

    static MobileDebugView* instance_; // non-owning: the first copy, cleared when it goes

    Setup setup_;
    std::list<PoolEntry> entriesPool_;
    engine::Vector3 initialScrollviewPosition_{};
    std::string prefix_;
    std::shared_ptr<ILogger> logger_;
    engine::Subscription logSubscription_; // to logger_'s entries
    bool isActive_ = false;
};

} // namespace Havlora
