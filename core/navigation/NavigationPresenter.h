#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/navigation/IScreenToPrefabMap.h"
#include "core/navigation/NavigationErrors.h"
#include "core/navigation/ScreenAnimator.h"
#include "core/navigation/ScreenTransition.h"
#include "engine/container/Container.h"
#include "engine/container/IFactory.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/routine/SubRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace TovixCore {

namespace Detail {
void ReportScreenWithoutObject(const std::string& screen);
// At the end of the frame, as the engine destroys.
void DestroyScreenObject(engine::SceneObject& screen);
} // namespace Detail

// Shows the screens a navigation state machine asks for: creates the landing screen from its
// template, animates the change and destroys the screen shown before.
//
// Changes run one at a time, in the order they were launched: a change launched while another
// runs waits for it to end, so it animates from the screen that one left. A change that is
// stopped before its landing screen became current destroys that screen, so every screen object
// made is either shown or destroyed.
template <class ScreensEnum>
class NavigationPresenter : public engine::Component, public engine::IInjectable {
public:
    using PrefabFactory = engine::IFactory<const engine::Prefab&, engine::SceneObject*>;
    using Transition = ScreenTransitionPtr<ScreensEnum>;

    void InjectBindings(std::shared_ptr<const IScreenToPrefabMap<ScreensEnum>> prefabMap,
                        std::shared_ptr<PrefabFactory> prefabFactory) {
        if (!prefabMap || !prefabFactory) {
            throw std::invalid_argument("NavigationPresenter needs its template map and factory");
        }
        prefabMap_ = std::move(prefabMap);
        prefabFactory_ = std::move(prefabFactory);
    }
    void Inject(const engine::Container& container) override {
        container.Invoke(*this, &NavigationPresenter::InjectBindings);
    }

    // Raised with true each time a new screen object became the current one.
    engine::Sink<bool> TransitionToNextScreenFinished() { return engine::Sink<bool>(transitionFinished_); }
    // None until the first change ends.
    engine::SceneObject* CurrentScreenObject() const { return currentScreen_.lock().get(); }

    // One change of screen over frames; the caller starts it. The landing screen is made in the
    // frame the change's turn comes; after the animation the old screen is destroyed, then the
    // routine waits two frames more.
    engine::Routine LaunchTransition(Transition screenTransition) {
        if (!screenTransition || !screenTransition->TransitionAnimation) {
            throw std::invalid_argument("a screen change needs its transition and animation");
        }
        Turn turn(*this);
        if (!turn.IsServed()) {
            co_await engine::WaitUntil([&turn] { return turn.IsServed() || turn.PresenterGone(); });
        }
        // The routine may belong to another component: this presenter is touched only while alive.
        if (turn.PresenterGone()) {
            co_return;
        }
        engine::SceneObject* landing = CreateLandingScreen(screenTransition->LandingScreen);
        if (landing == nullptr) {
            Detail::ReportScreenWithoutObject(Detail::KeyText(screenTransition->LandingScreen));
        }
        turn.landing = landing != nullptr ? landing->Handle() : engine::ObjectHandle();
        engine::Routine animate = AnimateScreen(turn.landing, screenTransition->TransitionAnimation);
        for (animate.Resume(); !animate.Done(); animate.Resume()) {
            co_await engine::WaitOf(animate);
            if (turn.PresenterGone()) {
                co_return;
            }
        }
        co_await engine::NextFrame();
    }

    engine::SceneObject* CreateLandingScreen(ScreensEnum landingScreen) {
        if (!prefabMap_ || !prefabFactory_) {
            throw std::logic_error("NavigationPresenter was not injected");
        }
        return prefabFactory_->Create(prefabMap_->GetPrefabFromScreen(landingScreen));
    }

    // Without a landing screen: one frame and nothing else. Otherwise the screen animation from
    // the current screen, then SetNewScreen, then one frame.
    engine::Routine AnimateScreen(engine::ObjectHandle landingScreen,
                                  std::shared_ptr<const ScreenTransitionAnimation> transitionAnimation) {
        if (landingScreen.expired()) {
            co_await engine::NextFrame();
            co_return;
        }
        engine::Routine animate = ScreenAnimator::AnimateScreenCoroutine(currentScreen_, landingScreen,
                                                                         std::move(transitionAnimation));
        for (animate.Resume(); !animate.Done(); animate.Resume()) {
            co_await engine::WaitOf(animate);
        }
        SetNewScreen(landingScreen.lock().get());
        co_await engine::NextFrame();
    }

    // Destroys the current screen object (at the end of the frame) and makes this one current.
    // Nothing for none.
    void SetNewScreen(engine::SceneObject* newScreen) {
        if (newScreen == nullptr) {
            return;
        }
        if (auto old = currentScreen_.lock(); old && old.get() != newScreen) {
            Detail::DestroyScreenObject(*old);
        }
        currentScreen_ = newScreen->Handle();
        transitionFinished_.Raise(true);
    }

private:
    // A change's place in the line, given up when its routine ends in any way.
    class Turn {
    public:
        explicit Turn(NavigationPresenter& presenter)
            : presenter_(presenter.template WeakFromThis<NavigationPresenter>()),
              number_(++presenter.lastTurn_) {
            presenter.turns_.push_back(number_);
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn() {
            if (auto presenter = presenter_.lock()) {
                presenter->EndTurn(number_, landing);
            } else if (auto object = landing.lock(); object && !object->IsDestroyed()) {
                Detail::DestroyScreenObject(*object);
            }
        }

        bool PresenterGone() const { return presenter_.expired(); }
        bool IsServed() const {
            auto presenter = presenter_.lock();
            return presenter && presenter->turns_.front() == number_;
        }

        engine::ObjectHandle landing; // made by this change, until it becomes current

    private:
        std::weak_ptr<NavigationPresenter> presenter_;
        std::uint64_t number_;
    };

    void EndTurn(std::uint64_t number, const engine::ObjectHandle& landing) {
        std::erase(turns_, number);
        auto object = landing.lock();
        if (object && object != currentScreen_.lock() && !object->IsDestroyed()) {
            Detail::DestroyScreenObject(*object);
        }
    }

    engine::Event<bool> transitionFinished_;
    engine::ObjectHandle currentScreen_;
    std::shared_ptr<const IScreenToPrefabMap<ScreensEnum>> prefabMap_;
    std::shared_ptr<PrefabFactory> prefabFactory_;
    std::deque<std::uint64_t> turns_; // changes launched and not ended, oldest first
    std::uint64_t lastTurn_ = 0;
};

} // namespace TovixCore
