/*
 * Runs the countdown in quarter-second frames and records the text after each frame and the engine
 * time of each end event. Launch shows the first number at once, each fourth frame moves it on,
 * and the end comes one second after 1 appears. Quarter seconds are exact in binary, so the times
 * can be compared for equality.
 */
#include "core/ui/UITextCountdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace {

using TovixHavlora::UITextCountdown;

// A countdown on a text, with what the text shows and when the end event came, per frame of
// a quarter second.
class UITextCountdownTest : public ::testing::Test {
protected:
    UITextCountdown& Make(int startAt, bool playOnAwake = false) {
        auto& object = engine.CreateObject("Countdown");
        text = &object.AddComponent<engine::Text>("GO");
        auto& countdown = object.AddComponent<UITextCountdown>(startAt, playOnAwake);
        // Connected only after the component exists, so an end raised during its creation would
        // not be recorded.
        ends = countdown.endEvent.Connect([this] { endedAt.push_back(engine.GetTime().time); });
        return countdown;
    }

    // The text after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.25f);
            shown.push_back(text->text);
        }
        return shown;
    }

    engine::Engine engine;
    engine::Text* text = nullptr;
    std::vector<double> endedAt;
    engine::Subscription ends;
};

TEST_F(UITextCountdownTest, CountsThreeTwoOneASecondApartThenRaisesTheEndEvent) {
    auto& countdown = Make(3);
    countdown.Launch();
    EXPECT_EQ(text->text, "3") << "the first number shows at once";
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"3", "3", "3", "2"}));
    EXPECT_EQ(Shown(4), (std::vector<std::string>{"2", "2", "2", "1"}));
    EXPECT_TRUE(endedAt.empty());
    Shown(4);
    EXPECT_EQ(endedAt, (std::vector<double>{3.0}));
    EXPECT_EQ(text->text, "1") << "the end shows nothing new";
    Shown(8);
    EXPECT_EQ(endedAt.size(), 1U);
}

TEST_F(UITextCountdownTest, ZeroOrLessRaisesTheEndAtOnceAndShowsNothing) {
    auto& countdown = Make(0);
    countdown.Launch();
    EXPECT_EQ(endedAt, (std::vector<double>{0.0}));
    EXPECT_EQ(text->text, "GO");
    // startAt is read again at each launch, so changing the field is enough.
    countdown.startAt = -2;
    countdown.Launch();
    EXPECT_EQ(endedAt.size(), 2U);
}

TEST_F(UITextCountdownTest, StartingAgainWhileItRunsStartsItOver) {
    auto& countdown = Make(3);
    countdown.Launch();
    Shown(6); // 1.5 s: showing 2
    EXPECT_EQ(text->text, "2");
    countdown.Launch();
    EXPECT_EQ(text->text, "3");
    EXPECT_EQ(countdown._index, 3);
    EXPECT_EQ(Shown(4).back(), "2");
    // Twelve frames after the restart at 1.5 s make 3 s, hence an end at 4.5. Had the first
    // countdown gone on, it would have added an end at 3.0.
    Shown(8);
    EXPECT_EQ(endedAt, (std::vector<double>{4.5})) << "one countdown, three seconds after the restart";
    Shown(8);
    EXPECT_EQ(endedAt.size(), 1U);
}

TEST_F(UITextCountdownTest, PlayOnAwakeStartsItEachTimeItIsEnabled) {
    auto& countdown = Make(2, true);
    EXPECT_EQ(text->text, "2");
    Shown(4);
    EXPECT_EQ(text->text, "1");
    // One second has passed here. Left running, the countdown would end at 2.0; instead it stays
    // silent until 3.0, starts over from 2 when enabled and ends at 5.0.
    countdown.SetEnabled(false);
    Shown(8);
    EXPECT_TRUE(endedAt.empty()) << "disabling stops it";
    countdown.SetEnabled(true);
    EXPECT_EQ(text->text, "2");
    Shown(8);
    EXPECT_EQ(endedAt, (std::vector<double>{5.0}));
}

} // namespace
