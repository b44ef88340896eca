// The game-save facade over the real stores: load and save, world locks, the boss schedule,
// won masks, the single instance and the migration of old local files.

#include "game/progress/ResourcesBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progress/ResourcesBankFixture.h"

namespace {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;
using Ids = ItemConfigFixture::Ids;
namespace fs = std::filesystem;

// Save files are named by the account id as text, so the numeric profile id is converted once
// here.
const std::string localID = std::to_string(Profile::LocalProfileID);

// Creating the bank also runs the migration of old files, so a test must set the profile, the
// profile list and any old save before it calls Make.
class ResourcesBankTest : public BankTest {
protected:
    // The connector lists the on-device profile alone once it is current.
    ResourcesBankTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
    }

    // Three worlds, W1 to W3, with the masks a1 to a5, b1 to b5 and c1 to c5.
    std::vector<MapLevelConfig> worlds = FiveMaskWorlds();
};

TEST_F(ResourcesBankTest, AFirstGameSaveReadsBackFromTheProfilesFile) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    // No file exists yet, so the save is built from the configuration: one level per world, with
    // its masks unavailable and no diamonds.
    GameData data = bank.GameSaveData();
    ASSERT_EQ(data.Levels.size(), 3u);
    EXPECT_EQ(data.Levels[0].UnavailableMasks, (Ids{"a1", "a2", "a3", "a4", "a5"}));
    EXPECT_TRUE(data.Levels[0].AvailableMasks.empty());
    EXPECT_EQ(data.SoftCurrency, 0);
    EXPECT_EQ(bank.NbGamesPlayed(), 0);

    // What the game's end does after a first game won with a mask.
    data.Levels[0].UnavailableMasks.erase(data.Levels[0].UnavailableMasks.begin());
    data.Levels[0].AvailableMasks.push_back("a1");
    data.Levels[0].NbFinishedGame = 1;
    data.Levels[0].NbFinishedGameWithMask = 1;
    data.SoftCurrency = 12;
    bank.SetGameSaveData(data);
    EXPECT_TRUE(fs::exists(SaveFile(localID)));

    const GameData again = bank.GameSaveData();
    EXPECT_EQ(again.Levels[0].AvailableMasks, Ids{"a1"});
    EXPECT_EQ(again.Levels[0].UnavailableMasks, (Ids{"a2", "a3", "a4", "a5"}));
    // The test never sets MaskCount. It reads back with five entries, one per mask of the world,
    // and a single 1 for the one mask available.
    EXPECT_EQ(again.Levels[0].MaskCount, (std::vector<std::int32_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(again.Levels[0].NbFinishedGameWithMask, 1);
    EXPECT_EQ(again.SoftCurrency, 12);
    // The shop's effect is available without a purchase.
    EXPECT_EQ(again.shopItems.at(0).AvailableFXs, Ids{"sepia"});
    // The finished-games count survives the store, so the first-game tutorial stops.
    EXPECT_EQ(bank.NbGamesPlayed(), 1);
}

TEST_F(ResourcesBankTest, TwoLoadsGiveDistinctEqualSaves) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    Win(bank, {2, 0, 0});
    GameData first = bank.LoadForCurrentProfile();
    const GameData second = bank.LoadForCurrentProfile();
    // The saves are compared as JSON, which covers every field that is written to a file.
    EXPECT_EQ(nlohmann::json(first), nlohmann::json(second));
    // Changes to one loaded save must reach neither a save loaded earlier nor the store, so
    // callers may edit their copy freely until they save it.
    first.Levels[0].AvailableMasks.push_back("a5");
    first.SoftCurrency = 99;
    EXPECT_EQ(second.Levels[0].AvailableMasks, (Ids{"a1", "a2"}));
    EXPECT_EQ(nlohmann::json(bank.LoadForCurrentProfile()), nlohmann::json(second));
}

TEST_F(ResourcesBankTest, WithoutAProfileTheOfflineFileIsUsed) {
    // With no current profile, load and save fall back to the offline account's id, and the
    // on-device profile's file is not created.
    connector->current = nullptr;
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    GameData data = bank.LoadForCurrentProfile();
    data.SoftCurrency = 5;
    bank.SaveForCurrentProfile(data);
    EXPECT_TRUE(fs::exists(SaveFile(GameDataUtils::OfflineAccountId)));
    EXPECT_FALSE(fs::exists(SaveFile(localID)));
    EXPECT_EQ(bank.LoadForProfile(GameDataUtils::OfflineAccountId).SoftCurrency, 5);
}

