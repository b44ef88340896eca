/*
 * Checks how a screen turns a connection error code into a popup: which translation keys it picks,
 * which buttons it shows, and what each button does. The controller is injected with a translation
 * map and pointed at a real choice popup built on the same screen object. Tests call
 * ShowErrorPopup(), click the options, and compare the callbacks collected in heard with whether
 * the window is still open. Keys are read back from the localized items, so no text table is
 * needed.
 */
#include "app/onboarding/OnboardingScreenControllerWithPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/onboarding/ScreenKit.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/navigation/AbstractNavigationStateGraph.h"
#include "core/popups/ChoicePopup.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/Button.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ConnectionErrorID;
using TovixApp::ErrorPopupTranslationKeys;
using TovixApp::ErrorTranslationMap;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using TovixApp::OnboardingStateMachine;

// Has no screens or transitions; it exists only so that a state machine can be built and injected.
class NoFlow : public TovixCore::AbstractNavigationStateGraph<OnboardingScreens, OnboardingEvents> {};

// The using declarations open inherited members so a test can see what injection stored.
class PopupScreen : public TovixApp::OnboardingScreenControllerWithPopup {
public:
    PopupScreen() : OnboardingScreenControllerWithPopup(OnboardingScreens::Login) {}
    using OnboardingScreenControllerWithPopup::errorsTranslationsMap;
    using OnboardingScreenControllerWithPopup::stateMachine;
};

struct OnboardingScreenControllerWithPopupTest : ::testing::Test {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    std::shared_ptr<ErrorTranslationMap> map = std::make_shared<ErrorTranslationMap>();
    engine::Container container;
    // The next two members are built on this object, so the three must keep their order.
    engine::SceneObject& screen = engine.CreateObject("Login");
    TovixCore::ChoicePopup& popup = TovixApp::ScreenKit::ChoicePopupOn(screen, "ErrorPopup");
    PopupScreen& controller = screen.AddComponent<PopupScreen>();
    std::vector<std::string> heard;

    OnboardingScreenControllerWithPopupTest() {
        // All four keys differ, and differ between the two entries, so a swapped field or a wrong
        // entry shows up in a comparison. Other codes are left out to exercise the fallback.
        map->Add(ConnectionErrorID::EmailAlreadyExists,
                 {"exists_title", "exists_body", "exists_login", "exists_close"});
        map->Add(ConnectionErrorID::UnknownError,
                 {"unknown_title", "unknown_body", "unknown_ok", "unknown_no"});
        container.Bind(std::make_shared<OnboardingStateMachine>(std::make_shared<NoFlow>()));
        container.Bind(map);
        // Both the machine and the map must be bound before this call, which hands them to the
        // controller.
        controller.Inject(container);
        controller.errorPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
        engine.Tick(0.02f);
    }

    engine::SceneObject& Window() const { return *screen.FindChild("ErrorPopup")->FindChild("Window"); }
    engine::SceneObject& Option(const char* name) const { return *Window().FindChild(name); }
    // The localized item sits either on the part itself or on its child "Text", so both places are
    // tried. The result is the translation key, not the displayed words.
    std::string Key(const char* part) const {
        engine::SceneObject* object = Window().FindChild(part);
        if (object->GetComponent<Havlora::LocalizedTextItem>() == nullptr) {
            object = object->FindChild("Text");
        }
        return object->GetComponent<Havlora::LocalizedTextItem>()->ID();
    }
    bool Click(const char* option) const { return Option(option).GetComponent<engine::Button>()->Click(); }
    // Reads the window's own flag, since closing hides the window while the popup object stays in
    // the tree.
    bool Open() const { return Window().ActiveSelf(); }
    // The text is captured by copy because the callback runs later, when a button is clicked.
    std::function<void()> Note(std::string what) {
        return [this, what] { heard.push_back(what); };
    }
};

// The screen takes the machine through one inject method and the map through another; one Inject()
// call must run both.
TEST_F(OnboardingScreenControllerWithPopupTest, BothInjectMethodsRun) {
    EXPECT_NE(controller.stateMachine, nullptr);
    EXPECT_EQ(controller.errorsTranslationsMap, map);
}

