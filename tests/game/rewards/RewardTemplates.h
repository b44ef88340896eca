#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "game/popups/FeedbackMouth.h"
#include "game/rewards/SpecialReward.h"
#include "game/rewards/SpecialRewardAnimationEvent.h"

namespace reward_test {

// Collect and Disappear each play 0.5 s; leaving them tells the reward.
inline std::shared_ptr<engine::AnimatorController> RewardAnimations() {
    return feedback_test::TriggeredStates({{"Collect", 0.5f}, {"Disappear", 0.5f}}, [] {
        return std::make_unique<Havlora::SpecialRewardAnimationEvent>();
    });
}

// A reward named `name`: a sprite of its own and two children, "Left" with a sprite and "Right"
// whose sprites sit on its two children. `animated` gives it the reward animations.
inline engine::Prefab RewardTemplate(const std::string& name, bool animated = true) {
    return [name, animated](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        root.position = parent.position;
        root.AddComponent<engine::SpriteRenderer>();
        root.CreateChild("Left").AddComponent<engine::SpriteRenderer>();
        auto& right = root.CreateChild("Right");
        right.CreateChild("Inner").AddComponent<engine::SpriteRenderer>();
        right.CreateChild("Outer").AddComponent<engine::SpriteRenderer>();
        root.AddComponent<Havlora::SpecialReward>();
        if (animated) {
            root.AddComponent<engine::Animator>(RewardAnimations());
        }
        return root;
    };
}

// Whether the sprites are mirrored: the reward's own, Left's, Right/Inner's, Right/Outer's.
inline std::array<bool, 4> Flips(const engine::SceneObject& reward) {
    const auto* right = reward.FindChild("Right");
    return {reward.GetComponent<engine::SpriteRenderer>()->flipX,
            reward.FindChild("Left")->GetComponent<engine::SpriteRenderer>()->flipX,
            right->FindChild("Inner")->GetComponent<engine::SpriteRenderer>()->flipX,
            right->FindChild("Outer")->GetComponent<engine::SpriteRenderer>()->flipX};
}

} // namespace reward_test