TEST_F(ResourcesBankTest, WorldsOpenInOrder) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    // A world opens when the one before it is complete. W1 at 5 of 5 opens W2, while W2 at 4 of 5
    // keeps W3 locked.
    Win(bank, {5, 4, 0});
    EXPECT_FALSE(bank.IsWorldLock(worlds[0]));
    EXPECT_FALSE(bank.IsWorldLock(worlds[1]));
    EXPECT_TRUE(bank.IsWorldLock(worlds[2]));
    EXPECT_FALSE(bank.CheckIfGameIsFinished(bank.LoadForCurrentProfile()));

    // Win adds to what is already won: 4 + 1 completes W2 and the five masks of W3 finish the
    // game.
    Win(bank, {0, 1, 5});
    EXPECT_FALSE(bank.IsWorldLock(worlds[2]));
    EXPECT_TRUE(bank.CheckIfGameIsFinished(bank.LoadForCurrentProfile()));
    // A world that is not in the configuration is an error and is not reported as locked.
    EXPECT_THROW((void)bank.IsWorldLock(World("Elsewhere", {"z1"})), std::out_of_range);
}

TEST_F(ResourcesBankTest, TheBossScheduleFollowsTheFinishedGamesWithAMask) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    // Indexed by the number of games finished with a mask: the boss comes at 0, 1, 3, 6, 9 and 10,
    // and at no other count up to 10.
    const std::vector<bool> expected{true, true, false, true, false, false, true, false, false, true, true};
    for (std::int32_t n = 0; n <= 10; ++n) {
        GameData data = bank.LoadForCurrentProfile();
        data.Levels[0].NbFinishedGameWithMask = n;
        bank.SaveForCurrentProfile(data);
        // The save is loaded again, so the count has to survive the store before the schedule sees
        // it.
        EXPECT_EQ(bank.CanAddBoss(bank.LoadForCurrentProfile()), expected[static_cast<std::size_t>(n)]) << n;
    }
    // Only the selected world's count matters, and a world the save lacks always has its boss.
    bank.SetWorldConfig(worlds[1]);
    EXPECT_TRUE(bank.CanAddBoss(bank.LoadForCurrentProfile()));
    EXPECT_TRUE(bank.CanAddBoss(GameData{}));
}

// One row of the win test. wonBefore and wonAfter hold the number of available masks per world, in
// configured order, and opened is empty when no new world may be announced.
struct WinCase {
    const char* name;
    std::size_t world; // the selected one
    std::vector<std::size_t> wonBefore;
    const char* mask;
    std::optional<std::string> opened; // "newWorldUnlocked" afterwards
    std::vector<std::size_t> wonAfter;
};

TEST_F(ResourcesBankTest, AMaskWonIsRecordedAndOnlyTheCompletingWinOpensTheNextWorld) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    // The setting is written only by the win that completes a world with another one after it.
    // Completing the last world announces nothing, and winning a1 again in a complete world
    // neither adds a sixth entry nor announces W2 a second time.
    const std::vector<WinCase> cases{
        {"last mask of the first world", 0, {4, 0, 0}, "a5", "W2", {5, 0, 0}},
        {"a mask that leaves the world incomplete", 0, {0, 0, 0}, "a2", std::nullopt, {1, 0, 0}},
        {"last mask of the second world", 1, {5, 4, 0}, "b5", "W3", {5, 5, 0}},
        {"last mask of the last world", 2, {5, 5, 4}, "c5", std::nullopt, {5, 5, 5}},
        {"a mask of a complete world", 0, {5, 0, 0}, "a1", std::nullopt, {5, 0, 0}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Wins add up and the setting outlives a case, so both are cleared first. Otherwise the W2
        // left by the first case would fail the second, which expects no key.
        files->NukeGameData(connector->current);
        engine.Settings().DeleteKey(ResourcesBank::NewWorldUnlockedKey);
        Win(bank, c.wonBefore);
        // The mask is recorded in the selected world, so the selection must come before
        // UnlockMask.
        bank.SetWorldConfig(worlds[c.world]);

        // The mask is a new object that shares only its id with the configured one, so the match
        // has to be by id.
        bank.UnlockMask(Mask(c.mask));

        const GameData data = bank.LoadForCurrentProfile();
        // Checking the counts of all three worlds shows that the others were left as they were.
        for (std::size_t i = 0; i < worlds.size(); ++i) {
            EXPECT_EQ(data.Levels[i].AvailableMasks.size(), c.wonAfter[i]) << i;
        }
        EXPECT_NE(std::find(data.Levels[c.world].AvailableMasks.begin(),
                            data.Levels[c.world].AvailableMasks.end(), c.mask),
                  data.Levels[c.world].AvailableMasks.end());
        if (c.opened) {
            EXPECT_EQ(engine.Settings().GetString(ResourcesBank::NewWorldUnlockedKey), *c.opened);
        } else {
            EXPECT_FALSE(engine.Settings().HasKey(ResourcesBank::NewWorldUnlockedKey));
        }
    }
}

