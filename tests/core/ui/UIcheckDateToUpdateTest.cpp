/*
 * Checks when the update popup is shown for a given Unix time stamp, what its button opens and how
 * the stamp text is parsed. The comparison happens when the component starts, so Check builds the
 * objects and then ticks once. A wall clock that a test wants to control must be set before that
 * tick.
 */
#include "core/ui/UIcheckDateToUpdate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "support/ConsoleLog.h"

namespace {

using TovixHavlora::UIcheckDateToUpdate;

constexpr const char* storePage = "https://store.example.test/tovix";

// The forced-update popup with its button, checked against a stamp when the frame starts it.
class UIcheckDateToUpdateTest : public ::testing::Test {
protected:
    // Each call makes a new popup, button and checker and points the members at them, so a test
    // can check twice at different times. Earlier popups stay in the engine but are no longer
    // looked at.
    void Check(const std::string& stamp) {
        popup = &engine.CreateObject("Update popup");
        button = &popup->CreateChild("Update").AddComponent<engine::Button>();
        auto& checker = engine.CreateObject("Checker");
        checker.AddComponent<UIcheckDateToUpdate>(UIcheckDateToUpdate::Setup{
            stamp, storePage, popup->Handle(), button->WeakFromThis<engine::Button>()});
        opened = engine.onOpenURL.Connect([this](const std::string& url) { openedUrls.push_back(url); });
        engine.Tick(0.1f);
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject* popup = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> openedUrls;
    engine::Subscription opened;
};

TEST_F(UIcheckDateToUpdateTest, AnEmptyStampNeverShowsThePopup) {
    Check("");
    EXPECT_FALSE(popup->ActiveSelf());
    // The extra frames show that the popup does not turn up later either.
    engine.Run(10, 0.1f);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIcheckDateToUpdateTest, APassedDateShowsThePopupWhoseButtonOpensTheStorePage) {
    // This stamp lies in July 2017.
    Check("1500000000");
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(openedUrls, (std::vector<std::string>{storePage}));
    EXPECT_TRUE(popup->ActiveSelf()) << "nothing here closes it";
}

TEST_F(UIcheckDateToUpdateTest, ADateToComeKeepsThePopupHidden) {
    Check("4102444800"); // 2100-01-01
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(UIcheckDateToUpdateTest, TheStampIsComparedWithTheWallClock) {
    using namespace std::chrono_literals;
    const std::chrono::sys_seconds stamp{1'750'000'000s};
    // The clock takes local time, hence the conversion. It starts one second before the stamp and
    // Check ticks only 0.1 s, so the first check comes too early; the further 1.0 s then carries
    // the clock past the stamp.
    engine.GetWallClock().StartAt(engine::WallClock::ToLocal(stamp - 1s));
    Check("1750000000");
    EXPECT_FALSE(popup->ActiveSelf()) << "a second early";

    engine.Tick(1.0f);
    Check("1750000000");
    EXPECT_TRUE(popup->ActiveSelf()) << "at the stamp";
}

TEST_F(UIcheckDateToUpdateTest, AStampThatIsNotANumberIsLoggedAndThePopupStaysHidden) {
    Check("next spring");
    EXPECT_FALSE(popup->ActiveSelf());
    ASSERT_EQ(log.Errors().size(), 1U);
    // Only the presence of the stamp in the message is checked, so the rest of the wording may
    // change.
    EXPECT_NE(log.Errors()[0].find("next spring"), std::string::npos);
}

TEST(UIcheckDateToUpdateStamp, IsReadAsSecondsSince1970) {
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    EXPECT_EQ(UIcheckDateToUpdate::UnixTimeStampToDateTime("0"), std::chrono::sys_seconds{});
    EXPECT_EQ(UIcheckDateToUpdate::UnixTimeStampToDateTime("1700000000"),
              sys_days{2023y / std::chrono::November / 14} + 22h + 13min + 20s);
    // Negative stamps count back from 1970; 86400 seconds are one day.
    EXPECT_EQ(UIcheckDateToUpdate::UnixTimeStampToDateTime("-86400"), sys_days{1969y / 12 / 31});
    // Only whole numbers are accepted: the exponent form is refused instead of being read as 1.
    // The twenty-digit value on the next line does not fit in 64 bits and gives no result instead
    // of wrapping round.
    EXPECT_EQ(UIcheckDateToUpdate::UnixTimeStampToDateTime("1.5e9"), std::nullopt);
    EXPECT_EQ(UIcheckDateToUpdate::UnixTimeStampToDateTime("99999999999999999999"), std::nullopt);
}

} // namespace
