/*
 * Starts volume fades and follows them frame by frame. A fade takes its first step inside the call
 * itself and the others in later frames, until its routine ends. At 50 frames a second, half a
 * second makes 25 steps: one in the call and 24 in frames.
 */
#include "game/audio/FadeAudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

class FadeAudioSourceTest : public ::testing::Test {
protected:
    static constexpr float dt = 0.02f; // 50 frames a second

    FadeAudioSourceTest() {
        auto& object = engine.CreateObject("Music");
        source = &object.AddComponent<engine::AudioSource>();
        fade = &object.AddComponent<FadeAudioSource>();
        engine.Tick(dt);
    }

    // The volume after the call and after each following frame, until it stops changing.
    std::vector<float> Volumes(void (FadeAudioSource::*start)()) {
        std::vector<float> seen;
        (fade->*start)();
        seen.push_back(source->volume);
        // The limit of 40 leaves room beyond the 24 frames a fade needs, so one that ran too long
        // would show up as a wrong count.
        for (int frame = 0; frame < 40; ++frame) {
            source->volume = -1; // shows whether the frame set it
            engine.Tick(dt);
            if (source->volume == -1) {
                break;
            }
            seen.push_back(source->volume);
        }
        return seen;
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::AudioSource* source = nullptr;
    FadeAudioSource* fade = nullptr;
};

TEST_F(FadeAudioSourceTest, AFadeStepsOncePerFrameForHalfASecondThenStops) {
    struct Row {
        const char* name;
        void (FadeAudioSource::*start)();
        float from;
        float to;
    };
    // Each pass leaves the volume at -1, so the fade out must start from 1 by itself instead of
    // reading the source. Its first value is 1 - 0.04 = 0.96.
    for (const Row& row :
         {Row{"in", &FadeAudioSource::FadeIn, 0, 1}, Row{"out", &FadeAudioSource::FadeOut, 1, 0}}) {
        SCOPED_TRACE(row.name);
        const std::vector<float> seen = Volumes(row.start);
        ASSERT_EQ(seen.size(), 25u);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const float share = 0.04f * static_cast<float>(i + 1);
            EXPECT_NEAR(seen[i], row.from + (row.to - row.from) * share, 1e-5f) << "run " << i;
        }
        // The last step must hit the end value exactly, without the tolerance used above.
        EXPECT_EQ(seen.back(), row.to);
    }
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(FadeAudioSourceTest, AMissingSourceIsReportedOnEveryRunAndTheFadeStillEnds) {
    auto& fadeOnly = engine.CreateObject("Silent").AddComponent<FadeAudioSource>();
    fadeOnly.FadeIn();
    // The call and 24 of these 30 frames each report the missing source; the remaining frames find
    // no routine running and add nothing.
    engine.Run(30, dt);
    const std::vector<std::string> errors = log.Errors();
    EXPECT_EQ(errors.size(), 25u);
    EXPECT_EQ(errors.front(), "Silent is trying to access a null component of type AudioSource");
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

} // namespace
} // namespace Havlora
