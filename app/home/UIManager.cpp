/*
 * Moves between the panels of one list, tracking the current and last index and using
 * canLaunchAnim as a lock against overlapping moves. A request is checked by Target, the indices
 * are updated and the screen is reported to analytics, then a routine slides or animates the
 * panels. When the move ends the lock opens first and CallPanelEvent follows, so a panel's event
 * may ask for the next move. Panels are held weakly and looked up again after each wait, since
 * they can be destroyed during a move.
 */
#include "app/home/UIManager.h"

#include <algorithm>

#include "app/home/UIPanel.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/IProfilesProvider.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/logging/MobileDebugView.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/container/Container.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

void UIManager::Inject(const engine::Container& container) {
    InjectBindings(container.TryResolve<IProfilesProvider>());
}

// Null is accepted: ScreenName then falls back on the connector.
void UIManager::InjectBindings(std::shared_ptr<IProfilesProvider> profiles) {
    profiles_ = std::move(profiles);
}

void UIManager::Awake() {
    auto* canvas = Object().GetComponent<engine::RectTransform>();
    _canvasTransform = canvas != nullptr ? canvas->WeakFromThis<engine::RectTransform>()
                                         : engine::ComponentHandle<engine::RectTransform>();
    // One canvas width to the right: on a canvas 1080 wide, waiting panels stand at x = 1080. The
    // width is read only here. Without a RectTransform it is 0, so both positions coincide and
    // nothing visibly slides.
    _startPosition = {canvas != nullptr ? canvas->RectSize().x : 0.0f, 0, 0};
    _endPosition = {0, 0, 0};
    if (_screens.empty()) {
        return;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(_screens.size()); ++i) {
        Place(i, _startPosition, false);
    }
    // The first panel is put in place without a move, so its UIPanel event is not called here.
    Place(0, _endPosition, true);
    _currentScreen = 0;
    if (auto* first = PanelAt(0)) {
        currentPanel(first->Name());
    }
}

void UIManager::OnDisable() {
    // The engine stopped the running move with the component: nothing will release it later.
    canLaunchAnim = true;
}

std::string UIManager::ScreenName(const std::string& panelName) const {
    if (panelName == "Homepage") {
        const IProfilesProvider* provider = profiles_ ? profiles_.get() : HavloraBackendConnector::Instance();
        const auto list = provider != nullptr ? provider->Profiles() : std::nullopt;
        // A list that is not available counts like an empty one and gives "Home".
        return list && !list->empty() ? "Home_Profile" : "Home";
    }
    static const std::pair<const char*, const char*> table[] = {
        {"GameSelection", "HomeZ_Profile"},
        {"GameSelection_noProfile", "HomeZ"},
        {"LocalProfileCreationInGameHome", "CreateProfile_HomeZ"},
        {"MapMondePanel", "Roadmap"},
        {"Shop_new", "Shop"},
        {"PicturePanel", "Photobooth"},
        {"PreviewPanel", "PicSelected"},
        {"GalleryPanel", "Gallery"},
        {"ParentalDashboard", "ParentalDashboard"},
    };
    for (const auto& [panel, screen] : table) {
        if (panelName == panel) {
            return screen;
        }
    }
    // An empty name makes currentPanel send nothing.
    return {};
}

// Returns the index being left, which the routine needs because _currentScreen already names the
// new panel.
std::int32_t UIManager::BeginSlideTo(std::int32_t index) {
    canLaunchAnim = false; // the panel's own events may ask for a move while it runs
    const std::int32_t from = _currentScreen;
    _lastScreen = from;
    _currentScreen = index;
    PanelAt(index)->SetActive(true);
    currentPanel(PanelAt(index)->Name());
    return from;
}

void UIManager::NextPanel(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0) {
        return;
    }
    const std::int32_t from = BeginSlideTo(index);
    StartMove(Slide(from, index));
}

void UIManager::BackPanel(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    // Target comes first, so a refused request cannot launch the previous scene.
    if (index < 0 || LeavesFromFirst()) {
        return;
    }
    const std::int32_t from = BeginSlideTo(index);
    StartMove(SlideBack(from, index));
}

void UIManager::GoPanelTimer(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0) {
        return;
    }
    // Read before Arrive overwrites it.
    const std::int32_t from = _currentScreen;
    Arrive(index);
    StartMove(AnimatorSwitch(from, index));
}

void UIManager::BackPanelTimer(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0 || LeavesFromFirst()) {
        return;
    }
    const std::int32_t from = _currentScreen;
    Arrive(index);
    StartMove(AnimatorSwitch(from, index));
}

