#pragma once

#include <cstdint>

#include "engine/Forward.h"
#include "game/hud/ScoreView.h"

namespace engine {
class Animator;
}

namespace Havlora {

// The diamonds collected so far in the game, with a "+N" animation on each gain. Gains seen
// while the animation plays add to the number it shows.
class UIGameCurrentScoreView : public ScoreView {
public:
    static constexpr const char* HarvestTrigger = "Harvest";

    // Set in the scene.
    engine::ComponentHandle<engine::Text> ScoreLabel;
    engine::ComponentHandle<engine::Text> AdditionLabel;
    // Found on the view's own object when it starts.
    engine::ComponentHandle<engine::Animator> ScoreAnimator;
    // The count when the running gain animation started.
    std::int32_t LastScore = 0;
    std::int32_t LastDelta = 0;
    bool IsPlaying = false;

    void OnScoreChangeHandler(std::int32_t score) override;
    // Bound to the end of the gain animation.
    void OnAnimationEnd();
    // Shows (alpha 1) or hides (alpha 0) every canvas graphic of the view and below it.
    void SetDisplay(bool shown);

protected:
    void Start() override;
    void OnDisable() override;
};

} // namespace Havlora
