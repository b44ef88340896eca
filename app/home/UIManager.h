#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

class IProfilesProvider;

// The navigator of a menu scene, on its canvas: the scene's full-screen panels, one shown at a
// time, and the moves between them: a slide, an animator switch that lets the old panel play
// "out", a popup over the current panel and an immediate switch. Each move logs the analytics
// screen of the panel it goes to; each arrival raises the panel's appear event and then
// reclaims unused memory. A back move from the first panel leaves for `PreviousScene`.
//
// One move runs at a time: a move asked while another runs is ignored, as is a move to the
// current panel. A panel that is not in the list is reported and changes nothing.
class UIManager : public engine::Component, public engine::IInjectable {
public:
    static constexpr float _duration = 0.3f;    // a slide, in seconds
    static constexpr float AnimatorWait = 1.0f; // the "out" animation, and a popup's opening
    static constexpr const char* InBool = "in";
    static constexpr const char* OutBool = "out";
    static constexpr const char* NotInListError = "Panel is not in list or doesn't exist";

    // Set in the scene. Panel 0 is the scene's entry panel.
    std::string PreviousScene;
    std::vector<engine::ObjectHandle> _screens;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<IProfilesProvider> profiles);

    void NextPanel(engine::SceneObject* panel);
    void BackPanel(engine::SceneObject* panel);
    void GoPanelTimer(engine::SceneObject* panel);
    void BackPanelTimer(engine::SceneObject* panel);
    void GoPanelDirect(engine::SceneObject* panel);
    void GoPanelOpenPopup(engine::SceneObject* panel);
    void GoPanelClosePopup(engine::SceneObject* panel);
    // Back to the panel the last move left; nothing before the first move.
    void BackLastPanel();
    void BackLastPanelTimer();
    // Makes that panel the current one without showing, hiding, moving or logging anything.
    void forceCurrentScreen(engine::SceneObject* panel);

    std::int32_t CurrentScreen() const { return _currentScreen; }
    std::int32_t LastScreen() const { return _lastScreen; }
    // False while a move runs.
    bool CanLaunchAnim() const { return canLaunchAnim; }
    const engine::Vector3& StartPosition() const { return _startPosition; }
    const engine::Vector3& EndPosition() const { return _endPosition; }
    // The analytics screen of a panel name; empty for a name outside the table.
    std::string ScreenName(const std::string& panelName) const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // The panel's index, or -1 after reporting it when it is not in the list.
    std::int32_t IndexOf(const engine::SceneObject* panel) const;
    engine::SceneObject* PanelAt(std::int32_t index) const;
    // The index of a panel a move may go to: none while a move runs, for the current panel,
    // or for a panel that is not in the list (reported).
    std::int32_t Target(const engine::SceneObject* panel) const;
    // From panel 0 a back move leaves the scene when it has a previous one; true when the move
    // ends there.
    bool LeavesFromFirst();
    // Makes `index` the current panel, the old one the last, and logs the new one's screen.
    void Arrive(std::int32_t index);
    void currentPanel(const std::string& name);
    void CallPanelEvent();
    void Place(std::int32_t index, const engine::Vector3& position, bool shown) const;
    void SetAnimatorBools(std::int32_t index, bool in) const;

    engine::Routine Slide(std::int32_t from, std::int32_t to);
    engine::Routine SlideBack(std::int32_t from, std::int32_t to);
    engine::Routine AnimatorSwitch(std::int32_t from, std::int32_t to);
    engine::Routine OpenPopup(std::int32_t popup);
    engine::Routine ClosePopup(std::int32_t popup, std::int32_t to);
    void StartMove(engine::Routine routine);
    // A slide's first step: the latch taken, the target current and shown; gives the panel left.
    std::int32_t BeginSlideTo(std::int32_t index);

    std::shared_ptr<IProfilesProvider> profiles_;
    engine::ComponentHandle<engine::RectTransform> _canvasTransform;
    std::int32_t _lastScreen = -1;
    std::int32_t _currentScreen = 0;
    engine::Vector3 _startPosition;
    engine::Vector3 _endPosition;
    bool canLaunchAnim = true;
};

} // namespace Havlora
