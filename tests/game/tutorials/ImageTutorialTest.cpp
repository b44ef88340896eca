/*
 * Walks through tutorials made of nested images, where each lifted finger hides the current image
 * and launches the one inside it. When the innermost image ends, its end event travels back out
 * through the images around it to the manager, which loads the next scene. Touches are injected
 * frame by frame, and the tests read which images count as displayed.
 */
#include "game/tutorials/ImageTutorial.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/tutorials/TutorialManager.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ImageTutorial;
using Havlora::TutorialManager;

constexpr float frame = 0.03f;

// Position and movement are fixed because only the id and the phase matter to these tests.
engine::Touch Finger(int id, engine::TouchPhase phase) {
    return engine::Touch{id, {100, 100}, {}, phase};
}

// Images nested one in the other, every one but the outermost hidden.
engine::Prefab Chain(std::vector<std::string> names) {
    // The names are captured by value, as the prefab is called after Chain has returned.
    return [names](engine::SceneObject& parent) -> engine::SceneObject& {
        engine::SceneObject* holder = &parent;
        engine::SceneObject* root = nullptr;
        for (const std::string& name : names) {
            auto& image = holder->CreateChild(name);
            image.AddComponent<ImageTutorial>();
            if (root == nullptr) {
                root = &image;
            } else {
                // Inner images start inactive, so a hand-over has to activate the next one; {"A",
                // "B", "C"} gives an active A holding a hidden B, which holds a hidden C.
                image.SetActive(false);
            }
            holder = &image;
        }
        return *root;
    };
}

// A tutorial scene whose manager goes on to "Menu", with the scene launcher kept across loads.
class ImageTutorialTest : public ::testing::Test {
protected:
    ImageTutorialTest() {
        for (const char* name : {"Tutorial", "Menu"}) {
            engine.Scenes().Register(name, [](engine::Scene&) {});
        }
        engine.Scenes().Load("Tutorial");
        auto& launcher = engine.CreateObject("SceneUtils");
        // The launcher must outlive the change from "Tutorial" to "Menu", because it is the one
        // carrying out the load.
        engine.Scenes().KeepAcrossLoads(launcher);
        launcher.AddComponent<TovixCore::SceneUtils>();
        auto& managerObject = engine.CreateObject("TutorialManager");
        panel = &managerObject.CreateChild("Panel");
        manager = &managerObject.AddComponent<TutorialManager>();
        // The manager gets its panel as a handle; the tutorial chosen later is built under that
        // panel, which is where Image and Displayed search.
        manager->tutorialPanel = panel->Handle();
        manager->nextScene = "Menu";
    }

    // One frame in which these fingers are on the screen.
    void Frame(std::vector<engine::Touch> touches) {
        // The list replaces the one of the frame before, so a test states all fingers present each
        // time.
        engine.GetInput().SetTouches(std::move(touches));
        engine.Tick(frame);
    }
    void Tap() { Frame({Finger(0, engine::TouchPhase::Ended)}); }

    ImageTutorial& Image(const std::string& name) const {
        // The argument true includes inactive objects; without it the images not yet reached would
        // not be found.
        for (ImageTutorial* image : panel->GetComponentsInChildren<ImageTutorial>(true)) {
            if (image->Object().Name() == name) {
                return *image;
            }
        }
        // Throwing makes a wrong name fail the test at once instead of handing back a null
        // reference.
        throw std::out_of_range(name);
    }
    std::vector<std::string> Displayed() const {
        std::vector<std::string> shown;
        // Asks each image whether it is displayed, which is separate from being active: an image
        // can be active without having been launched.
        for (ImageTutorial* image : panel->GetComponentsInChildren<ImageTutorial>(true)) {
            if (image->IsDisplay()) {
                shown.push_back(image->Object().Name());
            }
        }
        return shown;
    }
    std::string ActiveScene() { return engine.Scenes().Active().Name(); }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject* panel = nullptr;
    TutorialManager* manager = nullptr;
};

using Shown = std::vector<std::string>;

TEST_F(ImageTutorialTest, EachLiftedFingerHandsOverInwardAndTheInnermostEndLoadsTheNextScene) {
    manager->OnTutorialChoice(Chain({"A", "B", "C"}));
    EXPECT_EQ(Displayed(), Shown{"A"});

    Frame({Finger(0, engine::TouchPhase::Began)});
    Frame({Finger(0, engine::TouchPhase::Moved)});
    EXPECT_EQ(Displayed(), Shown{"A"}) << "only a finger lifted counts";

    // One tap moves one level inward. B is active and displayed, while C inside it still waits for
    // its own hand-over.
    Tap();
    EXPECT_EQ(Displayed(), Shown{"B"});
    EXPECT_TRUE(Image("B").Object().ActiveSelf());
    EXPECT_FALSE(Image("C").Object().ActiveSelf());
    Tap();
    EXPECT_EQ(Displayed(), Shown{"C"});
    EXPECT_TRUE(Image("C").Object().ActiveSelf());

    Tap();
    EXPECT_EQ(Displayed(), Shown{});
    // The tap only begins the load; the active scene is "Menu" after the following tick.
    EXPECT_TRUE(TovixCore::SceneUtils::Instance()->IsLoading()) << "C's end travelled up to the manager";
    engine.Tick(frame);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ImageTutorialTest, TwoFingersLiftedInOneFrameHandOverTwiceToTheSameNextImage) {
    manager->OnTutorialChoice(Chain({"A", "B"}));
    int outerEnds = 0;
    // The listener sits on A, the outer image, to count how often B's end is passed on.
    engine::Subscription ends = Image("A").OnTutorialEnd().Connect([&] { ++outerEnds; });

    // Both fingers are handled by A in the same frame. The second doesn't reach through to B,
    // which is still displayed afterwards, but it does link A to B's end a second time.
    Frame({Finger(0, engine::TouchPhase::Ended), Finger(1, engine::TouchPhase::Ended)});
    EXPECT_EQ(Displayed(), Shown{"B"});

    Tap();
    // One tap ends B once, yet the two links make A raise its end twice.
    EXPECT_EQ(outerEnds, 2) << "B's end reaches A once per hand-over";
}

TEST_F(ImageTutorialTest, AnImageNotLaunchedIgnoresTaps) {
    // This image is active from the start, so it is the missing Launch, not a hidden object, that
    // makes it ignore the first tap.
    auto& lone = engine.CreateObject("Lone").AddComponent<ImageTutorial>();
    int ends = 0;
    engine::Subscription subscription = lone.OnTutorialEnd().Connect([&] { ++ends; });
    Tap();
    EXPECT_EQ(ends, 0);
    lone.Launch();
    Tap();
    EXPECT_EQ(ends, 1) << "alone, it ends at the first tap";
    Tap();
    EXPECT_EQ(ends, 1) << "and is no longer shown";
}

TEST_F(ImageTutorialTest, AChoiceWithoutTutorialIsReportedAndLaunchesNothing) {
    manager->OnTutorialChoice(
        [](engine::SceneObject& parent) -> engine::SceneObject& { return parent.CreateChild("Plain"); });
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Plain is trying to access a null component of type Tutorial"}));
    // The object built from the choice stays in the panel even though there is no tutorial on it
    // to launch.
    EXPECT_NE(panel->FindChild("Plain"), nullptr);
}

} // namespace
