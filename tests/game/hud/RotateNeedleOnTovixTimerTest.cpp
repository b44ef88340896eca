/*
 * Turns a needle by the remaining share of a 120 s game, then by angles written directly, and
 * compares the component's own angle with its object's rotation. Timed cases need a frame after
 * the time is set; direct writes show at once.
 */
#include "game/hud/RotateNeedleOnTovixTimer.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/hud/RotateUIPivotObject.h"
#include "game/hud/TimerDisplayFixture.h"

namespace Havlora {
namespace {

class RotateNeedleOnTovixTimerTest : public hud_test::TimerDisplayTest {
protected:
    RotateNeedleOnTovixTimerTest() {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<RotateNeedleOnTovixTimer>();
    }

    engine::SceneObject& object = engine.CreateObject("Needle");
    RotateUIPivotObject& needle = object.AddComponent<RotateUIPivotObject>();
};

TEST_F(RotateNeedleOnTovixTimerTest, TheNeedleTurnsWithTheShareOfTheGameLeft) {
    struct Row {
        float remaining;
        float angle;
    };
    // The angle is the share times 360: 90 / 120 gives 270. Past the end the sign stays: -0.6 /
    // 120 * 360 is -1.8.
    for (const Row row : {Row{120, 0}, Row{90, 270}, Row{30, 90}, Row{-0.6f, -1.8f}}) {
        FrameAt(row.remaining);
        EXPECT_NEAR(needle.Angle(), row.angle, 1e-4) << row.remaining;
        EXPECT_NEAR(object.eulerAngles.z, row.angle, 1e-4) << row.remaining;
    }
}

TEST_F(RotateNeedleOnTovixTimerTest, AnglesStayWithinOneTurnWithTheirSign) {
    engine.Tick(0.1f);
    // The non-zero x and y show that writing an angle replaces the whole rotation and not just z.
    object.eulerAngles = {10, 20, 0};
    struct Row {
        float value;
        float angle;
    };
    // Whole turns drop out and the sign stays: 450 - 360 is 90, -400 + 360 is -40.
    for (const Row row : {Row{450, 90}, Row{-30, -30}, Row{360, 0}, Row{-400, -40}}) {
        needle.Angle(row.value);
        EXPECT_FLOAT_EQ(needle.Angle(), row.angle) << row.value;
        EXPECT_EQ(object.eulerAngles, (engine::Vector3{0, 0, row.angle})) << row.value;
    }
}

} // namespace
} // namespace Havlora
