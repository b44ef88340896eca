/*
 * Reads the app's scenes on behalf of a runner that deals only in plain names, numbers and texts.
 * AppSeams::Wired fills a struct of callbacks, and the readers above it do the looking: each
 * searches the loaded scenes anew at the moment it is called, so no component found in one call is
 * held until the next. What is missing comes back as an empty optional or an empty string, which
 * the timeline takes as nothing to report. The panel and carousel readers also tell whether a move
 * is under way, so that the timeline can wait for the resting state.
 */
#include "cli/AppSeams.h"

#include "app/home/HomeScene.h"
#include "app/home/UIManager.h"
#include "app/home/UINotification.h"
#include "app/home/UIProfilCircle.h"
#include "app/onboarding/OnboardingNavigationManager.h"
#include "app/onboarding/OnboardingScreenController.h"
#include "app/startup/AppScenes.h"
#include "cli/AppControls.h"
#include "cli/GallerySeams.h"
#include "cli/MapSeams.h"
#include "cli/ParentsSeams.h"
#include "cli/SecretSeams.h"
#include "cli/ShopSeams.h"
#include "core/analytics/OnboardingScreens.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixCli {

namespace {

using TovixCore::AnimationOrder;
using TovixCore::ScreenAnimationType;
using TovixCore::ScreenPosition;

// The three changes the onboarding's table uses go by their names; any other by its parts.
std::string AnimationText(const TovixCore::ScreenTransitionAnimation& animation) {
    // All four parts have to match. A slide out that has the landing screen on top is therefore
    // none of the named changes and is spelled out at the end.
    const auto is = [&](AnimationOrder order, ScreenAnimationType exiting, ScreenAnimationType landing,
                        ScreenPosition position) {
        return animation.Order == order && animation.ExitingAnimationType == exiting &&
               animation.LandingAnimationType == landing && animation.ScreenPosition == position;
    };
    if (is(AnimationOrder::ExitingThenLanding, ScreenAnimationType::None, ScreenAnimationType::None,
           ScreenPosition::ExitingOnTop)) {
        return "plain cut";
    }
    if (is(AnimationOrder::ExitingThenLanding, ScreenAnimationType::Out, ScreenAnimationType::None,
           ScreenPosition::ExitingOnTop)) {
        return "slide out";
    }
    if (is(AnimationOrder::LandingThenExiting, ScreenAnimationType::None, ScreenAnimationType::In,
           ScreenPosition::LandingOnTop)) {
        return "slide in";
    }
    // Every part is written out, so two changes that differ only in their order or in which screen
    // is on top still read differently.
    return std::string(animation.Order == AnimationOrder::ExitingThenLanding ? "exiting then landing"
                                                                             : "landing then exiting") +
           ", exiting " + animation.GetExitingAnimationType() + ", landing " +
           animation.GetLandingAnimationType() +
           (animation.ScreenPosition == ScreenPosition::ExitingOnTop ? ", exiting on top"
                                                                     : ", landing on top");
}

// The first component of its kind in the loaded scenes, active or not.
template <class T>
const T* FindInScenes(const engine::Engine& engine) {
    // The search goes scene by scene, then root by root, and stops at the first match. Inactive
    // components count too, so a caller that wants a visible one has to test ActiveInHierarchy
    // itself.
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (const auto* found = root->GetComponentInChildren<T>(true)) {
                return found;
            }
        }
    }
    return nullptr;
}

const TovixApp::OnboardingNavigationManager* FindManager(const engine::Engine& engine) {
    return FindInScenes<TovixApp::OnboardingNavigationManager>(engine);
}

