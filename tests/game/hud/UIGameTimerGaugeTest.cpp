/*
 * Runs a whole game with the timer gauge on its interface and checks two things: the bar's slide
 * and the one-time spit pause past half time. The gauge reads the session time after the game has
 * moved it, turns it into the elapsed share, places the bar and, if nothing holds it back, raises
 * OnTimeIsMiddle and pauses the game. A monster on the teeth or a brush outside the picture delays
 * that pause. The setting, a game not yet begun and a game already ended prevent it. Tests jump in
 * time by writing SessionTime, and do so after RunUntilBegun unless the start itself is the
 * subject.
 */
#include "game/hud/UIGameTimerGauge.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/camera/CircularUnlocker.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/enemies/EnemyFixture.h"
#include "game/loop/LockedGameScene.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/render/LayerController.h"
#include "game/session/GameDataManager.h"
#include "game/teeth/Tooth.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;

constexpr float kFrame = 1.0f / 64.0f; // exact in binary: half time falls on a frame
constexpr float kDuration = 120;

// A whole game of 120 s (a mouth of one tooth per zone, the face lock, the per-game data and the
// save) with the gauge on the game interface; the gauge updates after the game in each frame.
class UIGameTimerGaugeTest : public BankTest {
protected:
    UIGameTimerGaugeTest() {
        connector->current = ResourcesBankFixture::Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        Make({ResourcesBankFixture::World("W1", {"a1", "a2"})}, ItemConfigFixture::Shop());
        engine.CreateObject("GameDataManager")
            .AddComponent<GameDataManager>(TovixGameConfig{10, kDuration, 50});
        game = LockedGameScene::Make(engine).game;

        auto& hud = engine.CreateObject("GameUI");
        // The parent's offset keeps local and world positions apart, so a bar placed in the wrong
        // space would miss the expected x and y.
        hud.position = {10, 10, 0};
        auto& barObject = hud.CreateChild("Bar");
        barObject.SetLocalPosition({-100, 5, 0});
        bar = &barObject.AddComponent<engine::RectTransform>(engine::Vector2{200, 20});
        gauge = &hud.AddComponent<UIGameTimerGauge>();
        gauge->tovixGame = game->WeakFromThis<TovixGame>();
        gauge->ProgressBar = bar->WeakFromThis<engine::RectTransform>();
        // Held in a member so the subscription lasts as long as the counter it feeds.
        spit = gauge->OnTimeIsMiddle.Connect([this] { ++spitAlerts; });
    }

    void RunUntilBegun() {
        // The bound of 1000 frames, about 15.6 s, stops a game that never begins from hanging the
        // test. The assertion then leaves just this helper, not the calling test.
        for (int frames = 0; !game->IsGameStart() && frames < 1000; ++frames) {
            engine.Tick(kFrame);
        }
        ASSERT_TRUE(game->IsGameStart());
    }
    void Frames(int n) { engine.Run(n, kFrame); }
    // Elapsed share, not remaining: 90 s left gives 1 - 90 / 120 = 0.25.
    float Ratio(float remaining) const { return 1 - remaining / kDuration; }

    // Puts a monster on the first tooth, which its zone's enemies feedback sees.
    TovixEnemy& PlaceMonster() {
        auto& tooth = *engine.Find("Game")->FindChild("Tooth0");
        tooth.AddComponent<EnemiesFeedback>().AttachToObjective(*game->Objective(0));
        auto& monster = EnemyFixture::Enemy(TovixEnemy::EnemyType::MonsterType1).Build(tooth);
        return *monster.GetComponent<TovixEnemy>();
    }

    TovixGame* game = nullptr;
    engine::RectTransform* bar = nullptr;
    UIGameTimerGauge* gauge = nullptr;
    engine::Subscription spit;
    int spitAlerts = 0;
};

TEST_F(UIGameTimerGaugeTest, TheSpitPauseComesOnTheFirstFrameAboveHalfTimeAndOnlyOnce) {
    RunUntilBegun();
    // Three frames bring the time to exactly 60 s and a ratio of 0.5, which must not alert; the
    // fourth goes one frame below and does. The loop allows six.
    game->SessionTime = kDuration / 2 + 3 * kFrame;
    bool sawExactHalf = false;
    for (int frame = 0; frame < 6 && spitAlerts == 0; ++frame) {
        Frames(1);
        if (gauge->ratio() == 0.5f) {
            sawExactHalf = true;
            EXPECT_EQ(spitAlerts, 0);
            EXPECT_FALSE(game->IsGamePaused());
        }
    }
    EXPECT_TRUE(sawExactHalf);
    ASSERT_EQ(spitAlerts, 1);
    EXPECT_EQ(gauge->ratio(), Ratio(kDuration / 2 - kFrame));
    EXPECT_FALSE(gauge->CanTimeIsMiddle);
    EXPECT_TRUE(game->IsGamePaused());
    const float held = game->SessionTime;
    // One second of frames while paused must leave the time untouched.
    Frames(64);
    EXPECT_EQ(game->SessionTime, held);

    // Only the alert's own resume lets the game run on; the gauge never pauses again.
    game->ResumeGameplay();
    // The resume without a holder leaves the spit alert's own pause in force.
    Frames(64);
    EXPECT_TRUE(game->IsGamePaused());
    game->ResumeGameplay(TovixHavlora::TovixGame::PauseHolder::SpitAlert);
    // Ten seconds of play, with a second of slack in the last check.
    Frames(10 * 64);
    EXPECT_EQ(spitAlerts, 1);
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_LT(game->SessionTime, held - 9);
}

