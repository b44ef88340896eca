/*
 * Drives the loading text frame by frame and checks the percentage it writes, the circle it fills
 * and how often it raises its end event. Make builds the text with a child circle and counts the
 * end events; the tests then advance time with half-second frames. A count ends once, and only a
 * Reset lets it end again.
 */
#include "app/startup/LoadingText.h"

#include <gtest/gtest.h>

#include "app/startup/LoadingCircle.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::LoadingText;

constexpr float kFrame = 0.5f;

struct LoadingTextTest : ::testing::Test {
    // Adds a new object on each call without removing an earlier one; text, fill, circle and the
    // end subscription then refer to the newest. The loading time is set after the component is
    // added but before the first frame runs.
    LoadingText& Make(float loadingTime) {
        auto& object = engine.CreateObject("LoadingText");
        text = &object.AddComponent<engine::Text>();
        auto& spinner = object.CreateChild("LoadingCircle");
        fill = &spinner.AddComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        circle = &spinner.AddComponent<TovixApp::LoadingCircle>();
        circle->_image = fill->WeakFromThis<engine::Image>();
        circle->SetEnabled(false); // only the text fills it here
        auto& loading = object.AddComponent<LoadingText>();
        loading.loadingTime = loadingTime;
        endSubscription = loading.endEvent.Connect([this] { ++ends; });
        return loading;
    }

    engine::Engine engine;
    engine::Text* text = nullptr;
    engine::Image* fill = nullptr;
    TovixApp::LoadingCircle* circle = nullptr;
    int ends = 0;
    engine::Subscription endSubscription;
};

// With 4 s to count, four frames give 2 / 4 = 50%, three more give 3.5 / 4 = 87.5%, and the eighth
// reaches 100% and raises the end event in that same frame. Ten further frames change nothing.
TEST_F(LoadingTextTest, CountsToOneHundredOverItsTimeFillingTheCircleAndEndsOnce) {
    Make(4.0f);
    engine.Run(4, kFrame);
    EXPECT_EQ(text->text, "Research ...\n50.0%");
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
    EXPECT_TRUE(fill->fillClockwise);
    EXPECT_EQ(ends, 0);

    engine.Run(3, kFrame);
    EXPECT_EQ(text->text, "Research ...\n87.5%");
    EXPECT_EQ(ends, 0);
    engine.Tick(kFrame);
    EXPECT_EQ(text->text, "Research ...\n100.0%");
    EXPECT_EQ(ends, 1);
    engine.Run(10, kFrame);
    EXPECT_EQ(text->text, "Research ...\n100.0%");
    EXPECT_EQ(ends, 1);
}

TEST_F(LoadingTextTest, AResetCountsAgainFromAnEmptyCircle) {
    auto& loading = Make(1.0f);
    engine.Run(2, kFrame);
    ASSERT_EQ(ends, 1);
    // Turned the wrong way on purpose, so the check below shows that Reset restores the direction.
    // Reset acts at once, before a frame runs.
    fill->fillClockwise = false;
    loading.Reset();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(fill->fillClockwise);
    EXPECT_FALSE(loading.HasEnded());
    engine.Tick(kFrame);
    EXPECT_EQ(text->text, "Research ...\n50.0%");
    engine.Tick(kFrame);
    EXPECT_EQ(ends, 2);
}

TEST_F(LoadingTextTest, NoTimeToCountOverEndsAtTheFirstFrame) {
    // Zero and a negative time both count as already over: the first frame shows 100% and ends,
    // with no division result reaching the text. The counter is cleared because both passes share
    // the fixture.
    for (float loadingTime : {0.0f, -3.0f}) {
        SCOPED_TRACE(loadingTime);
        ends = 0;
        Make(loadingTime);
        engine.Tick(kFrame);
        EXPECT_EQ(text->text, "Research ...\n100.0%");
        EXPECT_EQ(ends, 1);
        engine.Tick(kFrame);
        EXPECT_EQ(ends, 1);
    }
}

// Format takes a fraction from 0 to 1, not a percentage: 0.425 becomes 42.5.
TEST(LoadingTextFormatTest, OneDecimal) {
    EXPECT_EQ(LoadingText::Format(0.425f), "Research ...\n42.5%");
    EXPECT_EQ(LoadingText::Format(0.0f), "Research ...\n0.0%");
}

} // namespace
