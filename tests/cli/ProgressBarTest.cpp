/*
 * Checks the text of one progress line built by a static function, then what an instance writes to
 * a stream when switched off, shown twice with the same state and finished.
 */
#include "cli/ProgressBar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using TovixCli::ProgressBar;

TEST(ProgressBarTest, TheLineShowsTimeLeftZoneAndDiamonds) {
    const std::string half = ProgressBar::Line({60, 120, 3, 12});
    // With 60 of 120 s left, half of the bar's 30 cells are filled: 15. The seconds are
    // right-aligned, so 60 has three spaces before it where 120 has two.
    EXPECT_EQ(half, "[" + std::string(15, '#') + std::string(15, '.') + "]   60s left  zone 3  diamonds 12");
    // Before the first objective and past the end, the bar stays within its bounds.
    EXPECT_EQ(ProgressBar::Line({120, 120, -1, 0}).substr(0, 32), "[" + std::string(30, '.') + "]");
    EXPECT_EQ(ProgressBar::Line({-0.5f, 120, 1, 0}).substr(0, 32), "[" + std::string(30, '#') + "]");
    EXPECT_NE(ProgressBar::Line({5, 0, 1, 0}).find("0s left"), std::string::npos) << "no length: no division";
    // While a lesson's step holds the game, the line says which.
    EXPECT_EQ(ProgressBar::Line({120, 120, -1, 0, "start brushing"}),
              "[" + std::string(30, '.') + "]  120s left  zone -  diamonds 0  lesson: start brushing");
}

TEST(ProgressBarTest, OffItWritesNothingAndOnItRedrawsOnlyChanges) {
    std::ostringstream off;
    ProgressBar silent(off, false);
    silent.Show({10, 20, 1, 2});
    silent.Finish();
    EXPECT_EQ(off.str(), "");

    std::ostringstream on;
    ProgressBar bar(on, true);
    bar.Show({10, 20, 1, 2});
    bar.Show({10, 20, 1, 2});
    const std::string once = on.str();
    // The carriage return starts the line over, and the escape sequence clears what a longer
    // earlier line would leave behind.
    EXPECT_EQ(once, "\r" + ProgressBar::Line({10, 20, 1, 2}) + "\x1b[K");
    bar.Finish();
    EXPECT_EQ(on.str(), once + "\n");
}

} // namespace
