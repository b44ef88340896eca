/*
 * Each new count goes straight to the score label, and a gain also fills the addition label and
 * triggers the animation. IsPlaying is set when the animation is triggered and cleared by
 * OnAnimationEnd, which the scene calls or OnDisable runs early. While it is set, no second
 * trigger is sent.
 */
#include "game/hud/UIGameCurrentScoreView.h"

#include <string>

#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

void SetText(const engine::ComponentHandle<engine::Text>& label, const std::string& text) {
    if (auto shown = label.lock()) {
        shown->text = text;
    }
}

template <class Graphic>
void SetAlpha(const engine::SceneObject& root, float alpha) {
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) {
        graphic->color.a = alpha;
    }
}

} // namespace

void UIGameCurrentScoreView::Start() {
    if (auto* animator = TovixCore::GameObjectExtensions::DoWithComponent<engine::Animator>(
            *this, [](engine::Animator&) {})) {
        ScoreAnimator = animator->WeakFromThis<engine::Animator>();
    }
}

void UIGameCurrentScoreView::OnDisable() {
    // The base call ends the score subscription. A running animation is then closed by hand,
    // because if its end never arrived IsPlaying would stay true and block later triggers.
    ScoreView::OnDisable();
    if (IsPlaying) {
        OnAnimationEnd();
    }
}

void UIGameCurrentScoreView::OnScoreChangeHandler(std::int32_t score) {
    SetText(ScoreLabel, std::to_string(score));
    // A count that is not above LastScore updates the label but starts no animation.
    if (score <= LastScore) {
        return;
    }
    auto animator = ScoreAnimator.lock();
    if (animator && IsPlaying) {
        LastDelta += score - LastScore;
    } else {
        // From a LastScore of 0, a count of 5 shows "+5", and LastScore becomes 5 once the
        // animation is triggered.
        LastDelta = score - LastScore;
    }
    SetText(AdditionLabel, "+" + std::to_string(LastDelta));
    // Returns before IsPlaying is set, since without an animator no animation end would clear it.
    if (!animator) {
        MobileDebugView::LogError("Event, no Animator");
        return;
    }
    if (!IsPlaying) {
        IsPlaying = true;
        LastScore = score;
        animator->SetTrigger(HarvestTrigger);
    }
}

void UIGameCurrentScoreView::OnAnimationEnd() {
    IsPlaying = false;
    SetText(AdditionLabel, "");
}

// Just the alpha changes, so the view stays enabled and keeps receiving counts while hidden.
void UIGameCurrentScoreView::SetDisplay(bool shown) {
    // A graphic's colour alpha is what a canvas draws it with.
    const float alpha = shown ? 1.0f : 0.0f;
    SetAlpha<engine::Image>(Object(), alpha);
    SetAlpha<engine::RawImage>(Object(), alpha);
    SetAlpha<engine::Text>(Object(), alpha);
}

} // namespace Havlora
