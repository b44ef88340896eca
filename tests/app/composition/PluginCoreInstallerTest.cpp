/*
 * Checks what the installer's bindings resolve to: which interfaces share one object, which
 * requests get a new one, and which concrete types stand behind them. Most tests use the project
 * fixture with its connector and sign-in; the camera test builds a bare engine and container,
 * because it needs to control when the renderer appears.
 */
#include "app/composition/PluginCoreInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "ProjectContextFixture.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/profiles/ProfileFinder.h"
#include "game/progress/GameProgress.h"
#include "game/stores/ExternalAppDataStore.h"

namespace {

using composition_test::ProjectContextFixture;
using namespace Havlora;

using PluginCoreInstallerTest = ProjectContextFixture;

// A base interface can sit at a different address inside the object, so the connector is cast to
// each interface before the raw pointers are compared.
TEST_F(PluginCoreInstallerTest, TheConnectorIsOneInstanceUnderEachOfItsInterfaces) {
    EXPECT_EQ(HavloraBackendConnector::Instance(), connector.get());
    EXPECT_EQ(Services().Resolve<IConnectionStatus>().get(),
              static_cast<IConnectionStatus*>(connector.get()));
    EXPECT_EQ(Services().Resolve<IBackendService>().get(), static_cast<IBackendService*>(connector.get()));
    EXPECT_EQ(Services().Resolve<IBackendConnectionEvents>().get(),
              static_cast<IBackendConnectionEvents*>(connector.get()));
    EXPECT_EQ(Services().Resolve<IProfilesProvider>().get(),
              static_cast<IProfilesProvider*>(connector.get()));
    EXPECT_EQ(Services().Resolve<HavloraBackendConnector>(), connector);
}

// The first finder is resolved before the sign-in, so the lookup also covers a finder that is
// older than the signed-in profile.
TEST_F(PluginCoreInstallerTest, EveryProfileFinderRequestGetsANewOneOverTheConnectorsProfiles) {
    const auto first = Services().Resolve<ProfileFinder>();
    const auto second = Services().Resolve<ProfileFinder>();
    EXPECT_NE(first, second);

    SignIn();
    const auto current = connector->CurrentProfile();
    EXPECT_EQ(first->GetProfileFromID(Profile::GetID(current)), current);
}

TEST_F(PluginCoreInstallerTest, NativeServicesAndAppDataBackendAreOneAndroidServicesObject) {
    const auto native = Services().Resolve<INativeBackendServices>();
    const auto appData = Services().Resolve<Detail::IExternalAppDataBackend>();
    // Asserts the concrete type first; the test stops here if another implementation is bound.
    ASSERT_NE(std::dynamic_pointer_cast<Detail::AndroidBackendServices>(native), nullptr);
    EXPECT_EQ(appData.get(), static_cast<Detail::IExternalAppDataBackend*>(native.get()));
}

TEST_F(PluginCoreInstallerTest, TheProgressStoreIsTheRealOneOverTheBackend) {
    const auto store = Services().Resolve<IExternalAppDataStore<GameProgress>>();
    ASSERT_NE(std::dynamic_pointer_cast<ExternalAppDataStore<GameProgress>>(store), nullptr);
    // A second request must give the same store, not a new one over the same backend.
    EXPECT_EQ(Services().Resolve<IExternalAppDataStore<GameProgress>>(), store);

    SignIn();
    GameProgress progress;
    progress.Diamonds = 42;
    // Signing in comes first because saving and fetching both need the current profile; the 42
    // diamonds saved for it must come back.
    store->Save(connector->CurrentProfile(), progress);
    EXPECT_EQ(store->Fetch(connector->CurrentProfile()).Diamonds, 42);
}

} // namespace

// The installer runs while no renderer exists, so the binding has to look for one at each request
// until it finds it. A null result remembered from the first request would make the later Resolve
// fail.
TEST(PluginCoreInstallerCamera, TheRendererIsTheWokenInstanceOnceThereIsOne) {
    engine::Engine engine;
    engine::Container container;
    PluginCoreInstaller().InstallBindings(engine, container);
    // Asked before any renderer woke: nothing, and nothing kept for later.
    EXPECT_EQ(container.TryResolve<IGenericWebcamRenderer>(), nullptr);

    auto& renderer = engine.CreateObject("WebcamRenderer").AddComponent<WebcamRenderer>();
    const auto camera = container.Resolve<IGenericWebcamRenderer>();
    EXPECT_EQ(camera.get(), static_cast<IGenericWebcamRenderer*>(&renderer));
    EXPECT_EQ(container.Resolve<TovixCore::ISceneCamera>().get(),
              static_cast<TovixCore::ISceneCamera*>(&renderer));
    // Asking again must lead to the same renderer; shared pointers compare by the address they
    // hold.
    EXPECT_EQ(container.Resolve<IGenericWebcamRenderer>(), camera);
}
