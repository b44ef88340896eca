/*
 * Checks the two things the secret menu adds to an installed project: a mock progress store in the
 * container and a frame rate overlay in the engine. The mock has to stay apart from the real
 * store, so that progress saved to one never shows up in the other. The overlay has to be a single
 * object that survives a scene load.
 */
#include "app/composition/SecretMenuInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProjectContextFixture.h"
#include "app/secret/FpsDrawer.h"
#include "engine/scene/Scene.h"
#include "game/progress/GameProgress.h"
#include "game/stores/ExternalAppDataStore.h"
#include "game/stores/MockExternalAppDataStore.h"

namespace {

using composition_test::ProjectContextFixture;
using namespace Havlora;

using SecretMenuInstallerTest = ProjectContextFixture;

TEST_F(SecretMenuInstallerTest, TheMockStoreIsBoundByNameOnlyBesideTheRealOne) {
    // The secret menu's scene adds its installer over the project's bindings.
    TovixApp::SecretMenuInstaller().InstallBindings(Services());

    const auto mock = Services().Resolve<MockExternalAppDataStore>();
    EXPECT_EQ(Services().Resolve<MockExternalAppDataStore>(), mock);
    const auto store = Services().Resolve<IExternalAppDataStore<GameProgress>>();
    EXPECT_NE(std::dynamic_pointer_cast<ExternalAppDataStore<GameProgress>>(store), nullptr);
    // The mock is cast to the interface first so that both sides are addresses of the same base
    // type.
    EXPECT_NE(store.get(), static_cast<IExternalAppDataStore<GameProgress>*>(mock.get()));

    // Its random progress stays its own: the real store of a signed-in child is untouched.
    SignIn();
    const auto ada = connector->CurrentProfile();
    GameProgress fake = mock->Fetch(ada);
    fake.Diamonds = 4999;
    mock->Save(ada, fake);
    EXPECT_EQ(store->Fetch(ada).Diamonds, 0);
}

} // namespace

namespace {

TEST_F(SecretMenuInstallerTest, TheFrameRateOverlayIsInstalledOnceAndOutlivesScenes) {
    auto& overlay = TovixApp::SecretMenuInstaller().InstallOverlay(engine);
    // Installing again from another installer object returns the overlay that already exists, so
    // callers need not check for it first.
    EXPECT_EQ(&TovixApp::SecretMenuInstaller().InstallOverlay(engine), &overlay);
    engine.Scenes().Register("Next", [](engine::Scene&) {});
    engine.Scenes().Load("Next");
    // Finding the same object by name after the load shows that it was neither destroyed with the
    // old scene nor built anew.
    Frames();
    EXPECT_EQ(engine.Find(TovixApp::SecretMenuInstaller::OverlayName), &overlay.Object());
}

} // namespace
