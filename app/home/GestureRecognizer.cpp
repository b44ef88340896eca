/*
 * Remembers where a press began and, on its release, turns the distance moved into at most one
 * direction. Update handles touch before mouse, and both end in Release, which raises the shared
 * event.
 */
#include "app/home/GestureRecognizer.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/math/VectorMath.h"

namespace TovixApp {

std::optional<SwipeDirection> GestureRecognizer::DirectionOf(engine::Vector2 movement) {
    // Comparing squares spares a root: a move of (30, 10) gives 1000 against 400 and is Right,
    // while (20, 0) gives just 400 and is no swipe.
    if (engine::SqrMagnitude(movement) <= MinSwipeDistance * MinSwipeDistance) {
        return std::nullopt;
    }
    if (std::abs(movement.x) > std::abs(movement.y)) {
        return movement.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    }
    return movement.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void GestureRecognizer::Update() {
    const engine::Input& input = GetEngine().GetInput();
    // A finger stands for the pointer on a phone.
    if (input.TouchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) {
            eventSent = false;
            lastPosition = {touch.position.x, touch.position.y, 0};
        } else if (touch.phase == engine::TouchPhase::Ended) {
            Release(touch.position);
        }
        // The mouse isn't read while there is a touch.
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        eventSent = false;
        const engine::Vector2 pointer = input.MousePosition();
        lastPosition = {pointer.x, pointer.y, 0};
    } else if (input.GetMouseButtonUp(0)) {
        Release(input.MousePosition());
    }
}

void GestureRecognizer::Release(engine::Vector2 position) {
    // After a swipe, eventSent blocks another until the next press clears it.
    if (eventSent || !OnSwipe.HasSubscribers()) {
        return;
    }
    const auto direction = DirectionOf({position.x - lastPosition.x, position.y - lastPosition.y});
    if (!direction) {
        return;
    }
    OnSwipe.Raise(*direction);
    eventSent = true;
}

} // namespace TovixApp
