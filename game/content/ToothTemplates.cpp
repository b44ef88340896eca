/*
 * Builds a world's tooth feedbacks and the prefabs they spawn: coins, foam, arrows, rewards,
 * popups and the mask transition. Make is the entry point; it creates each feedback, fills in its
 * prefabs and tuning values, and returns them all in one list. The prefabs are functions that run
 * later, once for each object wanted, and they carry copies of the theme's names and tint. Rewards
 * and popups also get an animator controller, built once per template and shared by its objects,
 * which signals when their animation is over.
 */
#include "game/content/ToothTemplates.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioFeedback.h"
#include "game/collectibles/Collectible.h"
#include "game/content/ContentParts.h"
#include "game/content/WorldVoiceFeedback.h"
#include "game/feedbacks/TovixMaskFeedback.h"
#include "game/popups/ToothPopupFeedback.h"
#include "game/rewards/SpecialReward.h"
#include "game/rewards/SpecialRewardAnimationEvent.h"
#include "game/rewards/ToothSpecialRewardsFeedback.h"
#include "game/teeth/ToothAlertFeedback.h"
#include "game/teeth/ToothArrowAlert.h"
#include "game/teeth/ToothCollectibleFeedback.h"
#include "game/teeth/ToothColorFeedback.h"
#include "game/teeth/ToothComboFeedback.h"
#include "game/teeth/ToothCompletionFeedback.h"
#include "game/teeth/ToothFoamBubbles.h"
#include "game/teeth/ToothGAFAnimationFeeddback.h"

namespace Havlora {

namespace {

using P = ContentParts;
using TovixHavlora::EPopupID;
using TovixHavlora::Popup;

// The clip is optional so that a state can be a plain resting place, as "Done" is for rewards.
engine::AnimatorState AnimState(std::string name, std::optional<engine::AnimationClip> clip) {
    engine::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    return state;
}

// The object is called by the plain name while its sprite uses the theme's asset name. Size is the
// particle size, which is all that sets the two foam effects apart besides their names.
engine::Prefab Bubbles(const WorldTheme& theme, const std::string& name, float size) {
    const std::string sprite = theme.Asset(name);
    return [name, sprite, size](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "TovixFX");
        P::SpriteChild(root, "Foam", sprite);
        P::ParticleChild(root, "Bubbles", {0.8f, 0.5f, size, 4, 6, engine::Color::White()});
        return root;
    };
}

engine::Prefab Arrow(const WorldTheme& theme) {
    const std::string sprite = theme.Asset("Arrow");
    const engine::Color tint = theme.tint;
    return [sprite, tint](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("Arrow");
        P::SetLayer(root, "GameUI");
        P::SpriteChild(root, "ArrowSprite", sprite, tint);
        return root;
    };
}

engine::Prefab MaskTransition(const WorldTheme& theme) {
    const engine::Color tint = theme.tint;
    return [tint](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("MaskTransition");
        P::SetLayer(root, "TovixFX");
        P::ParticleChild(root, "Stars", {1.0f, 2.0f, 0.3f, 10, 12, tint});
        return root;
    };
}

} // namespace

engine::Prefab ToothTemplates::Coin(const WorldTheme& theme) {
    const std::string sprite = theme.Asset("Coin");
    return [sprite](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild("Coin");
        P::SetLayer(root, "Coin");
        root.localScale = {0.5f, 0.5f, 1};
        root.AddComponent<Collectible>().Speed = 12;
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.mass = 0.2f;
        body.gravityScale = 0.5f;
        body.drag = 1;
        P::SpriteChild(root, "coin", sprite);
        // Slightly see-through, with an alpha of 0.8, and a warm white instead of the theme's
        // tint.
        P::SpriteChild(root, "coin_glow", sprite + "_glow", {1, 0.95f, 0.6f, 0.8f});
        return root;
    };
}

