/*
 * Swaps between two points fixed at start, heading for the lower one first.
 */
#include "app/home/UIElementIdleMovement.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/math/VectorMath.h"

namespace TovixApp {

void UIElementIdleMovement::Start() {
    const engine::Vector3 p = Object().LocalPosition();
    start = p - engine::Vector3{0, delta, 0};
    end = p + engine::Vector3{0, delta, 0};
    target = start;
}

void UIElementIdleMovement::Update() {
    timer = std::min(timer + GetEngine().GetTime().deltaTime * speed, duration);
    const float t = duration > 0 ? timer / duration : 1;
    // Starts from the current position, so the steps compound; the last one has t = 1 and lands on
    // the target.
    Object().SetLocalPosition(engine::Lerp(Object().LocalPosition(), target, t));
    // Exact comparison works because min returns duration itself.
    if (timer == duration) {
        timer = 0;
        target = target == start ? end : start;
        speed = 1;
    }
}

} // namespace TovixApp
