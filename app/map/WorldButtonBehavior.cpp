/*
 * Moves a world from the map to the selected area and back, and opens the popup of a locked
 * island. ActiveWorld and DeactiveWorld change the parent, set the start and end of the move and
 * reset the timer; Update then carries the world along frame by frame. Start must run first to
 * store the parents, and ActiveWorld must precede DeactiveWorld, which returns to the basePosition
 * saved there. Anchored positions are relative to the current parent, so the order of reading and
 * reparenting matters throughout.
 */
#include "app/map/WorldButtonBehavior.h"

#include <algorithm>

#include "app/home/UIPanel.h"
#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/UIMaskIconGenerator.h"
#include "app/map/UIWorldMapButton.h"
#include "app/map/UIminiPopup.h"
#include "app/map/WorldEmbedConfig.h"
#include "app/map/WorldMapGenerator.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

namespace {

using TovixCore::GameObjectExtensions;

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

void WorldButtonBehavior::Start() {
    engine::SceneObject* parent = Object().Parent();
    parentGameobject = parent != nullptr ? parent->Handle() : engine::ObjectHandle{};
    // Remembered before a zoom changes the hierarchy, since DeactiveWorld needs it to put the
    // world back.
    firstParent = parent != nullptr && parent->Parent() != nullptr ? parent->Parent()->Handle()
                                                                   : engine::ObjectHandle{};
    engine::SceneObject* ui = GetEngine().FindWithTag(WorldUITag);
    worldUI = ui != nullptr ? ui->Handle() : engine::ObjectHandle{};
    if (ui != nullptr) {
        GameObjectExtensions::SetActiveChildrens(*ui, false);
    }
}

void WorldButtonBehavior::ActiveWorld() {
    auto world = parentGameobject.lock();
    if (!world) {
        Havlora::MobileDebugView::LogError(Object().Name() + " has no world object to zoom");
        return;
    }
    // The x target stays 0, the middle of the selected area; y is filled in below if the panel has
    // a rectangle.
    startPosition = finalPosition = {};
    GameObjectExtensions::DoWithComponent<engine::Button>(*this,
                                                          [](engine::Button& b) { b.SetEnabled(false); });
    // The map and its slide are found among the parents, so both lookups must come before the
    // world moves to the selected area, which is not below them.
    GameObjectExtensions::DoWithComponentInParents<WorldMapGenerator>(
        *this, [&](WorldMapGenerator& map) { map.HideAllExceptMe(*world); });
    if (auto* rect = world->GetComponent<engine::RectTransform>()) {
        // Read while the world is still under the map, in the coordinates DeactiveWorld will
        // return it to.
        basePosition = rect->anchoredPosition;
    }
    GameObjectExtensions::DoWithComponentInParents<UIPanelSlideByGesture>(
        *this, [](UIPanelSlideByGesture& slide) { slide.LockPanel(true); });
    GameObjectExtensions::DoWithComponentInParents<Havlora::UIPanel>(*this, [&](Havlora::UIPanel& panel) {
        GameObjectExtensions::DoWithComponent<engine::Animator>(
            panel, [](engine::Animator& animator) { animator.SetTrigger("ZoomIn"); });
        if (const auto* rect = panel.Object().GetComponent<engine::RectTransform>()) {
            // The area is anchored to the panel's bottom edge, so half the height is the panel's
            // middle: for 1600 the target is 800 plus ZoomRise.
            finalPosition.y = rect->RectSize().y * 0.5f + ZoomRise;
        }
        if (auto area = selectedWorldArea.lock()) {
            engine::CanvasLayout::SetParentKeepingPlace(*world, *area);
        }
    });
    if (const auto* rect = world->GetComponent<engine::RectTransform>()) {
        // Read again after the reparenting, as the same place now has other coordinates.
        startPosition = rect->anchoredPosition;
    }
    startScale = finalScale = {1, 1, 1};
    isWorldActive = true;
    timer = 0;
    // The config sits on the world's root and travels with it, so this search still succeeds after
    // the move.
    GameObjectExtensions::DoWithComponentInParents<WorldEmbedConfig>(*this, [&](WorldEmbedConfig& embed) {
        auto ui = worldUI.lock();
        if (!ui) {
            return;
        }
        GameObjectExtensions::SetActiveChildrens(*ui, true);
        // The search includes hidden objects, and the icons' own object is switched on in case it
        // was off by itself.
        if (auto* icons = ui->GetComponentInChildren<UIMaskIconGenerator>(true)) {
            icons->Object().SetActive(true);
            icons->GenerateIcons(embed.config);
        }
    });
}

void WorldButtonBehavior::DeactiveWorld() {
    auto world = parentGameobject.lock();
    if (!world) {
        return;
    }
    GameObjectExtensions::DoWithComponentInParents<Havlora::UIPanel>(*this, [&](Havlora::UIPanel& panel) {
        GameObjectExtensions::DoWithComponent<engine::Animator>(
            panel, [](engine::Animator& animator) { animator.SetTrigger("ZoomOut"); });
        // The world must be back under the map before the slide is looked up below; otherwise the
        // slide would not be among its parents and would stay locked.
        if (auto map = firstParent.lock()) {
            engine::CanvasLayout::SetParentKeepingPlace(*world, *map);
        }
    });
    GameObjectExtensions::DoWithComponentInParents<UIPanelSlideByGesture>(
        *this, [](UIPanelSlideByGesture& slide) { slide.LockPanel(false); });
    if (const auto* rect = world->GetComponent<engine::RectTransform>()) {
        // Taken after the return to the map, so start and basePosition share the same coordinates.
        startPosition = rect->anchoredPosition;
    }
    GameObjectExtensions::DoWithComponent<engine::Button>(*this, [](engine::Button& button) {
        button.SetEnabled(true);
        if (auto* own = dynamic_cast<UIWorldMapButton*>(&button)) {
            // The press switched catching off in UIWorldMapButton; enabling the button alone would
            // leave it unable to receive taps.
            own->SetTargetRaycast(true);
        }
    });
    finalPosition = basePosition;
    std::swap(startScale, finalScale);
    isWorldActive = true;
    timer = 0;
    if (auto ui = worldUI.lock()) {
        GameObjectExtensions::SetActiveChildrens(*ui, false);
    }
}

void WorldButtonBehavior::Update() {
    if (!isWorldActive || timer >= duration) {
        return;
    }
    // Capping the timer keeps t at 1 or below: with a duration of 0.5 and frames of 0.2, t is 0.4,
    // 0.8, then 1. A duration of zero returns above and never reaches the division.
    timer = std::min(timer + GetEngine().GetTime().deltaTime, duration);
    const float t = timer / duration;
    if (auto world = parentGameobject.lock()) {
        if (auto* rect = world->GetComponent<engine::RectTransform>()) {
            // The last step lands exactly, whatever the rounding of the blend.
            rect->anchoredPosition = t >= 1 ? finalPosition : Lerp(startPosition, finalPosition, t);
        }
        world->localScale = t >= 1 ? finalScale : engine::Lerp(startScale, finalScale, t);
    }
    isWorldActive = timer < duration;
}

void WorldButtonBehavior::displayLockPopupRight(engine::SceneObject& trans) {
    if (auto shown = pop.lock()) {
        GameObjectExtensions::DoWithComponent<UIminiPopup>(*shown,
                                                           [](UIminiPopup& popup) { popup.deletePopup(); });
    }
    // The tap that led here switched the hit box off. It is turned on again before the checks, so
    // a locked island can be tapped again even if no popup opens.
    if (auto hit = HitBox.lock()) {
        GameObjectExtensions::DoWithComponent<engine::Image>(
            *hit, [](engine::Image& image) { image.raycastTarget = true; });
    }
    engine::SceneObject* parent = trans.Parent();
    if (!miniPopUpLock || parent == nullptr || parent->Parent() == nullptr) {
        Havlora::MobileDebugView::LogError("No lock popup can open beside " + trans.Name());
        return;
    }
    // Called for the hit box, this creates the popup under the island and then moves it to the
    // world's root; the 1.4 multiplies the scale left by that move.
    engine::SceneObject& made = miniPopUpLock(*parent);
    pop = made.Handle();
    engine::CanvasLayout::SetParentKeepingPlace(made, *parent->Parent());
    made.localScale = made.localScale * 1.4f;
}

} // namespace TovixApp
