/*
 * Checks that the installer builds the retriever and the migration from services already bound in
 * a container, and that it refuses a container lacking them. One test resolves both and runs a
 * real migration through them, the other binds a single service and expects an exception.
 */
#include "game/stores/HomeSceneInstaller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ProgressStoresFixture.h"
#include "engine/container/Container.h"
#include "game/stores/GameProgressStore.h"
#include "game/stores/LocalProgressRetriever.h"
#include "game/stores/ProgressDataMigration.h"

namespace {

using namespace stores_test;

class HomeSceneInstallerTest : public ProgressStoresFixture {
protected:
    // Has to run before InstallBindings, which takes these services from the container. Some are
    // bound under their interface type, as that is the type they are looked up by.
    void BindServices() {
        container.Bind(localStore);
        container.Bind<Havlora::IGameDataUtilsSave<GameData>>(files);
        container.Bind(std::const_pointer_cast<Havlora::GameProgressConverter>(converter));
        container.Bind(profileData);
        container.Bind<Havlora::IGameProgressStore>(store);
    }

    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<MemoryAppDataStore> appData = std::make_shared<MemoryAppDataStore>();
    std::shared_ptr<Havlora::GameProgressStore> store =
        std::make_shared<Havlora::GameProgressStore>(appData, connection, localStore);
    engine::Container container;
};

TEST_F(HomeSceneInstallerTest, BindsOneRetrieverAndOneMigrationOverTheContainersServices) {
    BindServices();
    Havlora::HomeSceneInstaller().InstallBindings(container);
    const auto retriever = container.Resolve<Havlora::LocalProgressRetriever>();
    // Resolving again must give the same object, not a second one.
    EXPECT_EQ(container.Resolve<Havlora::LocalProgressRetriever>(), retriever);
    const auto migration = container.Resolve<Havlora::ProgressDataMigration>();
    EXPECT_EQ(container.Resolve<Havlora::ProgressDataMigration>(), migration);

    // Wired: the migration moves a local file into the bound store through that retriever.
    connection->remote = true;
    // The offline file, written without a profile. Its 6 diamonds must end up in record "1001" and
    // the file must go.
    WriteFile(nullptr, Progress(6, {"a1"}));
    EXPECT_EQ(migration->MigrateLocalProgressOfLocalProfile(Remote(1001), "blue").Diamonds, 6);
    EXPECT_EQ(appData->records["1001"].Diamonds, 6);
    EXPECT_FALSE(FileExists(nullptr));
}

TEST_F(HomeSceneInstallerTest, AMissingServiceIsMisuse) {
    container.Bind(localStore);
    EXPECT_THROW(Havlora::HomeSceneInstaller().InstallBindings(container), std::out_of_range);
}

} // namespace
