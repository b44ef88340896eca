/*
 * Follows the collectibles count from its static event into the score view's two labels and its
 * harvest animation, then checks the end score view. A gain while nothing plays starts the
 * animation and records the count as LastScore; gains during it add to the sum on show.
 * OnAnimationEnd clears that sum and allows the next start. The tests end animations by hand, so
 * the clip's length does not matter. The end view instead reads the count from the per-game data
 * when it is enabled.
 */
#include "game/hud/UIGameCurrentScoreView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/hud/UIGameEndScoreView.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::GameDataManager;
using Havlora::UIGameCurrentScoreView;
using Havlora::UIGameEndScoreView;

constexpr float frame = 0.1f;

// No transition uses the Harvest trigger, so it stays set until TakeHarvest resets it.
std::shared_ptr<const engine::AnimatorController> HarvestAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Harvest", engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 1.0f, true, {}}});
    return controller;
}

// A score view with its two labels, with or without an animator on its object.
class ScoreViewScene {
public:
    ScoreViewScene(engine::Engine& engine, bool withAnimator) {
        auto& root = engine.CreateObject("CurrentScore");
        score = &root.CreateChild("Score").AddComponent<engine::Text>();
        addition = &root.CreateChild("Addition").AddComponent<engine::Text>();
        if (withAnimator) {
            animator = &root.AddComponent<engine::Animator>(HarvestAnimation());
        }
        view = &root.AddComponent<UIGameCurrentScoreView>();
        // The labels are handed over before the first frame, which starts the view.
        view->ScoreLabel = score->WeakFromThis<engine::Text>();
        view->AdditionLabel = addition->WeakFromThis<engine::Text>();
        engine.Tick(frame);
    }

    // Harvest set since the last look; the look consumes it.
    bool TakeHarvest() {
        // Needs a scene built with an animator; the pointer is null otherwise.
        const bool set = animator->GetBool("Harvest");
        animator->ResetTrigger("Harvest");
        return set;
    }

    engine::Text* score = nullptr;
    engine::Text* addition = nullptr;
    engine::Animator* animator = nullptr;
    UIGameCurrentScoreView* view = nullptr;
};

