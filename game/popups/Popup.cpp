/*
 * Drives a popup's sprites and rectangles from text messages, which the constructor binds to the
 * methods below. Start collects the components once, and the opacity, scale and pause calls then
 * work on those lists, so children added later are not affected.
 */
#include "game/popups/Popup.h"

#include <string>

#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace TovixHavlora {

namespace {

template <class T>
std::vector<engine::ComponentHandle<T>> Gather(const engine::SceneObject& root) {
    std::vector<engine::ComponentHandle<T>> found;
    for (T* component : root.GetComponentsInChildren<T>(true)) {
        // Weak handles let the loops below skip a component that was destroyed after the
        // gathering.
        found.push_back(component->template WeakFromThis<T>());
    }
    return found;
}

} // namespace

Popup::Popup() {
    RegisterMessage("OnAnimationEnd", [this](const std::string&) { OnAnimationEnd(); });
    RegisterMessage("SetScale", [this](const std::string&) { SetScale(); });
    RegisterMessage("SetOpacity", [this](const std::string& text) {
        const auto opacity = TovixCore::ParseFloat(text);
        // Text that does not parse is logged and leaves the sprites at their current alpha.
        if (!opacity) {
            Havlora::MobileDebugView::LogWarning("Popup : SetOpacity '" + text + "' " + opacity.error());
            return;
        }
        SetOpacity(*opacity);
    });
}

void Popup::Start() {
    sprites_ = Gather<engine::SpriteRenderer>(Object());
    transforms_ = Gather<engine::RectTransform>(Object());
    started_ = true;
}

// ToothPopupFeedback calls this too, to take down a popup it is replacing.
void Popup::OnAnimationEnd() {
    GetEngine().Destroy(Object());
}

void Popup::SetOpacity(float opacity) {
    for (const auto& handle : sprites_) {
        if (const auto sprite = handle.lock()) {
            sprite->color.a = opacity;
        }
    }
}

void Popup::SetScale() {
    for (const auto& handle : transforms_) {
        if (const auto rect = handle.lock()) {
            // With Scale at 1.5, two calls give 2.25 times the starting scale.
            rect->Object().localScale = rect->Object().localScale * Scale;
        }
    }
}

void Popup::Pause(bool isLock) {
    if (!started_) {
        return;
    }
    for (const auto& handle : sprites_) {
        if (const auto sprite = handle.lock()) {
            // Resuming enables every gathered sprite, even one that was disabled before the pause.
            sprite->SetEnabled(!isLock);
        }
    }
}

} // namespace TovixHavlora