TEST_F(OnboardingScreenControllerWithPopupTest, KeysComeFromTheCodeTheFallbackOrNothing) {
    EXPECT_EQ(controller.GetErrorTranslationKeys(ConnectionErrorID::EmailAlreadyExists),
              (ErrorPopupTranslationKeys{"exists_title", "exists_body", "exists_login", "exists_close"}));
    // This code has no entry, so the UnknownError entry stands in for it without any error being
    // logged.
    EXPECT_EQ(controller.GetErrorTranslationKeys(ConnectionErrorID::NoAccountRegistered).Title,
              "unknown_title");
    EXPECT_TRUE(log.Errors().empty());

    // With the fallback gone as well, the result is an empty set of keys and one error naming the
    // code that was asked for.
    map->Remove(ConnectionErrorID::UnknownError);
    EXPECT_EQ(controller.GetErrorTranslationKeys(ConnectionErrorID::NoAccountRegistered),
              ErrorPopupTranslationKeys{});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No translation for error code 'NoAccountRegistered'"});
}

// NoError has no entry of its own and ends up with the same keys as UnknownError. Both callbacks
// are passed in and the closing flag is true, yet neither callback runs: the single button just
// closes the popup.
TEST_F(OnboardingScreenControllerWithPopupTest, UnknownAndNoErrorShowOneButtonThatOnlyCloses) {
    for (const auto code : {ConnectionErrorID::UnknownError, ConnectionErrorID::NoError}) {
        SCOPED_TRACE(Havlora::ToString(code));
        heard.clear();
        controller.ShowErrorPopup(code, Note("first"), Note("second"), true);
        ASSERT_TRUE(Open());
        EXPECT_EQ(Key("Title"), "unknown_title");
        EXPECT_EQ(Key("Content"), "unknown_body");
        EXPECT_EQ(Key("FirstOption"), "unknown_ok");
        EXPECT_FALSE(Option("SecondOption").ActiveSelf());
        EXPECT_TRUE(Click("FirstOption"));
        EXPECT_FALSE(Open());
        EXPECT_TRUE(heard.empty());
    }
}

TEST_F(OnboardingScreenControllerWithPopupTest, SecondButtonRunsTheScreenThenClosesWhenAsked) {
    // The second callback looks at the window when it runs, so the recorded text tells whether it
    // ran before or after the closing.
    controller.ShowErrorPopup(
        ConnectionErrorID::EmailAlreadyExists, Note("first"),
        [this] { heard.push_back(Open() ? "second while open" : "second after close"); }, true);
    EXPECT_EQ(Key("SecondOption"), "exists_close");
    EXPECT_TRUE(Click("SecondOption"));
    EXPECT_EQ(heard, std::vector<std::string>{"second while open"});
    EXPECT_FALSE(Open());

    // Without the flag the screen's callback runs and the popup stays.
    heard.clear();
    controller.ShowErrorPopup(ConnectionErrorID::EmailAlreadyExists, Note("first"), Note("second"), false);
    // Both clicks reach the same popup: neither the second button without the flag nor the first
    // button closes it.
    EXPECT_TRUE(Click("SecondOption"));
    EXPECT_TRUE(Click("FirstOption"));
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(Open());
}

// Without a second callback the second button is still shown, and it closes the popup without
// recording anything. The first button runs its callback but leaves the popup open, so closing it
// is up to the screen.
TEST_F(OnboardingScreenControllerWithPopupTest, ShortFormsSecondButtonOnlyCloses) {
    controller.ShowErrorPopup(ConnectionErrorID::EmailAlreadyExists, Note("first"));
    EXPECT_EQ(Key("FirstOption"), "exists_login");
    EXPECT_TRUE(Option("SecondOption").ActiveSelf());
    EXPECT_TRUE(Click("SecondOption"));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Open());

    controller.ShowErrorPopup(ConnectionErrorID::EmailAlreadyExists, Note("first"));
    EXPECT_TRUE(Click("FirstOption"));
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_TRUE(Open());
}

TEST_F(OnboardingScreenControllerWithPopupTest, WithoutAPopupTheErrorIsLogged) {
    // Only the controller's reference is dropped. The popup itself stays on the screen, which is
    // why Open() can still confirm that nothing was shown.
    controller.errorPopup.reset();
    controller.ShowErrorPopup(ConnectionErrorID::EmailAlreadyExists, Note("first"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Open());
}

} // namespace
