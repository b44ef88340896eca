/*
 * Checks the parents' dashboard by plain calls and in a simulated scene: durations as text, the
 * seven-day window over brushing records and date texts, conversion of backend times, and the
 * scroll view's shift on narrow screens. Tests that depend on the date sign in at a fixed time
 * before they make the dashboard, so the start of the window is known. The layout test sets the
 * camera's aspect before it makes the dashboard, then runs one frame for the change to show.
 */
#include "app/parents/UIParentalDashboard.h"

#include <gtest/gtest.h>

#include "ParentsFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace std::chrono;
using TovixApp::UIParentalDashboard;

TEST(UIParentalDashboardText, DurationsShowMinutesAndSecondsOfTwoDigits) {
    EXPECT_EQ(UIParentalDashboard::FormatTime(95), "01:35 min");
    EXPECT_EQ(UIParentalDashboard::FormatTime(0), "00:00 min");
    EXPECT_EQ(UIParentalDashboard::FormatTime(6000), "100:00 min");
}

class Dashboard : public parents_test::ParentsFixture {
public:
    UIParentalDashboard& Make() {
        return engine.CreateObject("Dashboard").AddComponent<UIParentalDashboard>();
    }
};

TEST_F(Dashboard, SevenDaysReachToTheMillisecondBeforeTheCurrentWholeSecond) {
    using namespace std::chrono;
    // The extra 600 ms must not count: measured from 7:30:00.600, the window would lose the record
    // that lies exactly seven days before 7:30:00.
    const auto now = At(2024y / June / 10d, 7, 30) + milliseconds{600};
    SignIn(now);
    auto& dashboard = Make();
    const std::int64_t second = Ms(At(2024y / June / 10d, 7, 30));
    Brushed(second - UIParentalDashboard::SevenDaysMs, 10);     // kept: exactly seven days
    Brushed(second - UIParentalDashboard::SevenDaysMs - 1, 11); // a millisecond too old
    Brushed(second + 86'400'000, 12);                           // tomorrow: kept
    const auto kept = dashboard.sortBy7lastDay();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Duration, 10);
    EXPECT_EQ(kept[1].Duration, 12);
    EXPECT_TRUE(dashboard.checkIfBrushLast7Days());
}

TEST_F(Dashboard, NoRecordMeansNoBrushingInTheSevenDays) {
    SignIn(At(2024y / June / 10d, 7, 30));
    EXPECT_FALSE(Make().checkIfBrushLast7Days());
}

TEST_F(Dashboard, ADateTextIsWithinSevenDaysFromItsMidnight) {
    SignIn(At(2024y / June / 10d, 0, 0));
    auto& dashboard = Make();
    // Midnight on 10 June less seven days is midnight on 3 June, so the 3rd is in and the 2nd is
    // out; a later date such as the 12th passes too.
    EXPECT_TRUE(dashboard.checkIfDateIsInLast7day("03/06/2024"));
    EXPECT_FALSE(dashboard.checkIfDateIsInLast7day("02/06/2024"));
    EXPECT_TRUE(dashboard.checkIfDateIsInLast7day("12/06/2024"));
    for (const char* text : {"", "3/6/2024", "31/02/2024", "aa/bb/cccc", "03-06-2024"}) {
        EXPECT_FALSE(dashboard.checkIfDateIsInLast7day(text)) << text;
    }
}

TEST_F(Dashboard, BackendTimesComeBackAsTheLocalTimeTheyWere) {
    const auto local = At(2024y / March / 31d, 2, 30);
    // In zones whose clocks jump from 2:00 to 3:00 that night, 2:30 does not exist, so the
    // expected value makes the same trip to UTC and back.
    EXPECT_EQ(UIParentalDashboard::UnixTimeStampToDateTime(Ms(local)),
              engine::WallClock::ToLocal(engine::WallClock::ToUtc(local)));
    EXPECT_EQ(UIParentalDashboard::ConvertToUnixTimestamp(local) * 1000, Ms(local));
}

TEST_F(Dashboard, OnlyScreensBetweenTheTwoNarrowAspectsMoveTheScrollView) {
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // 0.48 and 0.5 test the two bounds, which are themselves excluded; only 0.49 lies between
    // them.
    for (const float aspect : {0.49f, 0.48f, 0.5f, 0.5625f}) {
        camera.SetAspect(aspect);
        auto& object = engine.CreateObject("Dashboard");
        auto& scroll =
            object.CreateChild("Scroll").AddComponent<engine::RectTransform>(engine::Vector2{1080, 1400});
        object.AddComponent<UIParentalDashboard>().scrollViewRect =
            scroll.WeakFromThis<engine::RectTransform>();
        Frames(1);
        const bool moved = aspect == 0.49f;
        EXPECT_EQ(scroll.sizeDelta.x, moved ? 1040 : 1080) << aspect;
        EXPECT_EQ(scroll.sizeDelta.y, moved ? 1537 : 1400) << aspect;
        EXPECT_EQ(scroll.Object().LocalPosition().y, moved ? -100 : 0) << aspect;
    }
}

} // namespace
