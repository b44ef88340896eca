/*
 * Exercises the project context as the fixture installs it: bindings are resolved from the
 * engine's services and then driven through the connector, the scene list or a few frames. Several
 * tests change state on one side and read it on another, for instance a logout that must reach the
 * gallery's cache, or a loading action queued by a manager and found again by the overlay's
 * checker. What they rely on is that both sides resolve the same shared object. One test builds
 * its own engine, because its screen has to be bound before the context is installed.
 */
#include "app/composition/ProjectContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ProjectContextFixture.h"
#include "app/startup/LoadingActionList.h"
#include "app/startup/LoadingManager.h"
#include "app/startup/LoadingReadyChecker.h"
#include "app/startup/LoadingScene.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/TovixGoogleAnalytics.h"
#include "core/composition/ChinaToggle.h"
#include "core/scenes/ScreenOrientationConfig.h"
#include "engine/render/LayerTable.h"
#include "engine/render/Screen.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using composition_test::ProjectContextFixture;
namespace fs = std::filesystem;

using ProjectContextTest = ProjectContextFixture;

TEST_F(ProjectContextTest, TheScreenIsBoundWhereTheScenesReadIt) {
    const auto screen = Services().Resolve<engine::Screen>();
    EXPECT_EQ(screen->Width(), TovixApp::ProjectContext::DefaultScreenWidth);
    EXPECT_EQ(screen->Height(), TovixApp::ProjectContext::DefaultScreenHeight);

    engine.CreateObject("Orientation")
        .AddComponent<TovixCore::ScreenOrientationConfig>(engine::ScreenOrientation::LandscapeLeft);
    // The component gets one tick before the orientation is read back, from the same screen object
    // resolved above.
    Frames(1);
    EXPECT_EQ(screen->Orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(ProjectContextTest, RenderLayerNamesComeFromTheLayerTable) {
    const auto& layers = engine::LayerTable::Of(engine);
    EXPECT_EQ(layers.NameToLayer("Monsters"), 7);
    EXPECT_EQ(layers.LayerToName(5), "UI");
}

TEST(ProjectContextOwnScreenTest, AScreenThePlatformBoundIsKeptAndAnotherContainerSeesItToo) {
    test_support::TempFolder data;
    engine::Engine other;
    other.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey, data.Path().string());
    platform::SimulatedPhone otherPhone{other};
    auto own = std::make_shared<engine::Screen>(640, 480);
    // Bound before Install, so the context meets an existing screen. The pointer checks below
    // prove that this 640 by 480 object is kept and that no default-sized one replaces it.
    other.Services().Bind(own);
    engine::Container scene;
    TovixApp::ProjectContext otherContext;
    otherContext.Install(other, scene);
    EXPECT_EQ(other.Services().Resolve<engine::Screen>(), own);
    EXPECT_EQ(scene.Resolve<engine::Screen>(), own);
    // A context installs once: a repeated call throws, even with the same arguments.
    EXPECT_THROW(otherContext.Install(other, scene), std::logic_error);
}

TEST_F(ProjectContextTest, LogoutClearsTheAvatarCacheOfTheGallery) {
    SignIn();
    const fs::path cache = data.Path() / Havlora::GenericGalleryWrapper::cacheFolderName;
    fs::create_directories(cache);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // logout. It also makes the folder non-empty, so removing the cache has to take its contents
    // along.
    std::ofstream(cache / "12-abcd") << "jpeg";

    connector->Logout();
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_TRUE(fs::exists(data.Path())) << "only the cache goes";
}

TEST_F(ProjectContextTest, ANewProfilePictureIsLoadedThroughTheGallery) {
    SignIn();
    // The avatar is taken before the change and examined after it, so the test also requires the
    // picture to be updated in that same object.
    const auto avatar = connector->CurrentProfile()->Avatar();
    ASSERT_NE(avatar, nullptr);
    const auto before = avatar->PicTexture;

    connector->SetCurrentProfilePicture(Uri("avatars/red"));
    Frames();
    EXPECT_EQ(avatar->PicUri, Uri("avatars/red"));
    ASSERT_NE(avatar->PicTexture, nullptr);
    EXPECT_NE(avatar->PicTexture, before);
    EXPECT_GT(avatar->PicTexture->Width(), 0);
}

TEST_F(ProjectContextTest, TheProgressStoreFetchesForNoProfileFromTheLocalStore) {
    const auto store = Services().Resolve<Havlora::IGameProgressStore>();
    EXPECT_EQ(Services().Resolve<Havlora::IGameProgressStore>(), store);
    // A null profile is valid input here and gives the defaults: no diamonds and the local store's
    // favourite colour.
    const auto progress = store->Fetch(nullptr);
    EXPECT_EQ(progress.Diamonds, 0);
    EXPECT_EQ(progress.FavoriteColor,
              std::optional<std::string>(Havlora::LocalGameProgressStore::DefaultFavoriteColor));
}

TEST_F(ProjectContextTest, WebAnalyticsAreInstalledAndTaggedWithTheCurrentProfile) {
    EXPECT_FALSE(Services().Resolve<TovixCore::IChinaToggle>()->IsChinaBuild());
    const auto analytics = Services().Resolve<Havlora::Analytics::IAnalyticsService>();
    const auto client = Services().Resolve<platform::WebAnalyticsClient>();
    const auto key = TovixCore::Analytics::TovixGoogleAnalytics::ProfileIdDimensionKey;

    // The same screen is logged before and after signing in, so only the profile tag can differ:
    // "0" while there is no profile, then the current profile's ID. The exact count of two also
    // shows that signing in logs no screen of its own.
    analytics->LogScreen("Home");
    SignIn();
    analytics->LogScreen("Home");
    ASSERT_EQ(client->ScreenHits().size(), 2u);
    EXPECT_EQ(client->ScreenHits()[0].customDimensions.at(key), "0");
    EXPECT_EQ(client->ScreenHits()[1].customDimensions.at(key),
              Havlora::Profile::GetID(connector->CurrentProfile()));
}

TEST_F(ProjectContextTest, WhatAScenesLoadingManagerQueuesIsWhatTheLoadingOverlayWaitsFor) {
    engine.Scenes().Register(TovixApp::LoadingScene::Name, TovixApp::LoadingScene::Build);
    auto& manager = engine.CreateObject("LoadingManager").AddComponent<TovixApp::LoadingManager>();
    manager.Inject(Services());
    manager.SetActionCamera(); // no camera renderer here: never ready
    manager.LaunchLoadingScene();
    // Twenty ticks of 0.1 give the overlay two seconds in which it could finish. The camera action
    // never becomes ready, so it must still be the one entry in the shared list, with the loading
    // scene still present.
    Frames(20);
    auto* checker = engine.Find("LoadingReadyChecker")->GetComponent<TovixApp::LoadingReadyChecker>();
    EXPECT_EQ(checker->ActionList, Services().Resolve<TovixApp::LoadingActionList>());
    EXPECT_EQ(checker->ActionList->Actions().size(), 1u);
    EXPECT_NE(engine.Scenes().Find(TovixApp::LoadingScene::Name), nullptr);
}

} // namespace