void UIManager::GoPanelDirect(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0) {
        return;
    }
    const std::int32_t from = _currentScreen;
    _lastScreen = from;
    _currentScreen = index;
    canLaunchAnim = false; // the panels' own events may ask for a move while it runs
    // The new panel is shown before the old one is hidden, so there is no moment without a panel.
    Place(index, _endPosition, true);
    if (auto* left = PanelAt(from)) {
        left->SetActive(false);
    }
    currentPanel(PanelAt(index)->Name());
    // No routine runs here, so the lock must be opened by hand before the panel's event.
    canLaunchAnim = true;
    CallPanelEvent();
}

// The panel being left is neither moved nor hidden and stays behind the popup's index as
// _lastScreen.
void UIManager::GoPanelOpenPopup(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0) {
        return;
    }
    Arrive(index);
    StartMove(OpenPopup(index));
}

void UIManager::GoPanelClosePopup(engine::SceneObject* panel) {
    const std::int32_t index = Target(panel);
    if (index < 0) {
        return;
    }
    // The popup is taken to be the current screen, whatever panel is passed.
    const std::int32_t popup = _currentScreen;
    Arrive(index);
    StartMove(ClosePopup(popup, index));
}

void UIManager::BackLastPanel() {
    // Each move overwrites _lastScreen, so repeated calls swap two panels: from 2 back to 1, then
    // from 1 to 2. Leaving panel 0 this way launches the previous scene, if one is set.
    if (_lastScreen != -1) {
        BackPanel(PanelAt(_lastScreen));
    }
}

void UIManager::BackLastPanelTimer() {
    if (_lastScreen != -1) {
        BackPanelTimer(PanelAt(_lastScreen));
    }
}

// Changes the index alone: no panel is shown or hidden, no screen is reported, and _lastScreen
// keeps its value.
void UIManager::forceCurrentScreen(engine::SceneObject* panel) {
    const std::int32_t index = IndexOf(panel);
    if (index >= 0) {
        _currentScreen = index;
    }
}

std::int32_t UIManager::IndexOf(const engine::SceneObject* panel) const {
    if (panel != nullptr) {
        for (std::size_t i = 0; i < _screens.size(); ++i) {
            // A destroyed panel locks to null and so never matches.
            if (_screens[i].lock().get() == panel) {
                return static_cast<std::int32_t>(i);
            }
        }
    }
    MobileDebugView::LogError(NotInListError);
    return -1;
}

engine::SceneObject* UIManager::PanelAt(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(_screens.size())) {
        return nullptr;
    }
    return _screens[static_cast<std::size_t>(index)].lock().get();
}

// Gives -1 for an unlisted panel, during a move, or for the panel already current. Callers rely on
// a result of 0 or more naming a live panel and use PanelAt without a null check.
std::int32_t UIManager::Target(const engine::SceneObject* panel) const {
    const std::int32_t index = IndexOf(panel);
    if (index < 0 || !canLaunchAnim || index == _currentScreen) {
        return -1;
    }
    return index;
}

bool UIManager::LeavesFromFirst() {
    if (_currentScreen != 0) {
        return false;
    }
    if (!PreviousScene.empty()) {
        TovixCore::SceneUtils::LaunchScene(PreviousScene, engine::LoadSceneMode::Single);
    }
    // True even with no previous scene, so going back from the first panel never slides.
    return true;
}

void UIManager::Arrive(std::int32_t index) {
    _lastScreen = _currentScreen;
    _currentScreen = index;
    currentPanel(PanelAt(index)->Name());
}

// Without the analytics object or its component, nothing is sent and navigation goes on.
void UIManager::currentPanel(const std::string& name) {
    auto* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName);
    auto* front = object != nullptr ? object->GetComponent<::AnalyticsSendEvent>() : nullptr;
    if (front == nullptr) {
        return;
    }
    const std::string screen = ScreenName(name);
    if (!screen.empty()) {
        front->SendEventScreen(screen);
    }
}

// Acts on _currentScreen, so the index must be updated before this is called.
void UIManager::CallPanelEvent() {
    if (auto* panel = PanelAt(_currentScreen)) {
        if (auto* events = panel->GetComponent<UIPanel>()) {
            events->CallEvent();
        }
    }
    GetEngine().CollectUnusedMemory();
}

