#include "game/popups/ToothPopupFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/utils/ComponentTools.h"
#include "engine/render/SpriteRenderer.h"
#include "game/popups/FeedbackMouth.h"

namespace {

using Havlora::ToothbrushPosition;
using Havlora::ToothPopupFeedback;
using TovixHavlora::EPopupID;
using TovixHavlora::Popup;

// A popup template whose root carries a sprite, the Popup of that ID and, when given, an
// animator playing the controller.
Popup::Template PopupOf(EPopupID id, std::shared_ptr<engine::AnimatorController> controller = nullptr) {
    return {id, [id, controller](engine::SceneObject& parent) -> engine::SceneObject& {
                auto& root = parent.CreateChild("Popup" + std::to_string(static_cast<int>(id)));
                root.AddComponent<engine::SpriteRenderer>();
                root.AddComponent<Popup>().SetID(id);
                if (controller) {
                    root.AddComponent<engine::Animator>(controller);
                }
                return root;
            }};
}

// The miss popup's "End" plays a state whose first frame ends the popup.
std::shared_ptr<engine::AnimatorController> EndingOnTrigger() {
    return feedback_test::TriggeredStates({{"End", 0.5f}}, {}, {{0, "OnAnimationEnd", ""}});
}

// The mouth with one popup feedback attached to its five objectives; the great and good popups
// stay until replaced.
struct PopupGame : feedback_test::Mouth {
    explicit PopupGame(bool missHasAnimator = true) {
        auto& object = engine.CreateObject("PopupFeedback");
        feedback = &object.AddComponent<ToothPopupFeedback>();
        feedback->GreatPopup = PopupOf(EPopupID::VeryGood);
        feedback->GoodPopup = PopupOf(EPopupID::Good);
        feedback->MissPopup = PopupOf(EPopupID::Bad, missHasAnimator ? EndingOnTrigger() : nullptr);
        feedback->GreatThreshold = 0.8f;
        feedback->GoodThreshold = 0.5f;
        feedback->BadThreshold = 0.3f;
        for (int z = 0; z < 5; ++z) {
            feedback->AttachToObjective(Objective(z));
        }
    }

    EPopupID Shown() const {
        const Popup* popup = feedback->CurrentPopup();
        return popup != nullptr ? popup->ID() : EPopupID::NONE;
    }
    std::size_t PopupObjects() const { return feedback->Object().Children().size(); }

