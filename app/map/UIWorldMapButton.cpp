/*
 * Decides whether a click counts as a press. Update keeps measuring how far the pointer is from
 * where it last went down, and OnPointerClick reads that result. An accepted press leaves the
 * target graphic deaf to the pointer until other code, such as WorldButtonBehavior::DeactiveWorld,
 * turns it on again.
 */
#include "app/map/UIWorldMapButton.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

bool NamesHitBox(std::string name) {
    // tolower needs a non-negative value, hence the unsigned char. "HitBox" and "hitbox_2" match,
    // "hit box" does not.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("hitbox") != std::string::npos;
}

} // namespace

void UIWorldMapButton::Awake() {
    for (const auto& child : Object().Children()) {
        if (NamesHitBox(child->Name())) {
            if (auto* image = child->GetComponent<engine::Image>()) {
                targetGraphic = image->WeakFromThis<engine::Image>();
            }
            // The first matching child ends the search even if it has no Image; the target graphic
            // then stays as it was.
            return;
        }
    }
}

void UIWorldMapButton::Update() {
    const engine::Input& input = GetEngine().GetInput();
    const engine::Vector2 pointer = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        mousePosTemp = {pointer.x, pointer.y, 0};
    }
    // The limit is inclusive: a move of 12 by 16 is exactly 20 and still clicks.
    canClick = std::hypot(pointer.x - mousePosTemp.x, pointer.y - mousePosTemp.y) <= ClickGuard;
}

void UIWorldMapButton::OnPointerClick(const engine::PointerEventData& eventData) {
    if (eventData.dragging || !canClick || !interactable || !IsActiveAndEnabled()) {
        return;
    }
    TovixCore::GameObjectExtensions::DoWithComponent<engine::Animator>(
        *this, [](engine::Animator& animator) { animator.SetTrigger(PressedTrigger); });
    // Comes before Click, whose handlers may turn catching back on, as displayLockPopupRight does.
    SetTargetRaycast(false);
    Click();
}

void UIWorldMapButton::SetTargetRaycast(bool on) const {
    const auto graphic = targetGraphic.lock();
    if (auto* image = dynamic_cast<engine::Image*>(graphic.get())) {
        image->raycastTarget = on;
    } else if (auto* raw = dynamic_cast<engine::RawImage*>(graphic.get())) {
        raw->raycastTarget = on;
    } else if (auto* text = dynamic_cast<engine::Text*>(graphic.get())) {
        text->raycastTarget = on;
    }
}

} // namespace TovixApp
