/*
 * Moves a panel from one of two sources: a finger drag with fading inertia, or an automatic scroll
 * toward a target, which takes precedence. Update runs one of them per frame, and both end in
 * FinalPosition, which adds the movement left in `direction` and clamps the result. The bounds are
 * measured from the position recorded in Start, so that must be set before anything moves.
 */
#include "app/home/UIPanelSlideByGesture.h"

#include <algorithm>
#include <cmath>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/math/VectorMath.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

namespace {

engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) {
    // A long frame can give a factor above 1; clamping it stops the result from overshooting the
    // target.
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

} // namespace

engine::RectTransform* UIPanelSlideByGesture::Rect() const {
    return TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [](engine::RectTransform&) {});
}

void UIPanelSlideByGesture::Start() {
    if (auto* rect = Rect()) {
        basePosition = rect->anchoredPosition;
    }
    for (const auto& weak : paralaxLayers) {
        if (auto layer = weak.lock(); layer && speed != 0) {
            // Travel is scaled by the speed ratio: with size 1000 and speed 25, a layer of speed
            // 10 gets 400, so the same finger movement takes both to their bounds. A speed of 0 is
            // skipped to avoid dividing by it.
            layer->size = size / speed * layer->speed;
        }
    }
    magnitude_ = 0;
}

void UIPanelSlideByGesture::OnEnable() {
    StartRoutine(Activate());
}

engine::Routine UIPanelSlideByGesture::Activate() {
    co_await engine::WaitForSeconds(ActivationDelay);
    isActive = true;
}

void UIPanelSlideByGesture::OnDisable() {
    isActive = false;
}

void UIPanelSlideByGesture::ForcePosition(float posY, bool /*unlocked*/) {
    auto* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 current = rect->anchoredPosition;
    // A target out of bounds would never be reached, and the scroll would hold the panel forever.
    directionAuto = Clamp({current.x, current.y - posY});
    // FinalPosition adds `direction` at each scroll step too, so leftover inertia would push the
    // scroll off its path.
    direction = {};
    timer = 0;
    autoScroll = true;
}

void UIPanelSlideByGesture::LockPanel(bool locked) {
    for (const auto& weak : paralaxLayers) {
        if (auto layer = weak.lock()) {
            layer->SetEnabled(!locked);
        }
    }
    SetEnabled(!locked);
}

bool UIPanelSlideByGesture::Blocked() const {
    if (!isActive || GetEngine().Find(TutorialObjectName) != nullptr) {
        return true;
    }
    const auto focus = focusFirstGame.lock();
    return focus && focus->ActiveInHierarchy();
}

void UIPanelSlideByGesture::Update() {
    // Returning here also freezes a running scroll or fading inertia; both resume from their kept
    // state once unblocked.
    if (Blocked()) {
        return;
    }
    auto* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    const engine::Engine& engine = GetEngine();
    const float dt = engine.GetTime().deltaTime;
    if (autoScroll) {
        const engine::Vector2 current = rect->anchoredPosition;
        const float distance = std::sqrt(engine::SqrMagnitude(current - directionAuto));
        // Each frame covers a share of the remaining distance: 100 away with a dt of 0.02 moves 4.
        // Such steps only creep closer, so the last half unit is a snap to the target.
        if (distance > AutoScrollArrival && current.y != -size) {
            rect->anchoredPosition = FinalPosition(Lerp(current, directionAuto, AutoScrollRate * dt));
        } else {
            autoScroll = false;
            rect->anchoredPosition = FinalPosition(directionAuto);
        }
        return;
    }
    const engine::Input& input = engine.GetInput();
    if (input.TouchCount() == 0) {
        if (direction.x != 0 || direction.y != 0) {
            timer = std::min(timer + dt, duration);
            // The fade applies to the already reduced movement, so it is quicker than linear. When
            // the timer reaches `duration` the factor is 1 and the movement becomes exactly zero;
            // a duration of 0 stops it at once.
            direction = Lerp(direction, {}, duration > 0 ? timer / duration : 1);
        }
    } else if (const engine::Touch& touch = input.GetTouch(0); touch.phase == engine::TouchPhase::Moved) {
        direction = touch.deltaPosition * (speed * dt);
        // Each finger movement restarts the fade, so inertia gets its full duration after the last
        // one.
        timer = 0;
    }
    magnitude_ = std::sqrt(engine::SqrMagnitude(direction));
    rect->anchoredPosition = FinalPosition(rect->anchoredPosition);
}

engine::Vector2 UIPanelSlideByGesture::FinalPosition(engine::Vector2 current) {
    if (orientation == OrientationMode::Vertical) {
        // Clears the other axis in the member itself, so sideways movement is not carried into the
        // inertia.
        direction.x = 0;
    } else {
        direction.y = 0;
    }
    return Clamp(current + direction);
}

engine::Vector2 UIPanelSlideByGesture::Clamp(engine::Vector2 p) const {
    const bool fromBottom = position == StartPositionOrder::FromBottom;
    if (orientation == OrientationMode::Vertical) {
        // With a base of 0 and a size of 800, FromBottom allows -800 to 0 and FromTop 0 to 800; a
        // y of 50 thus becomes 0 in the first case and stays 50 in the second. The other axis is
        // pinned to the base.
        const float y = fromBottom ? std::max(basePosition.y - size, std::min(basePosition.y, p.y))
                                   : std::min(basePosition.y + size, std::max(basePosition.y, p.y));
        return {basePosition.x, y};
    }
    const float x = fromBottom ? std::max(basePosition.x - size, std::min(basePosition.x, p.x))
                               : std::min(basePosition.x + size, std::max(basePosition.x, p.x));
    return {x, basePosition.y};
}

} // namespace TovixApp
