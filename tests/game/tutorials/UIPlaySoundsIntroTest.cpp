/*
 * Drives an intro of three captioned scenes on a simulated clock and checks which scene is shown,
 * how much of its caption is typed, which voice plays and how often the end is signalled. The
 * fixture builds the objects hidden, and showing the root starts the run. From there time moves in
 * steps of 0.01 s, while nextScene skips ahead at once. The end signal comes through a relay on
 * the same root object, and a subscription held by the fixture counts it.
 */
#include "game/tutorials/UIPlaySoundsIntro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/ui/UIOnMovieEnd.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::UIPlaySoundsIntro;

// The waits of 0.05 s and 0.02 s are whole multiples of this step, so a test can look one step
// before a change and again right on it.
constexpr float step = 0.01f;
// One scene of a two-letter caption: 0.05 s, 1 s, two letters of 0.02 s, then 2.5 s.
constexpr double sceneLength = 0.05 + 1.0 + 2 * 0.02 + 2.5;

// The name is the prefix plus the index, so "EN1" tells both language and scene. Ten seconds
// outlast a scene's 3.59 s, so a voice that is silent at the end was stopped and did not run out.
UIPlaySoundsIntro::Clips Voices(const std::string& prefix) {
    UIPlaySoundsIntro::Clips clips;
    for (int i = 0; i < 3; ++i) {
        clips.push_back(std::make_shared<const engine::AudioClip>(prefix + std::to_string(i), 10.0f));
    }
    return clips;
}

// Three scenes captioned "Hi", "Yo" and "Ok"; the intro starts when its object is shown.
class UIPlaySoundsIntroTest : public ::testing::Test {
protected:
    UIPlaySoundsIntroTest() {
        root = &engine.CreateObject("Intro");
        // Hidden before the components are added, so that the intro cannot start before its clips
        // and scenes are filled in.
        root->SetActive(false);
        voice = &root->AddComponent<engine::AudioSource>();
        // With this off, a playing voice is the intro's doing and not the source starting by
        // itself.
        voice->playOnAwake = false;
        auto& relay = root->AddComponent<TovixHavlora::UIOnMovieEnd>();
        ends = relay.OnMovieEnd.Connect([this] { ++endCount; });
        intro = &root->AddComponent<UIPlaySoundsIntro>();
        intro->audioSource = voice->WeakFromThis<engine::AudioSource>();
        intro->scenesFR = Voices("FR");
        intro->scenesENG = Voices("EN");
        const char* captions[] = {"Hi", "Yo", "Ok"};
        for (int i = 0; i < 3; ++i) {
            auto& scene = engine.CreateObject("Scene" + std::to_string(i));
            scene.SetActive(false);
            auto& caption = scene.CreateChild("Caption");
            caption.AddComponent<engine::Text>(captions[i]);
            caption.AddComponent<Havlora::LocalizedTextItem>("Intro_" + std::to_string(i));
            scenes.push_back(&scene);
            intro->scenesClip.push_back(scene.Handle());
        }
    }

    std::vector<bool> ScenesShown() const {
        std::vector<bool> shown;
        for (const auto* scene : scenes) {
            shown.push_back(scene->ActiveSelf());
        }
        return shown;
    }
    engine::Text& Caption(int scene) const {
        return *scenes[static_cast<std::size_t>(scene)]->FindChild("Caption")->GetComponent<engine::Text>();
    }
    std::string Voice() const { return voice->IsPlaying() ? voice->Clip()->Name() : ""; }
    // Rounds to whole steps, since the quotient of a decimal time and a float step may fall just
    // beside a whole number and a plain cast could then lose a step. 0.04 s gives 4 ticks.
    void Advance(double seconds) { engine.Run(static_cast<int>(std::lround(seconds / step)), step); }

    // Declared first and so destroyed last, after the log and the subscription that depend on it.
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject* root = nullptr;
    engine::AudioSource* voice = nullptr;
    UIPlaySoundsIntro* intro = nullptr;
    std::vector<engine::SceneObject*> scenes;
    engine::Subscription ends;
    int endCount = 0;
};