TEST_F(ResourcesBankTest, AMaskOfAnotherWorldChangesNothingAndIsLogged) {
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    // The first world is selected and one mask short of complete, so wrongly counting b1 towards
    // it would also open the next world.
    Win(bank, {4, 0, 0});
    const nlohmann::json before = bank.LoadForCurrentProfile();

    EXPECT_NO_THROW(bank.UnlockMask(Mask("b1")));

    EXPECT_EQ(nlohmann::json(bank.LoadForCurrentProfile()), before);
    EXPECT_FALSE(engine.Settings().HasKey(ResourcesBank::NewWorldUnlockedKey));
    // The call does not throw, so the warning naming the mask is the only sign the caller's
    // mistake leaves.
    const auto warnings = log.Lines(LogLevel::Warning);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("b1") != std::string::npos; }));
}

TEST_F(ResourcesBankTest, WithoutAProfileNoUnlockTouchesTheSave) {
    connector->current = nullptr;
    // Saving without a profile would create the offline file, so its absence below shows that the
    // three unlock calls never got as far as a save.
    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());
    bank.UnlockMask(Mask("a1"));
    bank.UnlockMaskShop(Mask("m1"));
    bank.UnlockBackground(Background("castle"));
    EXPECT_FALSE(fs::exists(SaveFile(GameDataUtils::OfflineAccountId)));
    // With false only won masks are listed, and there are none; with true the 3 * 5 = 15 masks of
    // the worlds come back whatever their state.
    EXPECT_TRUE(bank.GetAllMaskByLevel(false).empty());
    EXPECT_EQ(bank.GetAllMaskByLevel(true).size(), 15u);
}

TEST_F(ResourcesBankTest, TheWorldOfAMaskIsNamedByItsWorldOrTheShop) {
    // "m1" stands in the first world too: the shop's title wins.
    std::vector<MapLevelConfig> shared{World("W1", {"a1", "m1"}), World("W2", {"b1"})};
    ResourcesBank& bank = Make(shared, ItemConfigFixture::Shop());
    const GameData data = bank.LoadForCurrentProfile();
    EXPECT_EQ(bank.GetWorldNameByMask(Mask("m1"), data), ResourcesBank::ShopTitleKey);
    EXPECT_EQ(bank.GetWorldNameByMask(Mask("b1"), data), "Name_W2");
    // A null mask gives the name of the first world, which is also the one selected, while an
    // unknown mask gives an empty name.
    EXPECT_EQ(bank.GetWorldNameByMask(nullptr, data), "Name_W1");
    EXPECT_EQ(bank.GetWorldNameByMask(Mask("nowhere"), data), "");
}

TEST_F(ResourcesBankTest, ASecondCopyDestroysItselfAndTheFirstKeepsItsWorld) {
    // The instance is shared by the whole process, so a bank from an earlier test must have
    // cleared it by now.
    EXPECT_EQ(ResourcesBank::Instance(), nullptr);
    ResourcesBank& first = Make(worlds, ItemConfigFixture::Shop(), "Bank");
    EXPECT_EQ(ResourcesBank::Instance(), &first);
    ASSERT_TRUE(first.WorldConfig().has_value());
    EXPECT_EQ(first.WorldConfig()->levelName, "W1");
    // A new bank selects the first world. Moving this one to W2 makes a replaced or reset bank
    // show up in the checks below.
    first.SetWorldConfig(worlds[1]);

    // The second bank is created by the scene's own setup, as happens when a scene holding a bank
    // is entered while one is already alive.
    engine.Scenes().Register("Next",
                             [this](engine::Scene&) { Make(worlds, ItemConfigFixture::Shop(), "Second"); });
    engine.Scenes().Load("Next");
    engine.Tick(0.1f);

    EXPECT_EQ(engine.Find("Second"), nullptr);
    ASSERT_NE(engine.Find("Bank"), nullptr);
    EXPECT_EQ(ResourcesBank::Instance(), &first);
    // The first bank has outlived the scene change with its selection, and LevelConfig() still
    // follows it.
    EXPECT_EQ(first.WorldConfig()->levelName, "W2");
    EXPECT_EQ(first.LevelConfig().Masks().front()->ID(), "b1");

    // Destroying the first bank must clear the instance; a stale pointer here would outlive the
    // object.
    engine.Destroy(first.Object());
    engine.Tick(0.1f);
    EXPECT_EQ(ResourcesBank::Instance(), nullptr);
}

