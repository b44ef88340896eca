// The secret menu built under a menu panel and driven by taps through frames.

#include "app/secret/SecretMenuPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "app/secret/UISecretMenu.h"
#include "core/popups/ChoicePopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBankFixture.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using TovixApp::SecretMenuPanel;

// Holds a home object with the built menu, over a save with a single local profile. The services
// are bound before the menu is built from them, and one frame runs before a test taps anything.
class SecretMenuPanelTest : public BankTest {
protected:
    SecretMenuPanelTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
        bank = &Make(FiveMaskWorlds(), ItemConfigFixture::Content({"m1"}));
        services.Bind<IProfilesProvider>(connector);
        home = &engine.CreateObject("Home");
        menu = &SecretMenuPanel::Build(*home, services);
        engine.Tick(frame);
    }

    engine::SceneObject& Part(const std::string& name) const {
        engine::SceneObject* found = home->FindChild(name);
        // Names are looked up directly under home first, where the opener is found, and then
        // inside the panel.
        if (found == nullptr) {
            found = home->FindChild(SecretMenuPanel::PanelName)->FindChild(name);
        }
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Tap(const std::string& name) {
        EXPECT_TRUE(Part(name).GetComponent<engine::Button>()->Click()) << name;
        // The frame after the click lets the menu react and puts 0.1 s between two taps in a row,
        // which the quick-tap count depends on.
        engine.Tick(frame);
    }
    std::string Value(const std::string& row) const {
        // A row's value label is named after the row, so "Diamonds" is read from "DiamondsValue".
        return Part(row + "Value").GetComponent<engine::Text>()->text;
    }
    bool Open() const { return Part(SecretMenuPanel::PanelName).ActiveSelf(); }

    static constexpr float frame = 0.1f;
    engine::Container services;
    ResourcesBank* bank = nullptr;
    engine::SceneObject* home = nullptr;
    TovixApp::UISecretMenu* menu = nullptr;
};

TEST_F(SecretMenuPanelTest, FiveQuickTapsOpenThePanelWhoseButtonsStepItsValues) {
    for (int i = 0; i < 4; ++i) {
        Tap(SecretMenuPanel::OpenerName);
    }
    // Ten frames of 0.1 s make a pause of about one second, long enough to drop the four taps
    // before it. The next tap counts as the first of a new run, so four more make five and open
    // the panel.
    engine.Run(10, frame);
    Tap(SecretMenuPanel::OpenerName);
    EXPECT_FALSE(Open()) << "taps too far apart start again";
    for (int i = 0; i < 4; ++i) {
        Tap(SecretMenuPanel::OpenerName);
    }
    ASSERT_TRUE(Open());
    EXPECT_EQ(Value("Diamonds"), "0");
    EXPECT_EQ(Value("Worlds"), "1");
    EXPECT_EQ(Value("Timer"), "120");

    Tap("DiamondsPlus");
    EXPECT_EQ(Value("Diamonds"), std::to_string(SecretMenuPanel::DiamondStep));
    // The save is checked beside the label, since a label could change without the diamonds being
    // stored.
    EXPECT_EQ(bank->GameSaveData().SoftCurrency, SecretMenuPanel::DiamondStep);
    Tap("WorldsPlus");
    EXPECT_EQ(Value("Worlds"), "2");
    Tap("TimerMinus");
    EXPECT_EQ(Value("Timer"), std::to_string(120 - SecretMenuPanel::TimerStep));
    Tap("Tutorials");
    EXPECT_EQ(Value("Tutorials"), "OFF");

    // The fake progress waits for its popup's second option.
    Tap("FakeProgress");
    auto* popup = Part(SecretMenuPanel::PopupName).GetComponent<TovixCore::ChoicePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    // The first option cancels, so the popup closes and the balance is still the one step added
    // earlier.
    popup->FirstOption().button.lock()->Click();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(bank->GameSaveData().SoftCurrency, SecretMenuPanel::DiamondStep);

    Tap("Close");
    EXPECT_FALSE(Open());
}

} // namespace