// A reward idles until one of two triggers arrives, plays the matching end animation and then
// rests in "Done". Both end animations last RewardEndLength and carry the same behaviour, so the
// reward learns of its end either way.
std::shared_ptr<const engine::AnimatorController> ToothTemplates::RewardController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Collect", engine::AnimatorParameterType::Trigger},
                              {"Disappear", engine::AnimatorParameterType::Trigger}};
    // A factory and not an instance: the controller is shared, and each call gives a fresh
    // behaviour, so rewards need not share one.
    const engine::StateBehaviourFactory tellEnd = [] {
        return std::make_unique<SpecialRewardAnimationEvent>();
    };
    auto collect = AnimState("Collect", P::AnimClip("Collect", RewardEndLength, false, {}));
    collect.behaviours.push_back(tellEnd);
    auto disappear = AnimState("Disappear", P::AnimClip("Disappear", RewardEndLength, false, {}));
    disappear.behaviours.push_back(tellEnd);
    // "Done" has no clip and no way out. It exists so that the end animations have a state to
    // leave for; without it their behaviour would have no exit to report.
    controller->states = {AnimState("Idle", P::AnimClip("Idle", 1.0f, true, {})), std::move(collect),
                          std::move(disappear), AnimState("Done", std::nullopt)};
    controller->defaultState = "Idle";
    controller->transitions = {
        {"Idle", "Collect", {P::If("Collect")}, std::nullopt},
        {"Idle", "Disappear", {P::If("Disappear")}, std::nullopt},
        // Leaving the end animation is what tells the reward.
        {"Collect", "Done", {}, 1.0f},
        {"Disappear", "Done", {}, 1.0f},
    };
    controller->Validate();
    return controller;
}

engine::Prefab ToothTemplates::Reward(const WorldTheme& theme, bool top) {
    const std::string name = top ? "TopReward" : "BottomReward";
    const std::string sprite = theme.Asset(name);
    // Made once here, outside the lambda, so all rewards built from this prefab share it.
    auto controller = RewardController();
    return [name, sprite, controller](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = parent.CreateChild(name);
        P::SetLayer(root, "TovixFX");
        auto& renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = std::make_shared<engine::Sprite>(sprite);
        root.AddComponent<SpecialReward>();
        root.AddComponent<engine::Animator>(controller);
        P::SpriteChild(root, "Shine", sprite + "_shine");
        return root;
    };
}

// The opacity events carry their value as text. Length should be more than 0.15 s, or the end
// would come before the popup is fully visible.
std::shared_ptr<const engine::AnimatorController> ToothTemplates::PopupController(float length) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"End", engine::AnimatorParameterType::Trigger}};
    // Both states finish with OnAnimationEnd, so the popup is told whichever way it goes. With a
    // length of 1 s it ends at 1 s by itself; triggered at 0.5 s, it drops to half opacity and
    // ends 0.2 s later, at about 0.7 s.
    controller->states = {
        AnimState("Show",
                  P::AnimClip(
                      "Show", length, false,
                      {{0, "SetOpacity", "0"}, {0.15f, "SetOpacity", "1"}, {length, "OnAnimationEnd", ""}})),
        AnimState("End",
                  P::AnimClip("End", 0.2f, false, {{0, "SetOpacity", "0.5"}, {0.2f, "OnAnimationEnd", ""}})),
    };
    controller->defaultState = "Show";
    // The only transition. "Show" has no timed way out, so running to its full length relies on
    // the event alone.
    controller->transitions = {{"Show", "End", {P::If("End")}, std::nullopt}};
    controller->Validate();
    return controller;
}

Popup::Template ToothTemplates::PopupTemplate(const WorldTheme& theme, EPopupID id, const std::string& name) {
    const std::string sprite = theme.Asset(name);
    // The miss stays until the child reaches the zone, or a while.
    auto controller = PopupController(id == EPopupID::Bad ? PopupLength * 3 : PopupLength);
    // The id is given twice: here beside the prefab, and again on each Popup built, so both must
    // stay the same.
    return {id, [name, sprite, id, controller](engine::SceneObject& parent) -> engine::SceneObject& {
                auto& root = parent.CreateChild(name);
                P::SetLayer(root, "GameUI");
                root.AddComponent<Popup>().SetID(id);
                P::SpriteChild(root, "Label", sprite);
                root.AddComponent<engine::Animator>(controller);
                return root;
            }};
}

