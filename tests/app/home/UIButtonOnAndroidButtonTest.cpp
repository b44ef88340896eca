#include "app/home/UIButtonOnAndroidButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::UIButtonOnAndroidButton;
using Lines = std::vector<std::string>;

// A panel with its back button, a popup above it with its own, and a second popup that the
// first one's back button opens.
class UIButtonOnAndroidButtonTest : public ::testing::Test {
protected:
    UIButtonOnAndroidButtonTest() {
        Back(panel);
        Back(popup);
        Back(nested);
        popup.SetActive(false);
        nested.SetActive(false);
    }

    // The object's back button writes its name to the trace.
    void Back(engine::SceneObject& object) {
        auto& button = object.AddComponent<engine::Button>();
        clicks.push_back(button.onClick.Connect([this, &object] { trace.push_back(object.Name()); }));
        object.AddComponent<UIButtonOnAndroidButton>();
    }

    // One frame, with the back key released before it when asked; returns the buttons clicked.
    Lines Frame(bool back = true) {
        if (back) {
            engine.GetInput().PressBack();
        }
        engine.Tick(0.1f);
        return std::exchange(trace, {});
    }

    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    engine::SceneObject& panel = engine.CreateObject("Panel");
    engine::SceneObject& popup = engine.CreateObject("Popup");
    engine::SceneObject& nested = engine.CreateObject("Nested");
    Lines trace;
    std::vector<engine::Subscription> clicks;
};

TEST_F(UIButtonOnAndroidButtonTest, EachReleaseClicksTheButtonEnabledLast) {
    EXPECT_EQ(Frame(false), Lines{}) << "no key, no click";
    EXPECT_EQ(Frame(), (Lines{"Panel"}));

    popup.SetActive(true);
    // The popup closes itself; the panel under it stays.
    clicks.push_back(
        popup.GetComponent<engine::Button>()->onClick.Connect([this] { popup.SetActive(false); }));
    EXPECT_EQ(Frame(), (Lines{"Popup"}));
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_EQ(Frame(), (Lines{"Panel"})) << "the next release goes to the panel";

    // Shown again after the popup, the panel is the last enabled.
    popup.SetActive(true);
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(Frame(), (Lines{"Panel"}));
    EXPECT_TRUE(popup.ActiveSelf());
}

TEST_F(UIButtonOnAndroidButtonTest, AButtonThatClosesItsPanelDoesNotPassTheReleaseOn) {
    // The panel updates before the popup: closed by the release, it must not leave the release
    // to the popup, which updates after it in the same frame.
    popup.SetActive(true);
    panel.SetActive(false);
    panel.SetActive(true);
    clicks.push_back(
        panel.GetComponent<engine::Button>()->onClick.Connect([this] { panel.SetActive(false); }));
    EXPECT_EQ(Frame(), (Lines{"Panel"}));
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(Frame(), (Lines{"Popup"})) << "the next release";
}

TEST_F(UIButtonOnAndroidButtonTest, ANotInteractableButtonTakesTheReleaseWithoutAClick) {
    popup.SetActive(true);
    popup.GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(Frame(), Lines{}) << "the panel under the popup is not clicked";
}

TEST_F(UIButtonOnAndroidButtonTest, WithoutAButtonTheLookupLogsTheMissingComponent) {
    panel.SetActive(false);
    engine.CreateObject("Bare").AddComponent<UIButtonOnAndroidButton>();
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(log.Errors(), (Lines{"Bare is trying to access a null component of type Button"}));
}

TEST_F(UIButtonOnAndroidButtonTest, EachEngineHasItsOwnOrder) {
    engine::Engine other;
    auto& otherPanel = other.CreateObject("OtherPanel");
    Lines otherTrace;
    auto& otherButton = otherPanel.AddComponent<engine::Button>();
    auto subscription = otherButton.onClick.Connect([&] { otherTrace.push_back("OtherPanel"); });
    otherPanel.AddComponent<UIButtonOnAndroidButton>();

    EXPECT_EQ(Frame(), (Lines{"Panel"})) << "a component enabled later elsewhere does not hide it";
    other.GetInput().PressBack();
    other.Tick(0.1f);
    EXPECT_EQ(otherTrace, (Lines{"OtherPanel"}));
}

} // namespace