// The navigator's current panel; moving until the move to it has ended.
std::optional<AppTimeline::Panel> PanelOf(const engine::Engine& engine) {
    const auto* navigator = FindInScenes<Havlora::UIManager>(engine);
    // A navigator that is there but switched off counts as no panel at all, which makes the
    // timeline forget the last one it printed.
    if (navigator == nullptr || !navigator->Object().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const std::int32_t index = navigator->CurrentScreen();
    // The index is tested while still signed: -1 cast to std::size_t would become a huge position
    // rather than fail a "below zero" test.
    if (index < 0 || index >= static_cast<std::int32_t>(navigator->_screens.size())) {
        return std::nullopt;
    }
    // The list does not keep its panels alive, and a handle may still lock after its object was
    // destroyed, so both cases are tested.
    const auto panel = navigator->_screens[static_cast<std::size_t>(index)].lock();
    if (panel == nullptr || panel->IsDestroyed()) {
        return std::nullopt;
    }
    return AppTimeline::Panel{panel->Name(), navigator->ScreenName(panel->Name()),
                              !navigator->CanLaunchAnim()};
}

// The shown carousel's items in row order; moving while a slide runs.
std::optional<AppTimeline::Carousel> CarouselOf(const engine::Engine& engine) {
    const auto* circle = FindInScenes<TovixApp::UIProfilCircle>(engine);
    if (circle == nullptr || !circle->Object().ActiveInHierarchy()) {
        return std::nullopt;
    }
    AppTimeline::Carousel carousel;
    for (const engine::SceneObject* item : circle->Items()) {
        const auto* rect = item->GetComponent<engine::RectTransform>();
        // Items laid out by the UI are placed by their anchor; an item without a RectTransform
        // gives its local position instead.
        carousel.items.push_back({item->Name(),
                                  rect != nullptr ? rect->anchoredPosition.x : item->LocalPosition().x,
                                  item->localScale.x});
    }
    // Passed on unchecked; AppTimeline::CarouselJson tests it against the number of items before
    // it looks up a name.
    carousel.centred = circle->CurrentIndex();
    carousel.moving = circle->IsAnimating();
    return carousel;
}

// Every badge of the loaded scenes, shown once it has grown in, with the count it shows.
std::vector<AppTimeline::Badge> BadgesOf(const engine::Engine& engine) {
    std::vector<AppTimeline::Badge> badges;
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            for (auto* badge : root->GetComponentsInChildren<TovixApp::UINotification>(true)) {
                std::shared_ptr<engine::SceneObject> icon = badge->NotifIcon.lock();
                // A badge whose icon handle is unset or expired is read through its child of the
                // known name; with neither, it counts as hidden.
                if (icon == nullptr) {
                    const auto found = badge->Object().FindChild(TovixApp::UINotification::IconName);
                    icon = found != nullptr ? found->Handle().lock() : nullptr;
                }
                // Growing in is read from the scale: at 0.6 the badge is still hidden, at 1 it is
                // shown, so its count is reported once rather than during the growth.
                const bool shown = icon != nullptr && !icon->IsDestroyed() && icon->ActiveInHierarchy() &&
                                   icon->localScale.x >= 1;
                // Gallery badges keep their count in a field of their own; the other kinds use the
                // items' total.
                const int count = badge->notification_type == TovixApp::UINotification::NotifType::GALLERY
                                      ? badge->numberOfNew
                                      : badge->ItemsTotal;
                // The path is the name the timeline remembers a badge by from one poll to the
                // next. A hidden badge gives 0, so a count that changes out of sight makes no
                // difference.
                badges.push_back({AppControls::PathOf(badge->Object(), nullptr), shown, shown ? count : 0});
            }
        }
    }
    return badges;
}

} // namespace

// The callbacks capture nothing and get their engine or screen as an argument, so one AppSeams can
// serve each engine a session opens in turn.
AppSeams AppSeams::Wired() {
    AppSeams seams;
    seams.registerScenes = [](engine::Engine& engine) {
        TovixApp::AppScenes::Options options;
        options.game = {"", 64, 36};
        TovixApp::AppScenes::Register(engine, options);
    };
    seams.screenName = [](const engine::SceneObject& screen) {
        const auto* controller = screen.GetComponentInChildren<TovixApp::OnboardingScreenController>(true);
        // A screen without a controller, or one whose value has no name in the table, gives an
        // empty text, and AppTimeline::NameOf then uses the object's own name.
        const auto name = controller != nullptr ? TovixApp::OnboardingScreensNames.Name(controller->Screen())
                                                : std::nullopt;
        return name ? std::string(*name) : std::string();
    };
    seams.menus.panel = [](engine::Engine& engine) { return PanelOf(engine); };
    seams.menus.badges = [](engine::Engine& engine) { return BadgesOf(engine); };
    seams.menus.carousel = [](engine::Engine& engine) { return CarouselOf(engine); };
    seams.menus.eventTag = TovixApp::HomeScene::EventLogTag;
    ShopSeams::AddTo(seams.views, seams.shop);
    GallerySeams::AddTo(seams.views);
    // An item is the shop's by its id, or the gallery's picture by its place.
    seams.shop.item = [](engine::Engine& engine, const std::string& id) {
        const AppItemTarget shop = ShopSeams::Item(engine, id);
        // The shop's answer stands when it has a control or a reason of its own. Only kNotShowing
        // without a control passes the id on to the gallery, so a more telling reason from the
        // shop is not lost.
        if (shop.cell != nullptr || shop.way != nullptr || shop.reason != ShopSeams::kNotShowing) {
            return shop;
        }
        return GallerySeams::Thumbnail(engine, id);
    };
    seams.menus.parents = [](engine::Engine& engine) { return ParentsSeams::Read(engine); };
    seams.screenAnimation = [](const engine::SceneObject& screen) {
        const auto* controller = screen.GetComponentInChildren<TovixApp::OnboardingScreenController>(true);
        const auto* manager = FindManager(screen.GetEngine());
        // The manager is looked up in the screen's own engine. Without a controller, a manager or
        // an animation the text is empty, and the timeline then leaves the field out of the event.
        const auto animation = controller != nullptr && manager != nullptr
                                   ? manager->AnimationTo(controller->Screen())
                                   : nullptr;
        return animation ? AnimationText(*animation) : std::string();
    };
    MapSeams::AddTo(seams);
    SecretSeams::AddTo(seams);
    return seams;
}

} // namespace TovixCli
