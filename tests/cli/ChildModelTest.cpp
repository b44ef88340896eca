/*
 * Plays a modelled child against a fixed round of zone hints and checks that its reaction delays
 * and mistakes follow its skill and its seed. Play steps the model through a long game and gathers
 * its frames, the delays and the counts of bad frames, which the skill and seed tests then
 * compare. The last three tests drive a ChildModel directly. The times given to one child must not
 * go back, as At throws when they do.
 */
#include "cli/ChildModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using TovixCli::ChildModel;

constexpr double kStep = 1.0 / 60.0;
constexpr double kZonePeriod = 10;
// 600 s in zone periods of 10 s make 60 hints, or twelve rounds of the five zones, over about
// 36000 frames.
constexpr double kLength = 600;

// A game that hints zones 0..4 in turn, each for a zone period; what the child did at each frame
// and how late it reached each new zone.
struct Played {
    std::vector<platform::ScriptedChildFrame> frames;
    // Seconds from a new hint to the first frame on its zone. A hint that is replaced before the
    // child gets there adds no entry.
    std::vector<double> delays;
    // Frames on another zone after the hinted one had been reached; the time spent reacting does
    // not count as wrong.
    int wrongFrames = 0;
    int outFrames = 0;
    int slowFrames = 0;
};

Played Play(double skill, std::uint32_t seed) {
    ChildModel child({skill, seed});
    Played played;
    std::optional<double> hintedAt;
    std::int32_t hint = -1;
    // Time is worked out from the frame number and not summed up, so rounding errors do not build
    // up over the game.
    for (int frame = 0; frame * kStep < kLength; ++frame) {
        const double time = frame * kStep;
        // At 37 s the division gives 3, so zone 3 is hinted; at 52 s it gives 5, which wraps round
        // to zone 0.
        const auto nextHint = static_cast<std::int32_t>(static_cast<int>(time / kZonePeriod) % 5);
        // The hint starts at -1, so the very first frame counts as a change and its reaction is
        // timed too.
        if (nextHint != hint) {
            hint = nextHint;
            hintedAt = time;
        }
        const platform::ScriptedChildFrame seen = child.At(time, hint);
        // Clearing hintedAt gives a hint one delay at most, and from then on a frame on another
        // zone counts as wrong. An absent brush zone never equals the hint.
        if (hintedAt && seen.brushZone == hint) {
            played.delays.push_back(time - *hintedAt);
            hintedAt.reset();
        }
        if (!seen.brushZone) {
            ++played.outFrames;
        } else if (*seen.brushZone != hint && !hintedAt) {
            ++played.wrongFrames;
        }
        // Counted apart from the branches above, so one frame can add to slowFrames and to another
        // count as well.
        if (seen.speed == "TooSlow") {
            ++played.slowFrames;
        }
        EXPECT_TRUE(seen.face.has_value()) << "the face stays in the picture";
        played.frames.push_back(seen);
    }
    return played;
}

// Takes its own copy to sort, so the caller's delays keep their order. With an even count it picks
// the upper middle: of four values, the one at index 2. An empty list gives -1, which is below
// every minDelay.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// The delay bounds are in seconds and hold for the median, so a single reaction may lie outside
// them.
struct SkillCase {
    double skill;
    std::uint32_t seed;
    double minDelay;
    double maxDelay;
    bool mistakes; // wrong zones, brush out and slow spells happen at all
};

class ChildModelSkillTest : public ::testing::TestWithParam<SkillCase> {};

TEST_P(ChildModelSkillTest, ReactionDelayAndMistakesFollowTheSkill) {
    const SkillCase& c = GetParam();
    const Played played = Play(c.skill, c.seed);
    ASSERT_FALSE(played.delays.empty());
    const double median = Median(played.delays);
    EXPECT_GE(median, c.minDelay);
    EXPECT_LE(median, c.maxDelay);
    const int spells = played.wrongFrames + played.outFrames + played.slowFrames;
    if (c.mistakes) {
        EXPECT_GT(played.wrongFrames, 0);
        EXPECT_GT(played.outFrames + played.slowFrames, 0);
        // Mostly on the right zone all the same.
        EXPECT_LT(spells, static_cast<int>(played.frames.size()) / 2);
    } else {
        EXPECT_EQ(spells, 0);
    }
}

// Each skill runs with two seeds under the same bounds, so that a pass does not hang on one lucky
// sequence.
INSTANTIATE_TEST_SUITE_P(
    Table, ChildModelSkillTest,
    ::testing::Values(SkillCase{1.0, 1, 0.2, 0.4, false}, SkillCase{1.0, 7, 0.2, 0.4, false},
                      SkillCase{0.5, 1, 0.6, 1.3, true}, SkillCase{0.5, 7, 0.6, 1.3, true},
                      SkillCase{0.0, 1, 1.1, 2.1, true}, SkillCase{0.0, 7, 1.1, 2.1, true}));

TEST(ChildModelTest, AClumsierChildErrsMoreOften) {
    // Both children share seed 3, which leaves skill as the only difference between them.
    const Played good = Play(0.8, 3);
    const Played poor = Play(0.1, 3);
    EXPECT_LT(good.wrongFrames, poor.wrongFrames);
    EXPECT_LT(good.outFrames + good.slowFrames, poor.outFrames + poor.slowFrames);
}

TEST(ChildModelTest, TheSeedGivesTheSameChildAndAnotherSeedAnother) {
    const auto zones = [](const Played& played) {
        std::vector<std::int32_t> zones;
        for (const auto& frame : played.frames) {
            // Packs zone and speed into one number per frame: zone 3 at "TooSlow" gives 31, and a
            // brush out of the mouth gives -10, or -9 when slow.
            zones.push_back(frame.brushZone.value_or(-1) * 10 + (frame.speed == "TooSlow" ? 1 : 0));
        }
        return zones;
    };
    EXPECT_EQ(zones(Play(0.3, 11)), zones(Play(0.3, 11)));
    EXPECT_NE(zones(Play(0.3, 11)), zones(Play(0.3, 12)));
}

TEST(ChildModelTest, APauseHintKeepsTheChildOnItsZone) {
    ChildModel child({1.0, 1});
    child.At(0, 2);
    // One second after the hint is enough: at skill 1.0 the table above expects a median reaction
    // of at most 0.4 s.
    EXPECT_EQ(child.At(1, 2).brushZone, 2);
    EXPECT_EQ(child.At(2, platform::ScriptedChild::kInactiveZone).brushZone, 2);
    // Back on the same zone after the pause: no new reaction.
    EXPECT_EQ(child.At(2 + 1.0 / 60, 2).brushZone, 2);
}

TEST(ChildModelTest, BeforeAnyHintTheChildBrushesTheRestZone) {
    ChildModel child({0.5, 1});
    EXPECT_EQ(child.At(0, platform::ScriptedChild::kInactiveZone).brushZone, ChildModel::kRestZone);
}

TEST(ChildModelTest, ABadSkillOrTimeGoingBackIsRefused) {
    EXPECT_THROW(ChildModel({1.5, 1}), std::invalid_argument);
    EXPECT_THROW(ChildModel({-0.1, 1}), std::invalid_argument);
    // NaN needs its own case because it compares false with both bounds, so a test for "below 0 or
    // above 1" would let it through.
    EXPECT_THROW(ChildModel({std::nan(""), 1}), std::invalid_argument);
    ChildModel child({0.5, 1});
    child.At(3, 0);
    EXPECT_THROW(child.At(2, 0), std::invalid_argument);
}

} // namespace