TEST_F(ResourcesBankTest, WithoutWorldsNoneIsSelected) {
    ResourcesBank& bank = Make({}, ItemConfigFixture::Shop());
    EXPECT_FALSE(bank.WorldConfig().has_value());
    // Without a world there is no level configuration to return, so this call throws.
    // WorldConfig() reports the same state as an empty optional and can be asked first.
    EXPECT_THROW((void)bank.LevelConfig(), std::logic_error);
    EXPECT_TRUE(bank.CanAddBoss(bank.LoadForCurrentProfile()));
}

TEST_F(ResourcesBankTest, MigrationWithoutFilesLogsThatNothingMoved) {
    // Neither child has a local file, so there is nothing to move. The returned bank is not
    // needed, since the migration has run and logged by the time Make returns.
    connector->list = ProfileList{Child(11), Child(12)};
    Make(worlds, ItemConfigFixture::Shop());
    const auto infos = log.Lines(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "No data needed to be migrated"), infos.end());
}

TEST_F(ResourcesBankTest, MigrationOfTheLocalProfileWritesItsFileAgainThroughTheLocalStore) {
    GameData old;
    // The old save knows only W2, so its level stands at index 0 here.
    old.Levels.push_back({"W2", {"b2"}, {1, 0, 0, 0, 0}, {"b1", "b3", "b4", "b5"}, 0, 0});
    old.SoftCurrency = 4;
    files->SaveGameData(connector->current, old);

    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());

    const auto infos = log.Lines(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "The data of 1 accounts has been migrated"), infos.end());
    // For the on-device profile the local file is also the destination, so it must still exist
    // afterwards, unlike the remote accounts' files.
    EXPECT_TRUE(fs::exists(SaveFile(localID)));
    const GameData data = bank.LoadForCurrentProfile();
    EXPECT_EQ(data.SoftCurrency, 4);
    // Loading lines the levels up with the configured worlds: W2 is now at index 1, with its won
    // mask kept.
    EXPECT_EQ(data.Levels[1].AvailableMasks, Ids{"b2"});
}

TEST_F(ResourcesBankTest, MigrationMovesTheAccountsLocalFilesToTheirRemoteData) {
    const auto ada = Child(11, "red");
    const auto bob = Child(12, "green");
    // The third child has no local file. It is passed over, and the log counts 2 accounts.
    connector->list = ProfileList{ada, bob, Child(13)};
    connector->current = ada;
    GameData old;
    old.Levels.push_back({"W1", {"a1"}, {1, 0, 0, 0, 0}, {"a2", "a3", "a4", "a5"}, 2, 1});
    old.SoftCurrency = 7;
    files->SaveGameData(ada, old);
    // The same save is reused with another balance, so 7 and 9 tell the two accounts' data apart.
    old.SoftCurrency = 9;
    files->SaveGameData(bob, old);

    ResourcesBank& bank = Make(worlds, ItemConfigFixture::Shop());

    const auto infos = log.Lines(LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "The data of 2 accounts has been migrated"), infos.end());
    // The local files are gone after the move, so the next start will not migrate them over newer
    // remote data.
    EXPECT_FALSE(fs::exists(SaveFile("11")));
    EXPECT_FALSE(fs::exists(SaveFile("12")));
    // The remote form is flatter than the local save: the won masks become one list of ids, and
    // the favourite colour is taken from the profile.
    const auto stored = nlohmann::json::parse(backend->documents.at("12")).at("externalAppData");
    EXPECT_EQ(stored.at("Diamonds"), 9);
    EXPECT_EQ(stored.at("UnlockedMasks"), nlohmann::json::array({"a1"}));
    EXPECT_EQ(stored.at("FavoriteColor"), "green");
    // The current profile is remote, so its loads read the backend.
    EXPECT_EQ(bank.LoadForProfile("11").SoftCurrency, 7);
    EXPECT_EQ(bank.LoadForProfile("11").Levels[0].AvailableMasks, Ids{"a1"});
}

} // namespace