    ToothPopupFeedback* feedback = nullptr;
};

TEST(ToothPopupFeedbackTest, ZoneChangeRatesTheBrushingOrCarriesItOver) {
    struct Row {
        float brushed; // seconds of Completing in zone 0 (zone period 10 s)
        EPopupID popup;
        float carried;
    };
    const Row rows[] = {
        {9, EPopupID::VeryGood, 0}, {6, EPopupID::Good, 0}, {5, EPopupID::NONE, 5}, {4, EPopupID::NONE, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.brushed);
        PopupGame game;
        game.SetObjective(0);
        game.Brush(0); // this frame is the first of Completing
        game.Seconds(row.brushed - PopupGame::dt);
        EXPECT_FLOAT_EQ(game.feedback->AccIn(), row.brushed);
        EXPECT_EQ(game.Shown(), EPopupID::NONE); // nothing until the objective moves

        game.SetObjective(1);
        EXPECT_EQ(game.Shown(), row.popup);
        EXPECT_FLOAT_EQ(game.feedback->AccIn(), row.carried);
        EXPECT_EQ(game.feedback->LastActive(), ToothbrushPosition::HAUT_DROITE);
    }
}

TEST(ToothPopupFeedbackTest, CarriedTimeCountsTowardsTheNextPeriod) {
    PopupGame game;
    game.SetObjective(0);
    game.Brush(0);
    game.Seconds(4 - PopupGame::dt);
    game.SetObjective(1); // 4 s: not enough
    EXPECT_EQ(game.Shown(), EPopupID::NONE);
    game.Brush(1);
    game.Seconds(2 - PopupGame::dt);
    EXPECT_FLOAT_EQ(game.feedback->AccIn(), 6);
    // The brush already waits in zone 2: its Completing begin judges.
    game.Brush(2);
    game.SetObjective(2);
    EXPECT_EQ(game.Shown(), EPopupID::Good);
    EXPECT_FLOAT_EQ(game.feedback->AccIn(), 0.25f); // the frame of the change was Completing
}

TEST(ToothPopupFeedbackTest, MissPopupAfterThreeSecondsWithoutBrushLeavesWhenTheBrushComes) {
    PopupGame game;
    game.SetObjective(3); // Active from this frame
    game.Seconds(3 - PopupGame::dt);
    EXPECT_EQ(game.Shown(), EPopupID::NONE); // 3 s is not more than 3 s
    game.Frames(1);
    EXPECT_EQ(game.Shown(), EPopupID::Bad);
    game.Seconds(2);
    EXPECT_EQ(game.PopupObjects(), 1u); // one at a time
    ASSERT_EQ(game.feedback->Pausables().size(), 1u);

    game.Brush(3); // "End" plays, and its first frame ends the popup
    game.Frames(1);
    EXPECT_EQ(game.Shown(), EPopupID::NONE);
    EXPECT_EQ(game.PopupObjects(), 0u);
    EXPECT_TRUE(game.feedback->Pausables().empty());
    EXPECT_FLOAT_EQ(game.feedback->AccIn(), 0.5f); // the miss leaves the brushing time alone
}

TEST(ToothPopupFeedbackTest, NoMissPopupWhileAnotherPopupIsShown) {
    PopupGame game;
    game.SetObjective(0);
    game.Brush(0);
    game.Seconds(6);
    game.Brush(4); // zone 1 will wait without the brush
    game.SetObjective(1);
    ASSERT_EQ(game.Shown(), EPopupID::Good);
    game.Seconds(5);
    EXPECT_EQ(game.Shown(), EPopupID::Good);
    EXPECT_EQ(game.PopupObjects(), 1u);
}

TEST(ToothPopupFeedbackTest, MissPopupEndsBeforeTheJudgementAndOnlyWithAnAnimator) {
    struct Row {
        bool animator;
        EPopupID shown;
        float accIn;
        bool logged;
    };
    // The frame of the change is the first of Completing: 0.25 s more.
    for (const Row& row : {Row{true, EPopupID::Good, 0.25f, false}, Row{false, EPopupID::Bad, 6.25f, true}}) {
        SCOPED_TRACE(row.animator);
        PopupGame game(row.animator);
        game.SetObjective(0);
        game.Brush(0);
        game.Seconds(6 - PopupGame::dt);
        game.Brush(1); // zone 0 waits without the brush: no judgement, same zone
        game.Seconds(3.25f - PopupGame::dt);
        ASSERT_EQ(game.Shown(), EPopupID::Bad);
        game.SetObjective(1); // the brush is there: zone 1's Completing begin
        EXPECT_EQ(game.Shown(), row.shown);
        EXPECT_FLOAT_EQ(game.feedback->AccIn(), row.accIn);
        bool logged = false;
        for (const auto& line : game.log.Errors()) {
            logged = logged || line.find("null component of type Animator") != std::string::npos;
        }
        EXPECT_EQ(logged, row.logged);
        if (row.animator) {
            EXPECT_EQ(game.PopupObjects(), 1u); // the miss popup was replaced
            EXPECT_EQ(game.feedback->Pausables().size(), 1u);
        }
    }
}

TEST(ToothPopupFeedbackTest, PausingTheFeedbackHidesItsPopups) {
    PopupGame game;
    game.SetObjective(2);
    game.Seconds(3.25f);
    ASSERT_NE(game.feedback->CurrentPopup(), nullptr);
    game.Frames(1); // the popup starts
    auto* sprite = game.feedback->CurrentPopup()->Object().GetComponent<engine::SpriteRenderer>();
    game.feedback->Pause(true);
    EXPECT_FALSE(sprite->Enabled());
    game.feedback->Pause(false);
    EXPECT_TRUE(sprite->Enabled());
}

TEST(ToothPopupFeedbackTest, CopyTakesTheEditorFieldsOnly) {
    PopupGame game;
    game.SetObjective(0);
    game.Brush(0);
    game.Seconds(2);
    auto& copy = TovixCore::ComponentTools::CopyComponentToObject<Havlora::TovixFeedback>(
        *game.feedback, game.engine.CreateObject("Copy"));
    auto* popups = dynamic_cast<ToothPopupFeedback*>(&copy);
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->MissPopup.ID, EPopupID::Bad);
    EXPECT_TRUE(static_cast<bool>(popups->GoodPopup.Build));
    EXPECT_FLOAT_EQ(popups->BadThreshold, 0.3f);
    EXPECT_FLOAT_EQ(popups->AccIn(), 0);
}

} // namespace
