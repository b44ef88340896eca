/*
 * Checks the arrow a tooth receives once its zone has waited long enough as the objective without
 * the brush. The fixture parks the brush at zone 2, so naming zone 1 as the objective makes it
 * Active, and Run supplies the waiting time. The tests follow the arrow through ArrowInstance and
 * the tooth's children.
 */
#include "game/teeth/ToothArrowAlert.h"

#include <gtest/gtest.h>

#include "ToothZoneFixture.h"

namespace {

using Havlora::ToothArrowAlert;
using tooth_test::ToothZones;

class ToothArrowAlertTest : public ::testing::Test {
protected:
    ToothArrowAlertTest() {
        tooth = &g.NewTooth(1, "Tooth1");
        arrow = &tooth->AddComponent<ToothArrowAlert>();
        arrow->ArrowPrefab = [](engine::SceneObject& parent) -> engine::SceneObject& {
            return parent.CreateChild("Arrow");
        };
        g.AddObjective(1, {tooth});
        g.BrushAt(2);
    }

    // Zone 1 becomes the objective and waits that long for the brush.
    void ActiveFor(float seconds) {
        g.Objective(1);
        g.Run(seconds);
    }

    ToothZones g;
    engine::SceneObject* tooth = nullptr;
    ToothArrowAlert* arrow = nullptr;
};

TEST_F(ToothArrowAlertTest, ArrowComesAfterThreeSecondsOfActiveTimeSummedOverPeriods) {
    ActiveFor(2.0f);
    g.Objective(0);
    g.Run(5.0f); // Normal time does not count
    EXPECT_EQ(arrow->ArrowInstance(), nullptr);

    // 2.0 + 0.75 = 2.75 s is still short of three, and one more step brings the arrow. The first
    // two seconds must therefore survive the Normal period.
    ActiveFor(0.75f);
    EXPECT_EQ(arrow->ArrowInstance(), nullptr);
    g.Run(ToothZones::step);
    ASSERT_NE(arrow->ArrowInstance(), nullptr);
    EXPECT_EQ(arrow->ArrowInstance()->Parent(), tooth);
    EXPECT_EQ(arrow->TimerCreat(), 0.0f);

    // While it shows, no second arrow and no count.
    g.Run(4.0f);
    EXPECT_EQ(tooth->Children().size(), 1u);
    EXPECT_EQ(arrow->TimerCreat(), 0.0f);
}

TEST_F(ToothArrowAlertTest, ArrowGoesAtOnceWhenTheZoneLeavesActive) {
    struct Case {
        const char* what;
        int objective; // after the arrow shows
        int brush;
    };
    const Case cases[] = {
        {"the brush arrives", 1, 1},
        {"the objective moves on", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A full three seconds each round, as the count went back to zero when the previous arrow
        // was made.
        ActiveFor(3.0f);
        engine::SceneObject* shown = arrow->ArrowInstance();
        ASSERT_NE(shown, nullptr);
        g.Objective(c.objective);
        g.BrushAt(c.brush);
        EXPECT_EQ(arrow->ArrowInstance(), nullptr);
        // The arrow is switched off at once but leaves the children only by the next step, so this
        // pointer must not be used after the Run below.
        EXPECT_FALSE(shown->ActiveSelf());
        g.Run(ToothZones::step);
        EXPECT_TRUE(tooth->Children().empty());
        // Back to waiting for the brush.
        g.BrushAt(2);
        g.Objective(0);
    }
}

TEST_F(ToothArrowAlertTest, CopyCarriesTheTemplateAndWait) {
    // Set before the copy is made, so that the arrow after one second on the other tooth shows
    // that the shortened wait came along with the template.
    arrow->timeToCreat = 1.0f;
    auto& other = g.NewTooth(3, "Tooth3");
    auto& copy = TovixCore::ComponentTools::CopyComponentToObject(*arrow, other);
    g.AddObjective(3, {&other});
    g.Objective(3);
    g.Run(1.0f);
    ASSERT_NE(copy.ArrowInstance(), nullptr);
    EXPECT_EQ(copy.ArrowInstance()->Name(), "Arrow");
}

} // namespace
