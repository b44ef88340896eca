/*
 * Checks what the installer puts into the container: the avatar folder under a named key, both
 * profile factories and the shared picture loader. The progress store must already be bound when
 * InstallBindings runs, and the second test shows the exception raised otherwise.
 */
#include "game/progress/ProfileFactoryInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/Engine.h"
#include "game/profiles/TovixProfileFactory.h"

namespace {

using Havlora::GameProgress;

// Satisfies the store dependency without storage: saves are discarded and each fetch returns an
// empty progress.
class NoStoredProgress : public Havlora::IExternalAppDataStore<GameProgress> {
public:
    void Save(const std::shared_ptr<Havlora::Profile>&, const GameProgress&) override {}
    GameProgress Fetch(const std::shared_ptr<Havlora::Profile>&) override { return {}; }
};

TEST(ProfileFactoryInstallerTest, BindsTheFolderBothFactoriesAndTheMediaWrapper) {
    engine::Engine engine;
    engine::Container container;
    container.Bind<Havlora::IExternalAppDataStore<GameProgress>>(std::make_shared<NoStoredProgress>());
    Havlora::ProfileFactoryInstaller("avatars").InstallBindings(engine, container);

    EXPECT_EQ(*container.Resolve<std::string>("defaultAvatarFolder"), "avatars");
    EXPECT_NE(container.Resolve<Havlora::ProfileFactory>(), nullptr);
    const auto tovix = container.Resolve<Havlora::TovixProfileFactory>();
    // The interface and the concrete type resolve to one object, so callers of either share the
    // same factory.
    EXPECT_EQ(container.Resolve<Havlora::IProfileFactory>(), tovix);
    // The loader bound in the container must be the one MediaWrapper gives for this engine, not a
    // second instance.
    const std::shared_ptr<IPictureLoader> wrapper = Havlora::HavloraFileUtils::MediaWrapper(engine);
    EXPECT_EQ(container.Resolve<IPictureLoader>(), wrapper);
    // Every profile it makes shows a built-in avatar of a configured colour.
    EXPECT_EQ(tovix->GetDefaultAvatarUri("purple").OriginalString(),
              tovix->GetDefaultAvatarUri("yellow").OriginalString());
}

TEST(ProfileFactoryInstallerTest, WithoutTheProgressStoreBoundItIsMisuse) {
    engine::Engine engine;
    engine::Container container;
    EXPECT_THROW(Havlora::ProfileFactoryInstaller("avatars").InstallBindings(engine, container),
                 std::out_of_range);
}

} // namespace
