/*
 * Checks what the player is told when a game ends: a won mask shows the panel, and without one the
 * reward events report whether the special reward was collected. The per-game data carries both
 * facts, so EndGame must fill it before the panel or the animator reads it. The panel is driven by
 * a direct call, the win screen by leaving an animator state. Both report through the reward
 * events on their own object, which Counted tallies.
 */
#include "game/hud/UIFelicitationPannel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "game/hud/OnWinScreenEvent.h"
#include "game/hud/UIEventOnRewards.h"
#include "game/popups/FeedbackMouth.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/session/GameDataManager.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;

// The end of a game in world "W1": the mask it may have won and its special reward.
class UIFelicitationPannelTest : public BankTest {
protected:
    UIFelicitationPannelTest() {
        connector->current = ResourcesBankFixture::Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        bank = &Make({ResourcesBankFixture::World("W1", {"a1", "a2"})}, ItemConfigFixture::Shop());
        data = &engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    }

    void EndGame(bool maskWon, bool rewardCollected) {
        // Clears the mask unlocked by an earlier row; without this the rows without a mask would
        // still find one.
        data->ResetValues();
        if (maskWon) {
            data->UnlockMaskObject(bank->WorldConfig()->levelConfig.Masks().front());
        }
        data->IsSpecialRewardCollected = rewardCollected;
    }

    // The reward events of an object, counted.
    struct Counted {
        // The callbacks capture this, so a Counted must stay where it was built: a copy or move
        // would leave them counting into the old object.
        explicit Counted(UIEventOnRewards& events)
            : rewards(events.OnRewards.Connect([this] { ++withReward; })),
              noRewards(events.OnNoRewards.Connect([this] { ++withoutReward; })) {}
        engine::Subscription rewards;
        engine::Subscription noRewards;
        int withReward = 0;
        int withoutReward = 0;
    };

    ResourcesBank* bank = nullptr;
    GameDataManager* data = nullptr;
};

TEST_F(UIFelicitationPannelTest, ThePanelShowsOnlyAWonMaskAndOtherwiseTellsTheSpecialReward) {
    struct Row {
        bool mask;
        bool reward;
        bool shown;
        int withReward;
        int withoutReward;
    };
    // A won mask silences both events, whatever the reward; without a mask exactly one of them
    // fires.
    const Row rows[] = {
        {true, true, true, 0, 0},
        {true, false, true, 0, 0},
        {false, true, false, 1, 0},
        {false, false, false, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mask) + std::to_string(row.reward));
        auto& panel = engine.CreateObject("Congrats");
        // The panel starts in the opposite state, so the check proves that OnGameEnd switched it.
        // In the shown rows the call therefore has to work on an inactive object.
        panel.SetActive(!row.shown);
        Counted events(panel.AddComponent<UIEventOnRewards>());
        auto& felicitation = panel.AddComponent<UIFelicitationPannel>();
        EndGame(row.mask, row.reward);
        felicitation.OnGameEnd();
        EXPECT_EQ(panel.ActiveSelf(), row.shown);
        EXPECT_EQ(events.withReward, row.withReward);
        EXPECT_EQ(events.withoutReward, row.withoutReward);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIFelicitationPannelTest, TheWinScreenTellsTheSpecialRewardWhenItsAnimationIsLeft) {
    for (const bool collected : {true, false}) {
        SCOPED_TRACE(collected);
        auto& screen = engine.CreateObject("WinScreen");
        Counted events(screen.AddComponent<UIEventOnRewards>());
        // The state lasts 0.5 s, so two frames of 0.25 s bring it to its end without leaving it,
        // and the next two take it out.
        auto& animator = screen.AddComponent<engine::Animator>(feedback_test::TriggeredStates(
            {{"Win", 0.5f}}, [] { return std::make_unique<OnWinScreenEvent>(); }));
        EndGame(false, collected);
        animator.SetTrigger("Win");
        engine.Run(2, 0.25f);
        EXPECT_EQ(events.withReward + events.withoutReward, 0); // still playing
        engine.Run(2, 0.25f);
        EXPECT_EQ(events.withReward, collected ? 1 : 0);
        EXPECT_EQ(events.withoutReward, collected ? 0 : 1);
        engine.Run(8, 0.25f);
        // Two more seconds must add nothing: the reward is told once per win.
        EXPECT_EQ(events.withReward + events.withoutReward, 1);
    }
}

} // namespace
} // namespace Havlora
