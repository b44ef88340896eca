#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/navigation/NavigationGraph.h"
#include "core/navigation/ScreenTransition.h"
#include "core/navigation/ScreenTransitionAnimation.h"
#include "engine/core/Weakable.h"

namespace TovixCore {

// Fills a navigation graph fluently, one screen at a time:
//
//   builder.FromScreen(Screen::Welcome)
//       .When(Event::Login, isChina).GoTo(Screen::SMSLogin)
//       .When(Event::Login, Not(isChina)).GoTo(Screen::Login, slideOut)
//       .Then()
//       .FromScreen(...)...Then();
//   graph = builder.Build();
//
// A screen enters the graph only with Then(); the maps are shared, so a transition added later
// through a kept map builder still shows in the built graph.
template <class ScreensEnum, class EventEnum>
class NavigationGraphBuilder : public engine::Weakable<NavigationGraphBuilder<ScreensEnum, EventEnum>> {
public:
    using Screens = ScreensEnum;
    using Events = EventEnum;
    using Graph = Detail::NavigationGraph<Screens, Events>;
    using Map = Detail::TransitionMap<Screens, Events>;

    class SingleTransitionBuilder;

    // The transitions of one screen; copies fill the same map.
    class TransitionMapBuilder {
    public:
        TransitionMapBuilder(NavigationGraphBuilder& parent, Screens fromScreen)
            : transitions(std::make_shared<Map>()), parent(parent.MakeWeakRef()), fromScreen(fromScreen) {}

        // Nothing is added until GoTo.
        SingleTransitionBuilder When(Events onEvent,
                                     TransitionCondition transitionValidCondition = {}) const {
            return SingleTransitionBuilder(*this, onEvent, std::move(transitionValidCondition));
        }
        void Add(Events onEvent, ScreenTransitionPtr<Screens> transition) const {
            transitions->Add(onEvent, std::move(transition));
        }
        // Commits the map to the graph; DuplicateKeyError for a screen committed before.
        NavigationGraphBuilder& Then() const {
            NavigationGraphBuilder* builder = parent.Get();
            if (builder == nullptr) {
                throw std::logic_error("the navigation graph builder is gone");
            }
            builder->AddToGraph(fromScreen, transitions);
            return *builder;
        }

    private:
        std::shared_ptr<Map> transitions;
        engine::WeakRef<NavigationGraphBuilder> parent;
        Screens fromScreen;
    };

    // One event of a screen, waiting for its landing screen.
    class SingleTransitionBuilder {
    public:
        SingleTransitionBuilder(TransitionMapBuilder parent, Events onEvent, TransitionCondition condition)
            : parent(std::move(parent)), onEvent(onEvent), condition(std::move(condition)) {}

        // Without an animation the transition takes the class-wide default one.
        TransitionMapBuilder
        GoTo(Screens landingScreen,
             std::shared_ptr<const ScreenTransitionAnimation> animation = nullptr) const {
            parent.Add(onEvent, std::make_shared<const ScreenTransition<Screens>>(
                                    landingScreen, animation ? std::move(animation) : defaultAnimation(),
                                    condition ? condition : defaultAlwaysValid()));
            return parent;
        }

        // The new screen is put on top and slides in; the old one then plays "None".
        static const std::shared_ptr<const ScreenTransitionAnimation>& defaultAnimation() {
            static const auto animation = std::make_shared<const ScreenTransitionAnimation>(
                AnimationOrder::LandingThenExiting, ScreenAnimationType::None, ScreenAnimationType::In,
                ScreenPosition::LandingOnTop);
            return animation;
        }
        static const TransitionCondition& defaultAlwaysValid() {
            static const TransitionCondition always = [] { return true; };
            return always;
        }

    private:
        TransitionMapBuilder parent;
        Events onEvent;
        TransitionCondition condition;
    };

    NavigationGraphBuilder() = default;
    NavigationGraphBuilder(const NavigationGraphBuilder&) = delete;
    NavigationGraphBuilder& operator=(const NavigationGraphBuilder&) = delete;

    TransitionMapBuilder FromScreen(Screens startingScreen) {
        return TransitionMapBuilder(*this, startingScreen);
    }
    void AddToGraph(Screens fromScreen, std::shared_ptr<Map> transitionMap) {
        graph->Add(fromScreen, std::move(transitionMap));
    }
    // The builder's own graph, the same object on every call.
    std::shared_ptr<Graph> Build() const { return graph; }

private:
    std::shared_ptr<Graph> graph = std::make_shared<Graph>();
};

} // namespace TovixCore
