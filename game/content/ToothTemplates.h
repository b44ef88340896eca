#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Prefab.h"
#include "game/content/WorldTheme.h"
#include "game/popups/Popup.h"
#include "game/progress/LevelConfig.h"

namespace Havlora {

// The world's tooth feedbacks (copied onto every tooth) and the feedbacks the game keeps one
// copy of (popups, voice, mask).
class ToothTemplates {
public:
    static constexpr float GreatThreshold = 0.75f;
    static constexpr float GoodThreshold = 0.5f;
    static constexpr float MissThreshold = 0.3f;
    static constexpr float PopupLength = 1.0f;
    static constexpr float RewardEndLength = 0.5f;

    ToothTemplates() = delete;

    // With teethCarryRawImage the teeth also change colour with their zone's state.
    static LevelConfig::FeedbackTemplates_t Make(const WorldTheme& theme, bool teethCarryRawImage);

    // A coin: Collectible, physics body, and a sprite and its glow as children.
    static engine::Prefab Coin(const WorldTheme& theme);
    // A reward whose "Collect" and "Disappear" animations tell it when they end.
    static engine::Prefab Reward(const WorldTheme& theme, bool top);
    static std::shared_ptr<const engine::AnimatorController> RewardController();
    static TovixHavlora::Popup::Template PopupTemplate(const WorldTheme& theme, TovixHavlora::EPopupID id,
                                                       const std::string& name);
    // Fades in, then ends itself after its length, or at once on the "End" trigger.
    static std::shared_ptr<const engine::AnimatorController> PopupController(float length);
};

} // namespace Havlora