// Returns twelve feedbacks, or eleven when the teeth carry no raw image. The objects are fresh on
// every call, so two worlds never share a feedback.
LevelConfig::FeedbackTemplates_t ToothTemplates::Make(const WorldTheme& theme, bool teethCarryRawImage) {
    LevelConfig::FeedbackTemplates_t made;

    auto coins = std::make_shared<ToothCollectibleFeedback>();
    coins->CoinPrefab = Coin(theme);
    coins->FireRate = 0.5f;
    coins->Force = 4;
    coins->RotateRadius = 1.5f;
    coins->RotateDuration = 1.2f;
    coins->CollectDuration = 0.7f;
    made.push_back(coins);

    auto bubbles = std::make_shared<ToothFoamBubbles>();
    // Edge and centre foam differ in particle size, 0.25 against 0.35, and in sprite.
    bubbles->bubblesTemplate = Bubbles(theme, "FoamBubbles", 0.25f);
    bubbles->centerBubblesTemplate = Bubbles(theme, "CenterFoamBubbles", 0.35f);
    made.push_back(bubbles);

    made.push_back(std::make_shared<ToothGAFAnimationFeeddback>());

    auto arrow = std::make_shared<ToothArrowAlert>();
    arrow->ArrowPrefab = Arrow(theme);
    arrow->timeToCreat = 3;
    made.push_back(arrow);

    made.push_back(std::make_shared<ToothAlertFeedback>());
    made.push_back(std::make_shared<ToothComboFeedback>());
    made.push_back(std::make_shared<ToothCompletionFeedback>());

    auto rewards = std::make_shared<ToothSpecialRewardsFeedback>();
    // Each call makes its own controller, so the top and bottom rewards share nothing.
    rewards->TopRewardObject = Reward(theme, true);
    rewards->BottomRewardObject = Reward(theme, false);
    made.push_back(rewards);

    // Left out altogether when false, so no tooth gets a colour feedback it has no image for.
    if (teethCarryRawImage) {
        auto colors = std::make_shared<ToothColorFeedback>();
        colors->NormalColor = engine::Color::White();
        colors->ActiveColor = {1, 0.95f, 0.7f, 1};
        colors->BrushingColor = {0.9f, 1, 0.9f, 1};
        // The only one of the five colours that changes with the theme.
        colors->CompletingColor = theme.tint;
        colors->WrongColor = {1, 0.6f, 0.6f, 1};
        made.push_back(colors);
    }

    auto popups = std::make_shared<ToothPopupFeedback>();
    popups->GreatPopup = PopupTemplate(theme, EPopupID::VeryGood, "PopupGreat");
    popups->GoodPopup = PopupTemplate(theme, EPopupID::Good, "PopupGood");
    popups->MissPopup = PopupTemplate(theme, EPopupID::Bad, "PopupMiss");
    // The thresholds fall from 0.75 through 0.5 to 0.3; keep them in that order when tuning.
    popups->GreatThreshold = GreatThreshold;
    popups->GoodThreshold = GoodThreshold;
    popups->BadThreshold = MissThreshold;
    made.push_back(popups);

    auto voice = std::make_shared<WorldVoiceFeedback>();
    // The clip names go through theme.Asset, so each world can have its own voice.
    voice->BravoClip = P::Clip(theme.Asset("voice_bravo"), 1.4f);
    voice->ContinueClip = P::Clip(theme.Asset("voice_continue"), 1.1f);
    made.push_back(voice);

    auto mask = std::make_shared<TovixMaskFeedback>();
    mask->Effect = MaskTransition(theme);
    made.push_back(mask);
    return made;
}

} // namespace Havlora