class UIGameCurrentScoreViewTest : public ::testing::Test {
protected:
    // Raises the event directly, so a listening view hears a count without any GameDataManager in
    // the scene.
    static void Count(int score) { GameDataManager::OnCollectiblesCountChange.Raise(score); }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

TEST_F(UIGameCurrentScoreViewTest, GainsDuringOneAnimationAddUpFromTheCountThatStartedIt) {
    ScoreViewScene scene(engine, true);
    struct Step {
        int count;
        bool endAnimationFirst;
        std::string addition;
        int lastScore;
        bool harvestStarted;
    };
    // While playing, the distance from LastScore is added to the shown sum: 7 gives 5 + (7 - 5) =
    // 7, then 10 gives 7 + (10 - 5) = 12. After the end, 11 starts afresh with 11 - 5 = 6 and
    // becomes LastScore.
    const std::vector<Step> steps{
        {5, false, "+5", 5, true},
        {7, false, "+7", 5, false},
        {10, false, "+12", 5, false},
        {11, true, "+6", 11, true},
    };
    for (const auto& step : steps) {
        if (step.endAnimationFirst) {
            scene.view->OnAnimationEnd();
            EXPECT_EQ(scene.addition->text, "");
            EXPECT_FALSE(scene.view->IsPlaying);
        }
        Count(step.count);
        EXPECT_EQ(scene.score->text, std::to_string(step.count));
        EXPECT_EQ(scene.addition->text, step.addition) << step.count;
        EXPECT_EQ(scene.view->LastScore, step.lastScore) << step.count;
        EXPECT_TRUE(scene.view->IsPlaying);
        EXPECT_EQ(scene.TakeHarvest(), step.harvestStarted) << step.count;
    }
}

TEST_F(UIGameCurrentScoreViewTest, ACountThatDoesNotGrowUpdatesTheScoreLabelOnly) {
    ScoreViewScene scene(engine, true);
    Count(5);
    // Ends the first gain's animation and consumes its trigger, so anything seen in the loop comes
    // from the new counts.
    scene.view->OnAnimationEnd();
    scene.TakeHarvest();
    // An equal count and a lower one: LastScore stays 5 even when the score label falls to 3.
    for (int count : {5, 3}) {
        Count(count);
        EXPECT_EQ(scene.score->text, std::to_string(count));
        EXPECT_EQ(scene.addition->text, "");
        EXPECT_FALSE(scene.view->IsPlaying);
        EXPECT_FALSE(scene.TakeHarvest());
        EXPECT_EQ(scene.view->LastScore, 5);
    }
}

TEST_F(UIGameCurrentScoreViewTest, WithoutAnimatorEachGainLogsAndTheLabelsStillFollow) {
    ScoreViewScene scene(engine, false);
    const auto startErrors = log.Errors();
    // The one error at start comes from looking up the missing animator; later gains log their own
    // message.
    ASSERT_EQ(startErrors.size(), 1u);
    EXPECT_NE(startErrors[0].find("null component of type"), std::string::npos) << startErrors[0];

    Count(4);
    // LastScore is recorded when an animation starts, so here it stays 0: the second gain shows 9
    // - 0, and not 4 + 9, because nothing is playing.
    Count(9);
    EXPECT_EQ(scene.score->text, "9");
    EXPECT_EQ(scene.addition->text, "+9") << "no animation ever starts, so every gain counts from 0";
    EXPECT_FALSE(scene.view->IsPlaying);
    const auto errors = log.Errors();
    EXPECT_EQ(errors, (std::vector<std::string>{startErrors[0], "Event, no Animator", "Event, no Animator"}));
}

TEST_F(UIGameCurrentScoreViewTest, ADisabledViewHearsNothingAndEndsItsAnimation) {
    ScoreViewScene scene(engine, true);
    Count(5);
    // Disabling does the work of OnAnimationEnd too; otherwise IsPlaying would stay set with no
    // animation left to clear it.
    scene.view->SetEnabled(false);
    EXPECT_FALSE(scene.view->IsPlaying);
    EXPECT_EQ(scene.addition->text, "");
    Count(8);
    EXPECT_EQ(scene.score->text, "5");

    scene.view->SetEnabled(true);
    // The 8 raised while disabled was lost, and LastScore survived at 5, so the same count now
    // gives 8 - 5 = 3.
    Count(8);
    EXPECT_EQ(scene.addition->text, "+3");
}

TEST_F(UIGameCurrentScoreViewTest, SetDisplaySetsTheAlphaOfEveryGraphicBelowTheView) {
    ScoreViewScene scene(engine, true);
    auto& icon = scene.view->Object().CreateChild("Icon");
    auto& image = icon.AddComponent<engine::Image>(engine::Color{1, 0, 0, 0.5f});
    auto& hidden = icon.CreateChild("Glow");
    // An inactive child must be reached as well, or it would appear with a stale alpha once
    // activated.
    hidden.SetActive(false);
    auto& glow = hidden.AddComponent<engine::RawImage>();

    scene.view->SetDisplay(false);
    for (float alpha : {image.color.a, glow.color.a, scene.score->color.a, scene.addition->color.a}) {
        EXPECT_EQ(alpha, 0.0f);
    }
    EXPECT_EQ(image.color.r, 1.0f) << "only the alpha changes";
    // Showing sets the alpha to 1 and does not restore the image's earlier 0.5.
    scene.view->SetDisplay(true);
    for (float alpha : {image.color.a, glow.color.a, scene.score->color.a, scene.addition->color.a}) {
        EXPECT_EQ(alpha, 1.0f);
    }
}

TEST_F(UIGameCurrentScoreViewTest, TheEndScoreViewShowsTheGameCountWhenEnabled) {
    auto& data =
        engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(Havlora::TovixGameConfig{});
    data.CollectiblesCount = 42;
    auto& root = engine.CreateObject("EndScore");
    // Kept inactive until the count and the label are in place, since the view reads the count at
    // the moment it is enabled.
    root.SetActive(false);
    auto& label = root.AddComponent<engine::Text>("0");
    auto& view = root.AddComponent<UIGameEndScoreView>();
    view.ScoreLabel = label.WeakFromThis<engine::Text>();
    EXPECT_EQ(label.text, "0");
    root.SetActive(true);
    EXPECT_EQ(label.text, "42");
}

} // namespace
