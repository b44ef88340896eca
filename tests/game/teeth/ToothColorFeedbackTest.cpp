/*
 * Checks that a tooth's RawImage shows the colour of the state its zone enters, and that a tooth
 * without one reports it and carries on. Both tests give a feedback four distinct colours,
 * register its tooth for zone 1 and change states by moving the objective and the brush.
 */
#include "game/teeth/ToothColorFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToothZoneFixture.h"
#include "engine/ui/RawImage.h"

namespace {

using Havlora::ToothColorFeedback;
using tooth_test::ToothZones;

constexpr engine::Color normal{0.1f, 0, 0, 1};
constexpr engine::Color active{0.2f, 0, 0, 1};
constexpr engine::Color brushing{0.3f, 0, 0, 1};
constexpr engine::Color completing{0.4f, 0, 0, 1};

void Paint(ToothColorFeedback& feedback) {
    feedback.NormalColor = normal;
    feedback.ActiveColor = active;
    feedback.BrushingColor = brushing;
    feedback.CompletingColor = completing;
}

TEST(ToothColorFeedbackTest, EachStateBeginShowsItsColourOnACopiedFeedback) {
    ToothZones g;
    // The template sits on an object of its own, as the world's tooth templates do.
    auto& templateObject = g.engine.CreateObject("Template");
    templateObject.AddComponent<engine::RawImage>();
    auto& source = templateObject.AddComponent<ToothColorFeedback>();
    Paint(source);

    auto& tooth = g.NewTooth(1, "Tooth1");
    // Added before the feedback is copied over, because a feedback without an image logs an error,
    // as the next test shows.
    auto& image = tooth.AddComponent<engine::RawImage>();
    TovixCore::ComponentTools::CopyComponentToObject(source, tooth);
    g.AddObjective(1, {&tooth});
    g.BrushAt(2);

    struct Step {
        const char* what;
        int objective;
        int brush;
        engine::Color expected;
    };
    // The rows form a chain, each starting from the state the row before left, so their order
    // matters. No frame runs between them: the colour must change within the calls themselves.
    const Step steps[] = {
        {"Active", 1, 2, active}, {"Completing", 1, 1, completing}, {"Brushing", 3, 1, brushing},
        {"Normal", 3, 2, normal}, {"Active again", 1, 2, active},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        g.Objective(s.objective);
        g.BrushAt(s.brush);
        EXPECT_EQ(image.color, s.expected);
    }
    EXPECT_TRUE(g.log.Errors().empty());
}

TEST(ToothColorFeedbackTest, WithoutRawImageItLogsOnceAtCreationAndIgnoresColours) {
    ToothZones g;
    auto& tooth = g.NewTooth(1, "Bare");
    auto& feedback = tooth.AddComponent<ToothColorFeedback>();
    Paint(feedback);
    g.AddObjective(1, {&tooth});
    ASSERT_EQ(g.log.Errors().size(), 1u);
    EXPECT_NE(g.log.Errors()[0].find("ToothColorFeedback"), std::string::npos);
    EXPECT_NE(g.log.Errors()[0].find("Bare"), std::string::npos);

    g.Objective(1);
    g.BrushAt(1);
    // Without an image the call gives back the normal colour, not the completing one passed in,
    // and logs nothing more.
    EXPECT_EQ(feedback.ChangeTeethColor(completing), normal);
    EXPECT_EQ(g.log.Errors().size(), 1u);
}

} // namespace