// Positions the panel before activating it, so code that runs on enable finds it in place.
void UIManager::Place(std::int32_t index, const engine::Vector3& position, bool shown) const {
    if (auto* panel = PanelAt(index)) {
        panel->SetLocalPosition(position);
        panel->SetActive(shown);
    }
}

void UIManager::SetAnimatorBools(std::int32_t index, bool in) const {
    auto* panel = PanelAt(index);
    if (auto* animator = panel != nullptr ? panel->GetComponent<engine::Animator>() : nullptr) {
        // The opposite flag is cleared first, so the two are not both set between the calls.
        animator->SetBool(in ? OutBool : InBool, false);
        animator->SetBool(in ? InBool : OutBool, true);
    }
}

void UIManager::StartMove(engine::Routine routine) {
    // Locked before the routine starts: one that finished in its first step would otherwise have
    // its unlock overwritten.
    canLaunchAnim = false;
    StartRoutine(std::move(routine));
}

engine::Routine UIManager::Slide(std::int32_t from, std::int32_t to) {
    float timer = 0;
    for (auto* panel = PanelAt(to); panel != nullptr; panel = PanelAt(to)) {
        // A panel already at the end arrives without sliding. The old one is sent back to the
        // waiting position only now, so it stays visible during the slide.
        if (engine::Approximately(panel->LocalPosition(), _endPosition)) {
            Place(from, _startPosition, false);
            canLaunchAnim = true;
            CallPanelEvent();
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
        // Capping the timer makes the last fraction exactly 1, so the arrival test above succeeds.
        timer = std::min(timer + GetEngine().GetTime().deltaTime, _duration);
        if (auto* moved = PanelAt(to)) {
            // Both ends are fixed, so the speed is even: with a start x of 800, half of _duration
            // gives 400.
            moved->SetLocalPosition(engine::Lerp(_startPosition, _endPosition, timer / _duration));
        }
    }
    // The panel was destroyed on its way in: the one it was to replace stays the current one.
    if (_currentScreen == to) {
        _currentScreen = from;
    }
    canLaunchAnim = true;
}

// The reverse of Slide: the new panel is in place from the outset and the old one moves out to the
// right.
engine::Routine UIManager::SlideBack(std::int32_t from, std::int32_t to) {
    Place(to, _endPosition, true);
    float timer = 0;
    for (auto* panel = PanelAt(from); panel != nullptr; panel = PanelAt(from)) {
        if (engine::Approximately(panel->LocalPosition(), _startPosition)) {
            panel->SetActive(false);
            canLaunchAnim = true;
            CallPanelEvent();
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
        timer = std::min(timer + GetEngine().GetTime().deltaTime, _duration);
        if (auto* moved = PanelAt(from)) {
            moved->SetLocalPosition(engine::Lerp(_endPosition, _startPosition, timer / _duration));
        }
    }
    // The old panel was destroyed on its way out: the new one is in place.
    canLaunchAnim = true;
    CallPanelEvent();
}

engine::Routine UIManager::AnimatorSwitch(std::int32_t from, std::int32_t to) {
    auto* old = PanelAt(from);
    // Without an animator on the old panel there is nothing to wait for, so the switch skips the
    // delay.
    if (old != nullptr && old->GetComponent<engine::Animator>() != nullptr) {
        SetAnimatorBools(from, false);
        co_await engine::WaitForSeconds(AnimatorWait);
    }
    Place(to, _endPosition, true);
    SetAnimatorBools(to, true);
    // Looked up again because the old panel may have been destroyed during the wait.
    if (auto* left = PanelAt(from)) {
        left->SetActive(false);
    }
    canLaunchAnim = true;
    CallPanelEvent();
}

engine::Routine UIManager::OpenPopup(std::int32_t popup) {
    Place(popup, _endPosition, true);
    SetAnimatorBools(popup, true);
    // The lock stays closed while the opening animation has its time, so the popup cannot be left
    // before then.
    co_await engine::WaitForSeconds(AnimatorWait);
    canLaunchAnim = true;
    CallPanelEvent();
}

engine::Routine UIManager::ClosePopup(std::int32_t popup, std::int32_t to) {
    // The closing animation needs the popup active, so it is hidden only after the wait.
    SetAnimatorBools(popup, false);
    co_await engine::WaitForSeconds(AnimatorWait);
    // Shown too, should the panel under the popup be another one.
    Place(to, _endPosition, true);
    if (auto* closed = PanelAt(popup)) {
        closed->SetActive(false);
    }
    canLaunchAnim = true;
    CallPanelEvent();
}

} // namespace Havlora