TEST_F(UIGameTimerGaugeTest, SwitchedOffTheSpitAlertNeverPauses) {
    engine.Settings().SetInt(UIGameTimerGauge::DisableSpitKey, 1);
    RunUntilBegun();
    // One frame before half time, so the second that follows takes the ratio past 0.5 with the
    // alert switched off.
    game->SessionTime = kDuration / 2 + kFrame;
    Frames(64);
    EXPECT_EQ(spitAlerts, 0);
    EXPECT_FALSE(game->IsGamePaused());
    EXPECT_TRUE(gauge->CanTimeIsMiddle);
    EXPECT_GT(gauge->ratio(), 0.5f);
}

TEST_F(UIGameTimerGaugeTest, AMonsterOnTheTeethMakesTheSpitPauseWaitEvenLate) {
    RunUntilBegun();
    TovixEnemy& monster = PlaceMonster();
    // Already a second past half time, so the monster alone holds the alert back.
    game->SessionTime = kDuration / 2 - 1;
    Frames(2 * 64);
    EXPECT_EQ(spitAlerts, 0);
    game->SessionTime = 5; // nearly over, still there
    Frames(64);
    EXPECT_EQ(spitAlerts, 0);
    EXPECT_TRUE(game->CheckIfEnemyExist());

    // A monster on its way out does not count.
    monster.monsterLeave = true;
    // One frame is enough: the gauge tests for being past half time, not for crossing it, so a
    // delayed alert comes as soon as its obstacle goes.
    Frames(1);
    EXPECT_EQ(spitAlerts, 1);
    EXPECT_TRUE(game->IsGamePaused());
}

TEST_F(UIGameTimerGaugeTest, WhileTheBrushIsOutOfThePictureTheGaugeStandsStillAndNeverPauses) {
    RunUntilBegun();
    Frames(6 * 64); // the border handler joins 5 s after the begin
    FaceDetectionManager::OnBrushBorderState.Raise(BrushBorderState::AddonOutOfImage);
    Frames(1);
    const float ratio = gauge->ratio();
    const engine::Vector3 place = bar->Object().position;
    // The gauge ignores this value until the brush is back. Then 1 - 10 / 120, about 0.92, is past
    // half and the alert comes on the next frame.
    game->SessionTime = 10; // well past half time, were it read
    Frames(2 * 64);
    EXPECT_EQ(gauge->ratio(), ratio);
    EXPECT_EQ(bar->Object().position, place);
    EXPECT_EQ(spitAlerts, 0);

    FaceDetectionManager::OnBrushBorderState.Raise(BrushBorderState::AddonInImage);
    Frames(1);
    EXPECT_EQ(spitAlerts, 1);
}

TEST_F(UIGameTimerGaugeTest, BeforeTheFaceLockOpensTheGaugeNeverPauses) {
    Frames(1);
    game->SessionTime = 10; // the time is not the game's yet
    Frames(10);
    ASSERT_FALSE(game->IsGameStart());
    // The ratio does follow the written time, so it is the unopened lock that keeps the alert from
    // firing, and CanTimeIsMiddle stays set for the real game.
    EXPECT_GT(gauge->ratio(), 0.5f);
    EXPECT_EQ(spitAlerts, 0);
    EXPECT_TRUE(gauge->CanTimeIsMiddle);
}

TEST_F(UIGameTimerGaugeTest, AfterTheEndTheGaugeNeverPauses) {
    RunUntilBegun();
    game->GameEnd();
    // Gives a ratio slightly above 1, far past half time, so the ended game is what prevents the
    // pause.
    game->SessionTime = -kFrame / 2; // the last frame runs past 0
    Frames(10);
    EXPECT_GT(gauge->ratio(), 0.5f);
    EXPECT_EQ(spitAlerts, 0);
    EXPECT_TRUE(gauge->CanTimeIsMiddle);
}

TEST_F(UIGameTimerGaugeTest, TheBarSlidesAlongItsWidthFromWhereItStarted) {
    engine.Settings().SetInt(UIGameTimerGauge::DisableSpitKey, 1);
    RunUntilBegun();
    game->SessionTime = 90;
    Frames(1);
    // The game takes one frame off the 90 s before the gauge reads it.
    const float ratio = Ratio(90 - kFrame);
    EXPECT_EQ(gauge->ratio(), ratio);
    EXPECT_FLOAT_EQ(bar->Object().LocalPosition().x, -100 + 200 * ratio);
    EXPECT_FLOAT_EQ(bar->Object().LocalPosition().y, 5);

    struct Row {
        float ratio;
        float x;
    };
    // The bar starts at x = -100 and is 200 wide: 0.25 gives -100 + 50 = -50. Its place is limited
    // to the range from -100 to 100, while ratio() returns 1.2 and -0.1 as written.
    for (const Row row : {Row{0.25f, -50}, Row{1.2f, 100}, Row{-0.1f, -100}}) {
        gauge->ratio(row.ratio);
        EXPECT_EQ(gauge->ratio(), row.ratio);
        EXPECT_FLOAT_EQ(bar->Object().LocalPosition().x, row.x) << row.ratio;
        EXPECT_FLOAT_EQ(bar->Object().LocalPosition().y, 5) << row.ratio;
        EXPECT_FLOAT_EQ(bar->Object().position.z, 0) << row.ratio;
    }
}

} // namespace
} // namespace Havlora
