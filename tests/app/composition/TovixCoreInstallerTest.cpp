/*
 * Checks the game's data services as the installed project binds them: that each resolves to one
 * shared object, that progress saved through the store can be fetched again, and that shop item
 * states follow a transfer between profiles. The transfer depends on order, since it learns the
 * item ids from the resources bank, which must exist first.
 */
#include "app/composition/TovixCoreInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProjectContextFixture.h"
#include "game/progress/GameProgressConverter.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/ProfileDataTransferUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace {

using composition_test::ProjectContextFixture;
using namespace Havlora;

using TovixCoreInstallerTest = ProjectContextFixture;

TEST_F(TovixCoreInstallerTest, EachServiceIsASingleSharedByItsUsers) {
    EXPECT_EQ(Services().Resolve<LocalGameProgressStore>(), Services().Resolve<LocalGameProgressStore>());
    EXPECT_EQ(Services().Resolve<GameProgressConverter>(), Services().Resolve<GameProgressConverter>());
    EXPECT_EQ(Services().Resolve<ProfileDataTransferUtils>(), Services().Resolve<ProfileDataTransferUtils>());
    EXPECT_EQ(Services().Resolve<IPersistentPrefs>(), Services().Resolve<IPersistentPrefs>());
}

TEST_F(TovixCoreInstallerTest, LocalProgressSavedThroughTheStoreIsReadBack) {
    const auto store = Services().Resolve<IGameProgressStore>();
    GameProgress progress = store->Fetch(nullptr);
    progress.Diamonds = 120;
    progress.FavoriteColor = "blue";
    // The null profile is used for the save and both fetches, so no account is needed. The second
    // fetch starts from a fresh Resolve, so the values must come from the store and not from the
    // local copy changed above.
    store->Save(nullptr, progress);

    const auto again = Services().Resolve<IGameProgressStore>()->Fetch(nullptr);
    EXPECT_EQ(again.Diamonds, 120);
    EXPECT_EQ(again.FavoriteColor, std::optional<std::string>("blue"));
}

TEST_F(TovixCoreInstallerTest, ShopItemStatesMoveWithATransferOnceTheGameSaveExists) {
    const auto data = Services().Resolve<ProfilePersistentDataManager>();
    const auto list = LevelConfigurationList::Load(engine.Assets());
    // Both lists are asserted to be non-empty because front() on an empty vector is undefined.
    ASSERT_FALSE(list.MapLevelConfigurations.empty());
    ASSERT_FALSE(list.MapLevelConfigurations.front().levelConfig.Masks().empty());
    const std::string item = list.MapLevelConfigurations.front().levelConfig.Masks().front()->ID();
    data->SetShopItemNotificationStatus(item, "offlinedata", NotifStatus::ItemViewed);

    // No game save yet: there are no item ids to move.
    data->TransferPrefsBetween("offlinedata", "1001");
    // The transfer did nothing, so the target profile still reads as NewItem although the source
    // holds ItemViewed.
    EXPECT_EQ(data->GetShopItemNotificationStatus(item, "1001"), NotifStatus::NewItem);

    engine.CreateObject("ResourcesBank")
        .AddComponent<ResourcesBank>(list.MapLevelConfigurations, list.ShopLevelConfiguration);
    ASSERT_NE(ResourcesBank::Instance(), nullptr);
    // A second target, "1002", keeps this result independent of the earlier attempt on "1001". The
    // source state was not lost by that attempt, so it can still be moved now.
    data->TransferPrefsBetween("offlinedata", "1002");
    EXPECT_EQ(data->GetShopItemNotificationStatus(item, "1002"), NotifStatus::ItemViewed);
}

} // namespace
