#include "game/stores/GameProgressStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "PhoneStoresFixture.h"

namespace {

using namespace stores_test;

class GameProgressStoreTest : public PhoneStoresFixture {};

TEST_F(GameProgressStoreTest, TheCurrentProfileChoosesTheStoreNotTheOnePassedIn) {
    const auto ben = Remote(2002);

    // Nobody current: the offline file.
    store->Save(nullptr, Progress(3, {"a1"}, "red"));
    EXPECT_TRUE(FileExists(nullptr));
    EXPECT_EQ(store->Fetch(nullptr).UnlockedMasks, Ids{"a1"});
    EXPECT_EQ(store->LocalFileID(nullptr), "offlinedata");

    // The local profile current: even a backend profile's progress goes to a file of its own.
    connector->CreateLocalProfile("Lou", "6");
    store->Save(ben, Progress(4, {"b1"}, "red"));
    EXPECT_TRUE(FileExists(ben));
    EXPECT_EQ(store->Fetch(ben).Diamonds, 4);
    EXPECT_EQ(store->LocalFileID(ben), "2002");

    // An account's profile current: its app data on the backend, no file.
    const auto current = CreateAccount();
    ASSERT_NE(current, nullptr);
    ASSERT_FALSE(current->IsLocal());
    store->Save(current, Progress(9, {"c1"}, "green"));
    EXPECT_EQ(Stored(current)["externalAppData"]["Diamonds"], 9);
    EXPECT_EQ(Stored(current)["externalAppData"]["UnlockedMasks"], nlohmann::json::array({"c1"}));
    EXPECT_FALSE(FileExists(current));
    const GameProgress back = store->Fetch(current);
    EXPECT_EQ(back.Diamonds, 9);
    EXPECT_EQ(back.FavoriteColor, "green");
    EXPECT_EQ(store->LocalFileID(current), std::nullopt);
    EXPECT_EQ(ReadFile(ben)->Diamonds, 4) << "the files stay as they were";

    // No profile is passed on unchecked, and the backend store refuses it.
    EXPECT_THROW(store->Fetch(nullptr), std::invalid_argument);
    EXPECT_THROW(store->Save(nullptr, GameProgress{}), std::invalid_argument);
}

} // namespace
