/*
 * Brushes simulated mouth zones and checks which voice clip is played when the objective changes.
 * The component adds up brushing time while its objective is being completed; the next change of
 * objective judges that time, starts a clip or stays silent, and sets the count back to zero. The
 * tests therefore follow one order: set an objective, brush for a while, then move on and look at
 * the source.
 */
#include "game/audio/AudioFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils/ComponentTools.h"
#include "engine/audio/AudioSource.h"
#include "game/objectives/ObjectiveHarness.h"
#include "game/session/GameDataManager.h"

namespace {

using Havlora::AudioFeedback;
using Havlora::GameDataManager;
using Havlora::ToothbrushPosition;
using objective_test::Game;

// The five objectives of a mouth with the voice attached to all of them, zones of 10 s.
class AudioFeedbackTest : public ::testing::Test {
protected:
    AudioFeedbackTest() {
        g.engine.CreateObject("GameDataManager")
            .AddComponent<GameDataManager>(Havlora::TovixGameConfig{10, 120, 0});
        auto& object = g.engine.CreateObject("Audio");
        source = &object.AddComponent<engine::AudioSource>();
        audio = &object.AddComponent<AudioFeedback>();
        audio->BravoClip = bravo;
        audio->ContinueClip = carryOn;
        for (int z = 0; z < 5; ++z) {
            audio->AttachToObjective(g.Objective(z));
        }
    }

    // Brushes the objective zone until that much Completing time is counted.
    void BrushFor(int zone, float seconds) {
        // The zone must be the current objective: brushing another one adds no time, and the loop
        // ends only once enough is counted.
        g.Brush(zone);
        while (audio->AccIn() < seconds - 1e-3f) {
            g.Frame();
        }
        ASSERT_NEAR(audio->AccIn(), seconds, 1e-3f);
    }

    // The clip the source started on the next objective change; empty for silence.
    std::string Judged(int nextZone) {
        // The source is emptied first, so that a clip left from an earlier judgement cannot be
        // taken for a new one.
        source->Stop();
        source->SetClip(nullptr);
        g.SetObjective(nextZone);
        return source->IsPlaying() ? source->Clip()->Name() : "";
    }

    Game g;
    std::shared_ptr<const engine::AudioClip> bravo = std::make_shared<engine::AudioClip>("bravo", 2.0f);
    std::shared_ptr<const engine::AudioClip> carryOn = std::make_shared<engine::AudioClip>("continue", 2.0f);
    engine::AudioSource* source = nullptr;
    AudioFeedback* audio = nullptr;
};

TEST_F(AudioFeedbackTest, EachObjectiveChangeJudgesTheBrushingOfThePeriodBefore) {
    EXPECT_EQ(Judged(1), ""); // nothing counted yet
    struct Row {
        float seconds;
        const char* clip;
    };
    // Of a 10 s zone these are shares of 0.8, 0.5, 0.25 and 0.8, against thresholds of 0.75 and
    // 0.25. The last row shows that a silent judgement does not affect the next one.
    const Row rows[] = {{8, "bravo"}, {5, "continue"}, {2.5f, ""}, {8, "bravo"}};
    int zone = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        BrushFor(zone, row.seconds);
        // Starting from 1, the fourth row brushes zone 4 and wraps round to 0.
        zone = (zone + 1) % 5;
        EXPECT_EQ(Judged(zone), row.clip);
        EXPECT_EQ(audio->AccIn(), 0);
        EXPECT_EQ(audio->LastActive(), static_cast<ToothbrushPosition>(zone));
    }
    EXPECT_TRUE(g.Logged(Havlora::LogLevel::Error).empty());
}

TEST_F(AudioFeedbackTest, LeavingAndComingBackToTheSameZoneKeepsCounting) {
    g.SetObjective(1);
    BrushFor(1, 5);
    g.Brush(0); // the zone goes back to Active: same zone, no judgement
    g.Frames(10);
    EXPECT_NEAR(audio->AccIn(), 5, 1e-3f);
    EXPECT_FALSE(source->IsPlaying());
    g.Brush(1);
    while (audio->AccIn() < 8.5f - 1e-3f) {
        g.Frame();
    }
    // The 5 s from before the break must count: the 3.5 s after it alone would be a share of 0.35,
    // enough for "continue" but not for "bravo".
    EXPECT_EQ(Judged(2), "bravo");
}

TEST_F(AudioFeedbackTest, WithoutASourceItReportsOnceAndJudgesSilently) {
    auto& object = g.engine.CreateObject("Voice");
    // The copy sits on an object without an AudioSource. It shares the same clips and takes over
    // the thresholds, and is then attached to the objectives itself.
    auto& copy = TovixCore::ComponentTools::CopyComponentToObject<AudioFeedback>(*audio, object);
    EXPECT_EQ(copy.BravoClip, bravo);
    EXPECT_EQ(copy.ContinueClip, carryOn);
    EXPECT_FLOAT_EQ(copy.GoodThreshold, 0.25f);
    EXPECT_FLOAT_EQ(copy.GreatThreshold, 0.75f);
    for (int z = 0; z < 5; ++z) {
        copy.AttachToObjective(g.Objective(z));
    }
    g.SetObjective(1);
    EXPECT_EQ(g.Logged(Havlora::LogLevel::Error), std::vector<std::string>{"AudioFeedback : No AudioSource"});
    EXPECT_EQ(copy.Source(), nullptr);

    // BrushFor watches the original component, which is still attached and counts alongside the
    // copy.
    BrushFor(1, 8);
    EXPECT_NEAR(copy.AccIn(), 8, 1e-3f);
    g.SetObjective(2);
    EXPECT_EQ(copy.AccIn(), 0);
    EXPECT_EQ(g.Logged(Havlora::LogLevel::Error).size(), 1u);
}

} // namespace
