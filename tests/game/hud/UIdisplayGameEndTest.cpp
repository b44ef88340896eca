/*
 * Checks when UIdisplayGameEnd shows its end panel: once per profile, on the first activation
 * after the masks of both worlds are won. The tests change the save through the bank, then call
 * Enable to activate the screen anew and read the panel, and Shown to read the mark kept in the
 * settings under the profile's id.
 */
#include "game/hud/UIdisplayGameEnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/fake/FakeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "core/logging/Logger.h"
#include "game/progress/ResourcesBankFixture.h"
#include "game/stores/FakePictureLoader.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;

// Two worlds of two masks; the app's connector and the save's view of it agree on the current
// profile: none at first ("offlinedata"), then the on-device profile.
class UIdisplayGameEndTest : public BankTest {
protected:
    UIdisplayGameEndTest() {
        holder.SetActive(false);
        display.EndPanel = panel.Handle();
    }

    void MakeBank() {
        bank = &Make({ResourcesBankFixture::World("W1", {"a1", "a2"}),
                      ResourcesBankFixture::World("W2", {"b1", "b2"})},
                     ItemConfigFixture::Shop());
    }
    void UseLocalProfile() {
        // The profile must exist first, because the next two lines copy the current profile and
        // the list that this call changes.
        appConnector.CreateLocalProfile("Lou", "6");
        connector->current = appConnector.CurrentProfile();
        connector->list = appConnector.Profiles();
    }
    // The screen holding the component shows again.
    bool Enable() {
        // Switching the screen off first makes the activation below a real change. The panel is
        // switched on in between, so a false result means that the component hid it.
        holder.SetActive(false);
        panel.SetActive(true);
        holder.SetActive(true);
        return panel.ActiveSelf();
    }
    int Shown(const std::string& id) {
        // The default of -1 tells a mark that was never written from a stored one.
        return engine.Settings().GetInt(UIdisplayGameEnd::DisplayEndKey + id, -1);
    }

    std::shared_ptr<ProfileFactory> factory =
        std::make_shared<ProfileFactory>(std::make_shared<game_test::FakePictureLoader>());
    HavloraBackendConnector appConnector{
        factory, std::make_shared<Detail::FakeBackendServices>(factory, engine), std::make_shared<Logger>()};
    engine::SceneObject& panel = engine.CreateObject("AllWorldsPanel");
    engine::SceneObject& holder = engine.CreateObject("EndScreen");
    UIdisplayGameEnd& display = holder.AddComponent<UIdisplayGameEnd>();
    ResourcesBank* bank = nullptr;
};

TEST_F(UIdisplayGameEndTest, TheAllWorldsPanelShowsOncePerProfileAfterTheLastMask) {
    MakeBank();
    const std::string offline = Profile::GetID(nullptr);
    const std::string local = std::to_string(Profile::LocalProfileID);

    // Three of the four masks are won here, both of W1 and one of W2; the {0, 1} below adds the
    // fourth.
    Win(*bank, {2, 1});
    EXPECT_FALSE(Enable());
    EXPECT_EQ(Shown(offline), -1);
    Win(*bank, {0, 1});
    EXPECT_TRUE(Enable());
    EXPECT_EQ(Shown(offline), 1);
    // All masks are still won, so it is the stored mark of 1 that keeps the panel hidden from now
    // on.
    EXPECT_FALSE(Enable());
    EXPECT_FALSE(Enable());

    // Another child has its own save and sees the panel for itself.
    UseLocalProfile();
    EXPECT_FALSE(Enable());
    Win(*bank, {2, 2});
    EXPECT_TRUE(Enable());
    EXPECT_EQ(Shown(local), 1);
    EXPECT_FALSE(Enable());

    display.hidePanel();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(UIdisplayGameEndTest, WithoutTheSaveFacadeThePanelStaysHidden) {
    // MakeBank was not called, so the component has no save to ask: it must hide the panel that
    // Enable switched on and write no mark.
    EXPECT_FALSE(Enable());
    EXPECT_EQ(Shown(Profile::GetID(nullptr)), -1);
}

} // namespace
} // namespace Havlora
