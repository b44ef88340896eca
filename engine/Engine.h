#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/container/Container.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimePlatform.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/messages/MessageInbox.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

enum class Severity { Debug, Info, Warning, Error };

// One running game: its scenes, frame clock, routines, inbox of phone messages, settings and
// services. Tests make one per case and drive it with fixed steps.
class Engine {
public:
    Engine();
    explicit Engine(std::unique_ptr<SettingsStore> settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // One frame: pending loads, phone messages, the pointer's events to the interface, Start,
    // the fixed-rate steps (FixedUpdate), Update, routines, the screen's painting when asked
    // for, end-of-frame routines, frame-end hooks, the immediate-mode interface pass (OnGUI),
    // deferred destruction, then the input ages. An error escaping one message, lifecycle call,
    // pointer reaction or routine step is reported as an Error naming it, and the frame goes on
    // with the next.
    //
    // The screen bound in the services is painted (see ScreenPainter) before the end-of-frame
    // routines resume when it asked for the frame (Screen::RequestFrame, or painting every
    // frame). Otherwise, when routines wait for the end of the frame, the first of them to look
    // at the screen's frame has it painted then; a frame nobody looks at costs nothing.
    void Tick(float deltaTime);
    // Runs `frames` frames of `deltaTime` each.
    void Run(int frames, float deltaTime);

    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    // std::invalid_argument unless finite and above 0.
    void SetFixedDeltaTime(float seconds);
    // The local date and time: the system's, or the one a test or the runner started it at.
    WallClock& GetWallClock() { return wallClock_; }
    const WallClock& GetWallClock() const { return wallClock_; }

    SceneManager& Scenes() { return *scenes_; }
    const SceneManager& Scenes() const { return *scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    MessageInbox& Inbox() { return inbox_; }
    Container& Services() { return services_; }
    const Container& Services() const { return services_; }
    Random& Rng() { return random_; }
    // The fingers on the screen, the pointer and the keys this frame.
    Input& GetInput() { return input_; }
    const Input& GetInput() const { return input_; }
    // Routes the pointer to the interface.
    EventSystem& GetEventSystem() { return *eventSystem_; }
    // Paints the bound screen's frames; a platform sets its overlay.
    ScreenPainter& GetScreenPainter() { return *screenPainter_; }
    SettingsStore& Settings() { return *settings_; }
    void SetSettings(std::unique_ptr<SettingsStore> settings);
    // Data files read by path under the assets folder.
    Resources& Assets() { return assets_; }
    void SetAssets(Resources assets) { assets_ = std::move(assets); }
    // The phone's language as its system reports it; the phone side sets it.
    SystemLanguage GetSystemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }
    // The app's version as its store listing shows it; the phone side sets it.
    static constexpr const char* DefaultApplicationVersion = "1.0.0";
    const std::string& ApplicationVersion() const { return applicationVersion_; }
    void SetApplicationVersion(std::string version) { applicationVersion_ = std::move(version); }
    // The device player the app runs in; our builds run the Android player, on a desktop too.
    RuntimePlatform Platform() const { return platform_; }
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

    // A new root object in the active scene.
    SceneObject& CreateObject(std::string name);
    // The first active object with that name, in every loaded scene and the persistent one.
    SceneObject* Find(std::string_view name) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    // Destroys at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Delivers a named message to the object of that name at once; false when nobody took it.
    bool DeliverMessage(const NativeMessage& message);

    // The engine's events below (all but onReport) call each listener inside the error
    // boundary: one that fails is reported as an Error naming the event, and the next still runs.

    // Opens an address in the system's browser or store. Nothing opens one on a desktop: the
    // address is announced, for the runner to print and tests to read.
    void OpenURL(const std::string& url);
    Event<const std::string&> onOpenURL;

    // Engine-level reports (dropped messages and the like); the app's logger listens, and a
    // failure of its own reaches whoever reported.
    void Report(Severity severity, const std::string& text) { onReport.Raise(severity, text); }
    Event<Severity, const std::string&> onReport;
    // Raised late in each frame, after routines: tweens and animation hook in here.
    Event<const Time&> onLateFrame;
    // The app gaining (true) or losing (false) the focus, as the phone reports it; listeners run
    // at once, on the calling (main) thread.
    void SetApplicationFocus(bool focused);
    Event<bool> onApplicationFocus;
    // The app about to quit: at once, OnApplicationQuit on every enabled component of an active
    // object (scenes in load order, then the persistent one), then the listeners.
    void Quit();
    Event<> onApplicationQuit;

    // The app going to the background (true) or coming back to the foreground (false), as the
    // phone reports it; listeners run at once, on the calling (main) thread.
    void SetApplicationPaused(bool paused);
    Event<bool> onApplicationPause;

    // Reclaims the memory of objects nothing references any more. Memory here is freed as soon
    // as its last owner lets go, so on a desktop there is nothing to reclaim: the call is counted.
    void CollectUnusedMemory() { ++memoryCollections_; }
    std::uint64_t MemoryCollections() const { return memoryCollections_; }

    // Told by scenes, objects and components whenever what is live or its order changes, so a
    // frame walks the scene again only then.
    void HierarchyChanged() { ++hierarchyVersion_; }
    // The count of such changes: a frame that leaves it alone made, destroyed, showed and hid
    // nothing.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    // Components started so far: a frame that leaves it alone brought none to life.
    std::uint64_t StartedComponents() const { return startedComponents_; }

    // For Event::RaiseGuarded: reports a listener's failure as an Error naming the listeners.
    auto ReportFailureOf(std::string listeners) {
        return [this, listeners = std::move(listeners)](const std::string& error) {
            Report(Severity::Error, listeners + " failed: " + error);
        };
    }

private:
    friend class Component;

    template <class Visit>
    void ForEachActiveObject(Visit&& visit) const;
    // A component turned out to take no Update or OnGUI: it leaves the frame's lists, and nothing
    // else changed, so the scene is not walked again for it.
    void FrameCallbackSkipped() { pruneFrameLists_ = true; }
    void FlushDestroyed();
    void RunFixedSteps();
    std::shared_ptr<Screen> PaintScreen();

    Time time_;
    WallClock wallClock_{time_};
    std::unique_ptr<SettingsStore> settings_;
    Resources assets_;
    SystemLanguage systemLanguage_ = SystemLanguage::English;
    std::string applicationVersion_ = DefaultApplicationVersion;
    RuntimePlatform platform_ = RuntimePlatform::Android;
    Container services_;
    Random random_;
    Input input_;
    MessageInbox inbox_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<ObjectHandle> destroyedObjects_;
    std::vector<std::weak_ptr<Component>> destroyedComponents_;
    // The live components of the last walk, by the callbacks they take; valid while
    // hierarchyVersion_ equals builtAt_.
    struct FrameLists {
        std::vector<std::shared_ptr<Component>> starts;
        std::vector<std::shared_ptr<Component>> fixedUpdates;
        std::vector<std::shared_ptr<Component>> updates;
        std::vector<std::shared_ptr<Component>> guis;
        std::uint64_t builtAt = 0;
    };
    void RefreshFrameLists();
    void RunEach(const std::vector<std::shared_ptr<Component>>& list, void (*run)(Component&));

    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t startedComponents_ = 0;
    std::uint64_t memoryCollections_ = 0;
    bool pruneFrameLists_ = false;
    FrameLists frame_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<ScreenPainter> screenPainter_;
};

} // namespace engine