TEST_F(UIPlaySoundsIntroTest, ScenesAdvanceByThemselvesAndTheLastEndsTheSequence) {
    root->SetActive(true);
    engine.Tick(step); // the captions start
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Voice(), "FR0");

    Advance(0.04); // 0.05 s since shown
    EXPECT_EQ(Caption(0).text, "");
    Advance(0.99);
    EXPECT_EQ(Caption(0).text, "");
    Advance(0.01); // 1.05 s
    EXPECT_EQ(Caption(0).text, "H");
    EXPECT_FLOAT_EQ(Caption(0).color.a, 1);
    Advance(0.02);
    EXPECT_EQ(Caption(0).text, "Hi");

    // 1.07 s have passed, so this stops at 3.58 s, one step before the scene ends: the last letter
    // keeps its own 0.02 s, then the 2.5 s follow.
    Advance(sceneLength - 1.07 - 0.01);
    EXPECT_EQ(intro->Index(), 0);
    Advance(0.01);
    EXPECT_EQ(intro->Index(), 1);
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(Caption(1).color.a, 0) << "the next caption waits hidden";
    EXPECT_EQ(Voice(), "FR1");

    Advance(sceneLength);
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Caption(1).text, "Yo");
    EXPECT_EQ(endCount, 0);
    Advance(sceneLength);
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Voice(), "");
    // Two more scene lengths show that the sequence neither loops nor signals its end again.
    Advance(2 * sceneLength);
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UIPlaySoundsIntroTest, VoicesAreEnglishOnlyForEnglish) {
    struct Case {
        Havlora::ELanguage language;
        const char* voice;
    };
    // Spanish stands for the languages without voices of their own, which get the French clips.
    for (const Case& c : {Case{Havlora::ELanguage::ENG, "EN0"}, Case{Havlora::ELanguage::FRA, "FR0"},
                          Case{Havlora::ELanguage::SPA, "FR0"}}) {
        SCOPED_TRACE(c.voice);
        auto& manager = engine.CreateObject("LanguageManager")
                            .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
        manager.SetCurrentLanguage(c.language);
        root->SetActive(true);
        EXPECT_EQ(Voice(), c.voice);
        intro->nextScene();
        // The first two characters are the language prefix, so "EN0" leads to "EN1": a skip stays
        // in the same language.
        EXPECT_EQ(Voice(), std::string(c.voice, 2) + "1");
        root->SetActive(false);
        // The old manager goes and a frame runs before the next case creates its own.
        engine.Destroy(manager.Object());
        engine.Tick(step);
    }
}

TEST_F(UIPlaySoundsIntroTest, SkippingTheLastSceneEndsAtOnce) {
    root->SetActive(true);
    intro->nextScene();
    intro->nextScene();
    ASSERT_EQ(intro->Index(), 2);
    // 1.06 s lies between the first letter at 1.05 s and the second at 1.07 s.
    Advance(1.06); // its caption is being typed
    ASSERT_EQ(Caption(2).text, "O");

    intro->nextScene();
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(Voice(), "");
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{false, false, false}));
    Advance(2 * sceneLength);
    EXPECT_EQ(endCount, 1) << "the stopped typing does not end it again";
    EXPECT_EQ(Caption(2).text, "O");
}

TEST_F(UIPlaySoundsIntroTest, EveryShowingRestartsFromTheFirstScene) {
    root->SetActive(true);
    intro->nextScene();
    root->SetActive(false);
    Advance(2 * sceneLength);
    EXPECT_EQ(intro->Index(), 1) << "nothing moves while hidden";

    root->SetActive(true);
    EXPECT_EQ(intro->Index(), 0);
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{true, false, false}));

    // After an ended run the index stands past the last scene.
    for (int i = 0; i < 3; ++i) {
        // From index 0 the first two calls reach scenes 1 and 2, and the third ends the run.
        intro->nextScene();
    }
    ASSERT_EQ(endCount, 1);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(intro->Index(), 0);
    EXPECT_EQ(ScenesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Voice(), "FR0");
    // This run is left to end by itself, so the count of 2 is one skipped run and one played
    // through.
    Advance(3 * sceneLength + 0.01);
    EXPECT_EQ(endCount, 2);
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
