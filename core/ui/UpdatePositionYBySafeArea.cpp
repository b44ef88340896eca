/*
 * Shifts, and if asked scales, an element once at start to suit the screen. Start settles one
 * offset from two rules, the safe area and the s8 size, and subtracts it at the end, whereas
 * Rescale takes effect at once in each rule that calls it.
 */
#include "core/ui/UpdatePositionYBySafeArea.h"

#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace TovixHavlora {

void UpdatePositionYBySafeArea::Rescale() {
    Object().localScale = Object().localScale * scale;
}

void UpdatePositionYBySafeArea::Start() {
    const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    float delta = 0;
    const bool notched =
        screen != nullptr && screen->SafeArea().height != static_cast<float>(screen->Height());
    if (notched && changePos) {
        delta = Delta();
        if (changeScale) {
            Rescale();
        }
    }
    if (mustChangeForS8Too) {
        const bool s8 = screen != nullptr && screen->Width() == s8Width && screen->Height() == s8Height;
        if (s8 && changePos) {
            // Assigned, not added, so a screen that meets both rules is lowered once: by 50 with
            // forceDelta 0, not by 100.
            delta = Delta();
        }
        if (changeScale) {
            Rescale();
        }
    }
    TovixCore::GameObjectExtensions::DoWithComponent<engine::RectTransform>(
        *this, [delta](engine::RectTransform& rect) { rect.anchoredPosition.y -= delta; });
}

} // namespace TovixHavlora
