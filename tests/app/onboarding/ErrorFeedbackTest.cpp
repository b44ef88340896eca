#include "app/onboarding/ErrorFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace {

using TovixApp::ErrorFeedback;

constexpr float kStep = 0.02f;

struct ErrorFeedbackTest : ::testing::Test {
    engine::Engine engine;
    engine::SceneObject& field = engine.CreateObject("EmailField");
    engine::RectTransform& rect = field.AddComponent<engine::RectTransform>(engine::Vector2{600, 100});
    ErrorFeedback& shake = field.AddComponent<ErrorFeedback>();

    ErrorFeedbackTest() { rect.anchoredPosition = {100, 40}; }

    // The x position after each frame until the shake ends (at most two seconds).
    std::vector<float> Swing() {
        std::vector<float> xs;
        for (int frame = 0; frame < 100 && shake.IsShaking(); ++frame) {
            engine.Tick(kStep);
            xs.push_back(rect.anchoredPosition.x);
        }
        return xs;
    }
};

TEST_F(ErrorFeedbackTest, SwingsRightLeftRightLeftThenSettles) {
    engine.Run(30, kStep); // past the half second at which the rest is recorded
    EXPECT_FLOAT_EQ(shake.posXinit, 100);
    EXPECT_FLOAT_EQ(shake.posYinit, 40);

    shake.PlayError();
    EXPECT_TRUE(shake.IsShaking());
    const std::vector<float> xs = Swing();
    EXPECT_FALSE(shake.IsShaking());
    // The five waits add up to 0.6 s.
    ASSERT_GE(xs.size(), 29u);
    EXPECT_LE(xs.size(), 32u);
    // The first step covers a tenth of the way to rest + 22.
    EXPECT_NEAR(xs[0], 102.2f, 1e-3f);
    // Turning points: each swing changes direction, and never reaches its target.
    std::vector<int> turns;
    for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
        if ((xs[i] - xs[i - 1]) * (xs[i + 1] - xs[i]) < 0) {
            turns.push_back(xs[i] > 100 ? 1 : -1);
        }
    }
    EXPECT_EQ(turns, (std::vector<int>{1, -1, 1, -1}));
    for (const float x : xs) {
        EXPECT_LT(x, 122);
        EXPECT_GT(x, 78);
    }
    EXPECT_NEAR(xs.back(), 100, 8);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 40);

    // Once stopped, the element stays where it settled.
    const float settled = rect.anchoredPosition.x;
    engine.Run(10, kStep);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, settled);
}

TEST_F(ErrorFeedbackTest, ASecondShakeRestartsFromTheRestPosition) {
    engine.Run(30, kStep);
    shake.PlayError();
    engine.Run(8, kStep); // well into the left swing
    ASSERT_LT(rect.anchoredPosition.x, 100);
    shake.PlayError();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    // The whole shake again, from rest: as long as a fresh one.
    const std::vector<float> again = Swing();
    ASSERT_FALSE(again.empty());
    EXPECT_NEAR(again[0], 102.2f, 1e-3f);
    EXPECT_GE(again.size(), 29u);
}

TEST_F(ErrorFeedbackTest, AShakeBeforeTheRestIsRecordedRecordsItFirst) {
    engine.Tick(kStep);
    shake.PlayError();
    EXPECT_FLOAT_EQ(shake.posXinit, 100);
    Swing();
    // The later recording does not take a position from the middle of the shake.
    engine.Run(30, kStep);
    EXPECT_FLOAT_EQ(shake.posXinit, 100);
    EXPECT_NEAR(rect.anchoredPosition.x, 100, 8);
}

TEST_F(ErrorFeedbackTest, StandsStillWhenTheGameIsPausedAndMovesOnAfter) {
    engine.Run(30, kStep);
    shake.PlayError();
    engine.Tick(kStep);
    const float moved = rect.anchoredPosition.x;
    engine.SetTimeScale(0);
    engine.Run(10, kStep);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, moved);
    engine.SetTimeScale(1);
    EXPECT_FALSE(Swing().empty());
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(ErrorFeedbackTest, MoveObjSetsTheTargetWithoutStarting) {
    engine.Run(30, kStep);
    shake.MoveObj(300, 90, 0.5f);
    engine.Run(5, kStep);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.newPos, (engine::Vector2{300, 90}));
    EXPECT_FLOAT_EQ(shake.timeToMove, 0.5f);
}

} // namespace
