/*
 * Loads the loading scene additively over a main scene and follows it until it closes by itself.
 * Taps on a full-screen button below show whether the overlay blocks input, while the text and the
 * circle show its progress. Each tap also runs a frame, so it moves the loading time on as well.
 */
#include "app/startup/LoadingScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/startup/LoadingActionList.h"
#include "app/startup/LoadingCircle.h"
#include "app/startup/LoadingReadyChecker.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::LoadingScene;

// Four frames make one second, and 0.25 is exact in binary, so summed frame times carry no
// rounding.
constexpr float kFrame = 0.25f;

// A main scene whose whole screen is one button, under the overlay.
struct LoadingSceneTest : ::testing::Test {
    LoadingSceneTest() {
        engine.Services().Bind(std::make_shared<TovixApp::LoadingActionList>());
        engine.Scenes().Register("Main", [this](engine::Scene& scene) {
            auto& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
            auto& button = canvas.CreateChild("PlayButton");
            auto& rect = button.AddComponent<engine::RectTransform>();
            // Anchors from 0 to 1 stretch the button over the whole canvas, so the tap at its
            // centre, (540, 960), lands on it.
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 1};
            button.AddComponent<engine::Image>();
            clicks = button.AddComponent<engine::Button>().onClick.Connect([this] { ++taps; });
        });
        engine.Scenes().Register(LoadingScene::Name, LoadingScene::Build);
        engine.Scenes().Load("Main");
    }

    // Press and release both come before the one Tick, so a whole click is handled in a single
    // frame.
    void Tap() {
        engine.GetInput().PressPointer({540, 960});
        engine.GetInput().ReleasePointer({540, 960});
        engine.Tick(kFrame);
    }

    engine::Engine engine;
    int taps = 0;
    // Declared after the engine and the counter, so it is destroyed before either of them.
    engine::Subscription clicks;
};

TEST_F(LoadingSceneTest, TheOverlayCoversTheSceneBelowWhileItCountsAndSpinsThenLetsTapsThroughAgain) {
    engine.Scenes().Load(LoadingScene::Name, engine::LoadSceneMode::Additive);
    engine.Run(4, kFrame);
    auto* text = engine.Find("LoadingText")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "Research ...\n50.0%");
    auto* circle = engine.Find("LoadingCircle");
    ASSERT_NE(circle->GetComponent<TovixApp::LoadingCircle>(), nullptr);
    EXPECT_EQ(circle->GetComponent<engine::Image>()->type, engine::ImageType::Filled);
    // The text stands at 50% but the circle is full: the progress does not show as its fill while
    // LoadingCircle is enabled.
    EXPECT_FLOAT_EQ(circle->GetComponent<engine::Image>()->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(circle->eulerAngles.z, 10.0f);
    ASSERT_NE(engine.Find("LoadingReadyChecker")->GetComponent<TovixApp::LoadingReadyChecker>(), nullptr);

    Tap();
    EXPECT_EQ(taps, 0);
    // Four frames, the tap's one and these four make 2.25 s: the eighth reaches 2 s and the ninth
    // finds the scene gone.
    engine.Run(4, kFrame); // closes after 2 s; gone at the start of the frame after
    EXPECT_EQ(engine.Scenes().Find(LoadingScene::Name), nullptr);
    // The same tap now counts, so the zero above came from the overlay and not from a tap that
    // misses.
    Tap();
    EXPECT_EQ(taps, 1);
}

} // namespace
