/*
 * Drags a RectTransform vertically with the first touch. Start records the resting position, and
 * Update turns each movement into a clamped y and, with lockButtons, sets whether the child
 * buttons react.
 */
#include "core/ui/UIVerticalSlideByGesture.h"

#include <algorithm>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace TovixHavlora {

void UIVerticalSlideByGesture::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [this](engine::RectTransform& rect) { _basePosition = rect.anchoredPosition; });
}

void UIVerticalSlideByGesture::Update() {
    engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    if (input.TouchCount() == 0 || input.GetTouch(0).phase != engine::TouchPhase::Moved) {
        return;
    }
    const engine::Vector2 movement = input.GetTouch(0).deltaPosition;
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [&](engine::RectTransform& rect) {
            float y = rect.anchoredPosition.y + movement.y * animationSpeed * engine.GetTime().deltaTime;
            y = std::max(_basePosition.y, y);
            // Applied last so that this bound wins: with a start y of 0, a height of 1000 stops
            // the panel at 280, and a height of 600 puts it at -120.
            y = std::min(rect.Height() - visibleHeight, y);
            rect.anchoredPosition = {_basePosition.x, y};
        });
    if (lockButtons) {
        // Squares are compared, which saves a root: a movement of (3, 3) gives 18 < 25 and is a
        // tap, while (3, 4) gives 25 and is not.
        const bool tap = movement.x * movement.x + movement.y * movement.y < tapMovement * tapMovement;
        for (engine::Button* button : Object().GetComponentsInChildren<engine::Button>()) {
            button->interactable = tap;
        }
    }
}

} // namespace TovixHavlora
