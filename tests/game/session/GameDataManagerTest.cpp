/*
 * Exercises the GameDataManager, which holds the state of the current game: combo and coins, zone
 * states, boss timing, special reward and masks. It attaches to a ScriptedGame, whose BeginPlay
 * resets that state and reloads the profile's settings, and whose EndPlay detaches it while
 * leaving the results readable. World progress and won masks go through a ResourcesBank, which
 * tests create with Make when they need one; the manager also has to work without it. The combo,
 * coin and boss events are static, so listeners connect to the class rather than to an instance.
 */
#include "game/session/GameDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/localization/LanguageManager.h"
#include "game/loop/ScriptedGame.h"
#include "game/progress/ResourcesBankFixture.h"

namespace Havlora {
namespace {

using ResourcesBankFixture::BankTest;
using ResourcesBankFixture::Child;
using State = GameDataManager::CleanState;

// Per-profile settings are stored under a key followed by the profile's ID; this is the suffix
// that applies when there is no profile.
const std::string noProfile = Profile::GetID(nullptr);

// W1 unlocks its masks after 0, 2 and 5 finished games; W2 holds one more mask.
std::vector<MapLevelConfig> Worlds() {
    auto w1 = ResourcesBankFixture::World("W1", {"a1", "a2", "a3"});
    // Rebuilt with the same masks so that the unlock counts can be added, one per mask in the same
    // order.
    w1.levelConfig = LevelConfig(w1.levelConfig.Masks(), {}, {}, {0, 2, 5});
    return {w1, ResourcesBankFixture::World("W2", {"b1"})};
}

class GameDataManagerTest : public BankTest {
protected:
    // The local child is both the current profile and the sole entry of the list, so that saves
    // made through the bank have an owner.
    GameDataManagerTest() {
        connector->current = Child(Profile::LocalProfileID);
        connector->list = ProfileList{connector->current};
    }

    // The values are 10 s per zone, a 120 s game and 50 diamonds. The threshold and boss tests
    // derive their limits from the first two.
    GameDataManager& MakeData(TovixGameConfig config = {10, 120, 50}) {
        return engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(config);
    }
    test::ScriptedGame& MakeGame() {
        return engine.CreateObject("TovixGame").AddComponent<test::ScriptedGame>();
    }

    // Writes the counts in world order into the current profile's save, leaving the rest of it as
    // loaded. The bank must exist, and at() throws if more counts are given than there are levels.
    void SetFinishedGames(ResourcesBank& bank, const std::vector<std::int32_t>& perWorld) {
        GameData data = bank.LoadForCurrentProfile();
        for (std::size_t i = 0; i < perWorld.size(); ++i) {
            data.Levels.at(i).NbFinishedGame = perWorld[i];
        }
        bank.SaveForCurrentProfile(data);
    }

    // Keeps the order of the masks, so that a comparison also checks the order in which they are
    // offered.
    static std::vector<std::string> Ids(const GameDataManager::Masks_t& masks) {
        std::vector<std::string> ids;
        for (const auto& mask : masks) {
            ids.push_back(mask->ID());
        }
        return ids;
    }
};

TEST_F(GameDataManagerTest, ComboLadderAndCoinsFollowTheKillsInARow) {
    auto& data = MakeData();
    int comboEvents = 0;
    int lastTotal = -1;
    auto combo = GameDataManager::OnComboEvent.Connect([&] { ++comboEvents; });
    auto coins =
        GameDataManager::OnCollectiblesCountChange.Connect([&](std::int32_t total) { lastTotal = total; });

    struct Row {
        int kill;
        int events; // combo events so far
        float ratio;
        int index;
        int coins;
        int gained;
    };
    // The combo steps up at kills 1, 3 and 6 and then holds at 1.4 through kill 11. Gains are
    // coins times ratio with the fraction cut off: 2 * 1.3 = 2.6 gives 2 and 3 * 1.4 = 4.2 gives
    // 4. In float 5 * 1.4f rounds to exactly 7, while in double it stays a hair below, where
    // cutting would give 6.
    const Row rows[] = {
        {1, 1, 1.2f, 1, 5, 6}, {2, 1, 1.2f, 1, 1, 1},  {3, 2, 1.3f, 2, 1, 1},  {4, 2, 1.3f, 2, 2, 2},
        {5, 2, 1.3f, 2, 0, 0}, {6, 3, 1.4f, 3, 5, 7},  {7, 3, 1.4f, 3, 3, 4},  {8, 3, 1.4f, 3, 1, 1},
        {9, 3, 1.4f, 3, 2, 2}, {10, 3, 1.4f, 3, 0, 0}, {11, 3, 1.4f, 3, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("kill " + std::to_string(row.kill));
        // The kill comes before its coins, so the coins are already multiplied by the ratio that
        // this kill reached.
        data.UpdateCombo();
        EXPECT_EQ(data.ComboStepValue(), row.kill);
        EXPECT_EQ(comboEvents, row.events);
        EXPECT_FLOAT_EQ(data.ComboRatio(), row.ratio);
        EXPECT_EQ(data.ComboIndex, row.index);
        EXPECT_EQ(data.MaxComboValue, row.index);
        // The count carries on from row to row, so the gain is taken as a difference.
        const int before = data.CollectiblesCount;
        data.AddCollectibles(row.coins);
        EXPECT_EQ(data.CollectiblesCount - before, row.gained);
        EXPECT_EQ(lastTotal, data.CollectiblesCount);
    }
    EXPECT_EQ(GameDataManager::MaxCombo, 7);
    EXPECT_EQ(GameDataManager::NbBossPerGame, 1);
}

TEST_F(GameDataManagerTest, ABreakResetsTheComboButKeepsItsBest) {
    auto& data = MakeData();
    int resets = 0;
    auto reset = GameDataManager::OnComboResetEvent.Connect([&] { ++resets; });
    data.BrokenCombo(); // raised also when nothing was running
    EXPECT_EQ(resets, 1);
    // Four kills pass the steps at 1 and 3, which leaves a best index of 2 for the check below.
    for (int i = 0; i < 4; ++i) {
        data.UpdateCombo();
    }
    data.BrokenCombo();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(data.ComboIndex, 0);
    EXPECT_EQ(data.ComboStepValue(), 0);
    EXPECT_FLOAT_EQ(data.ComboRatio(), 1.0f);
    EXPECT_EQ(data.MaxComboValue, 2);
    data.AddCollectibles(5);
    // Back at ratio 1.0, the 5 coins count as 5.
    EXPECT_EQ(data.CollectiblesCount, 5);
}

TEST_F(GameDataManagerTest, EachGameStartClearsTheLastGame) {
    // The masks used below come from the bank's worlds, so it has to be made before they are
    // looked up.
    auto& bank = Make(Worlds(), ItemConfigFixture::Shop());
    auto& data = MakeData();
    auto& game = MakeGame();
    data.AttachToGame(game);
    game.BeginPlay();
    // Cleans three of the five zones; after the restart the whole set is checked, including the
    // two left alone.
    for (auto zone :
         {ToothbrushPosition::CENTER, ToothbrushPosition::HAUT_GAUCHE, ToothbrushPosition::BAS_DROITE}) {
        data.UpdateToothState(zone, State::Clean);
    }
    for (int i = 0; i < 6; ++i) {
        data.UpdateCombo();
    }
    data.AddCollectibles(3);
    data.currentMask = data.getMaskByID("a2");
    data.UnlockMaskObject(data.getMaskByID("a1"));
    data.UnlockReward();
    ASSERT_NE(data.currentMask, nullptr);
    game.EndPlay();
    // The end screens still read the last game.
    EXPECT_EQ(data.CollectiblesCount, 4);
    EXPECT_TRUE(data.IsSpecialRewardCollected);
    EXPECT_EQ(data.GetToothState(ToothbrushPosition::CENTER), State::Clean);

    // Needed again because the end of a game detaches the manager; without it the second BeginPlay
    // would reach no listener.
    data.AttachToGame(game);
    game.BeginPlay();
    for (auto zone :
         {ToothbrushPosition::CENTER, ToothbrushPosition::HAUT_GAUCHE, ToothbrushPosition::HAUT_DROITE,
          ToothbrushPosition::BAS_GAUCHE, ToothbrushPosition::BAS_DROITE}) {
        EXPECT_EQ(data.GetToothState(zone), State::Dirty);
    }
    EXPECT_EQ(data.CollectiblesCount, 0);
    EXPECT_EQ(data.ComboIndex, 0);
    EXPECT_EQ(data.MaxComboValue, 0);
    EXPECT_FLOAT_EQ(data.ComboRatio(), 1.0f);
    EXPECT_EQ(data.currentMask, nullptr);
    EXPECT_EQ(data.GetUnlockMask(), nullptr);
    EXPECT_FALSE(data.IsSpecialRewardCollected);
    (void)bank;
}

TEST_F(GameDataManagerTest, TheSpecialRewardComesEveryThirdFinishedGame) {
    auto& bank = Make(Worlds(), ItemConfigFixture::Shop());
    auto& data = MakeData();
    struct Row {
        std::vector<std::int32_t> finished;
        bool available;
    };
    // Finished games are summed over the worlds, and the reward is due when the sum is a multiple
    // of three other than zero: 2 + 1 = 3 and 0 + 6 = 6 qualify, 3 + 2 = 5 does not.
    const Row rows[] = {{{0, 0}, false}, {{1, 0}, false}, {{1, 1}, false}, {{2, 1}, true},
                        {{4, 0}, false}, {{3, 2}, false}, {{0, 6}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.finished[0]) + "+" + std::to_string(row.finished[1]));
        SetFinishedGames(bank, row.finished);
        // Called directly, as no game is attached in this test. It recomputes the availability
        // from the save just written.
        data.OnGameStart();
        EXPECT_EQ(data.IsSpecialRewardAvailable, row.available);
    }
    data.RewardCurrentlyAvailable();
    EXPECT_FALSE(data.IsSpecialRewardAvailable);
    // With nothing available the answer is no, whatever the draw would give.
    EXPECT_FALSE(data.IsSpecialRewardSpawnable());

    data.IsSpecialRewardAvailable = true;
    int spawned = 0;
    // Availability alone does not make the reward appear: a draw decides too. The bounds lie 40 on
    // either side of 100 in 400 calls, which fits a chance of about one in four.
    for (int i = 0; i < 400; ++i) {
        spawned += data.IsSpecialRewardSpawnable() ? 1 : 0;
    }
    EXPECT_GT(spawned, 60);
    EXPECT_LT(spawned, 140);
}

TEST_F(GameDataManagerTest, TheGameIsAttachedOnceAndItsClockIsRead) {
    auto& data = MakeData();
    auto& first = MakeGame();
    auto& second = MakeGame();
    // Before a game is attached the queries answer with zero or false instead of failing.
    EXPECT_FLOAT_EQ(data.SessionTime(), 0.0f);
    EXPECT_FALSE(data.IsGoodThresholdMet());
    EXPECT_FALSE(data.IsBadThresholdMet());
    EXPECT_FALSE(data.ShouldDisplayBoss());

    data.AttachToGame(first);
    data.AttachToGame(second); // ignored while the first plays
    // The manager adds two listeners to the game it follows; the second game has none because its
    // attachment was ignored.
    EXPECT_EQ(first.Listeners(), 2u);
    EXPECT_EQ(second.Listeners(), 0u);
    first.SessionTime = 42;
    EXPECT_FLOAT_EQ(data.SessionTime(), 42.0f);

    struct Row {
        float accIn, accOut;
        bool good, bad;
    };
    // Good reads AccIn and bad reads AccOut, independently of each other. The value must exceed
    // 2.5, a quarter of the 10 s per zone, so 2.5 itself is not enough.
    for (const Row& row : {Row{2.5f, 0, false, false}, Row{2.6f, 3, true, true}, Row{0, 2.6f, false, true}}) {
        first.AccIn = row.accIn;
        first.AccOut = row.accOut;
        EXPECT_EQ(data.IsGoodThresholdMet(), row.good);
        EXPECT_EQ(data.IsBadThresholdMet(), row.bad);
    }
    // The first argument is a share of the time per zone: 0.5 * 10 = 5, which again must be
    // exceeded.
    EXPECT_TRUE(data.IsThresholdMet(0.5f, 5.1f));
    EXPECT_FALSE(data.IsThresholdMet(0.5f, 5.0f));

    first.EndPlay();
    // The end of the game frees the manager, so the second game can now be attached.
    EXPECT_FALSE(data.HasGame());
    EXPECT_EQ(first.Listeners(), 0u);
    data.AttachToGame(second);
    EXPECT_EQ(second.Listeners(), 2u);
}

TEST_F(GameDataManagerTest, TheBossComesBetweenAFifthOfTheGameAndFiveZonesBeforeItsEnd) {
    auto& data = MakeData();
    auto& game = MakeGame();
    data.AttachToGame(game);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Reseeded before the start, because the boss time is drawn there; twenty seeds sample the
        // range.
        engine.Rng().Seed(seed);
        game.BeginPlay();
        // A fifth of 120 s is 24, and 120 less five zones of 10 s is 70. The small margins allow
        // for float rounding.
        EXPECT_GE(data.BossTimer(), 24.0f - 1e-4f);
        EXPECT_LE(data.BossTimer(), 70.0f + 1e-4f);
    }
    // SessionTime counts down, while the boss time is measured from the start. For a boss time of
    // 24, a session time of 96.01 means that 23.99 s have passed and it is too early; at 95.99 the
    // boss is due.
    game.SessionTime = 120 - data.BossTimer() + 0.01f;
    EXPECT_FALSE(data.ShouldDisplayBoss());
    game.SessionTime = 120 - data.BossTimer() - 0.01f;
    EXPECT_TRUE(data.ShouldDisplayBoss());

    int spawns = 0;
    auto boss = GameDataManager::OnBossSpawn.Connect([&] { ++spawns; });
    data.BossSpawn();
    EXPECT_EQ(spawns, 1);
}

TEST_F(GameDataManagerTest, TheProfilesBrushingTimeAndLanguageApplyAtEachGameStart) {
    // Stored before the manager is made, because it reads the profile's settings on creation as
    // well as at each start.
    engine.Settings().SetInt(GameDataManager::brushingTimeKey + noProfile, 90);
    auto& language =
        engine.CreateObject("LanguageManager").AddComponent<LanguageManager>(LanguageManager::Setup{});
    // Differs from the saved language, so the change to FRA must come from the settings.
    language.SetCurrentLanguage(ELanguage::ENG);
    engine.Settings().SetString(GameDataManager::languageSavedKey + noProfile, "FRA");
    auto& data = MakeData();
    EXPECT_EQ(data.ProfileID(), noProfile);
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 90.0f);
    EXPECT_EQ(language.CurrentLanguage(), ELanguage::FRA);

    auto& game = MakeGame();
    data.AttachToGame(game);
    // Changed after attaching but before the start, so the new values can arrive only through
    // BeginPlay.
    engine.Settings().SetInt(GameDataManager::brushingTimeKey + noProfile, 60);
    engine.Settings().SetString(GameDataManager::languageSavedKey + noProfile, "SPA");
    game.BeginPlay();
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 60.0f);
    EXPECT_EQ(language.CurrentLanguage(), ELanguage::SPA);

    // Without its own time the configured length holds, not the previous one.
    engine.Settings().DeleteKey(GameDataManager::brushingTimeKey + noProfile);
    engine.Settings().SetString(GameDataManager::languageSavedKey + noProfile, "Klingon");
    game.BeginPlay();
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 120.0f);
    // An unknown language name is ignored and the current language stays.
    EXPECT_EQ(language.CurrentLanguage(), ELanguage::SPA);

    // A time stored as text is no time at all, not a game of no length.
    engine.Settings().SetString(GameDataManager::brushingTimeKey + noProfile, "90");
    game.BeginPlay();
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 120.0f);
}

#ifdef TOVIX_TESTER_BUILD
TEST_F(GameDataManagerTest, ATestersGameLengthWinsOverTheParentsOne) {
    // Both lengths are stored for the same profile, so the 40 shows which one takes precedence.
    engine.Settings().SetInt(GameDataManager::brushingTimeKey + noProfile, 90);
    engine.Settings().SetInt(GameDataManager::timerCheatKey + noProfile, 40);
    auto& data = MakeData();
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 40.0f);

    // Another child's choice is not this one's.
    engine.Settings().DeleteKey(GameDataManager::timerCheatKey + noProfile);
    // Same key with another profile's suffix. It must not be read, so the length falls back to the
    // 90 s stored above.
    engine.Settings().SetInt(std::string(GameDataManager::timerCheatKey) + "7", 200);
    auto& game = MakeGame();
    data.AttachToGame(game);
    game.BeginPlay();
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 90.0f);
}
#endif

TEST_F(GameDataManagerTest, TheConfigurationIsReadFromItsAsset) {
    struct Row {
        std::string text; // none: no file
        float timePerZone, duration;
        int minDiamonds;
        bool error;
    };
    // A complete file is taken as it is. A value of the wrong type or an absent file is logged as
    // an error and gives the defaults: 10 s per zone, 120 s and 0 diamonds.
    const Row rows[] = {
        {R"({"TimePerZone": 8, "GameDuration": 100, "MinDiamondsToDisplayTuto": 30})", 8, 100, 30, false},
        {R"({"TimePerZone": "eight"})", 10, 120, 0, true},
        {"", 10, 120, 0, true},
    };
    const auto path = folder.Path() / "assets" / TovixGameConfig::assetPath;
    std::filesystem::create_directories(path.parent_path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Removes the previous row's file, which the row without text would otherwise still find.
        std::filesystem::remove(path);
        if (!row.text.empty()) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before Load reads it.
            std::ofstream(path) << row.text;
        }
        // The log keeps the errors of earlier rows, so growth is what counts.
        const auto errors = log.Errors().size();
        const auto config = TovixGameConfig::Load(engine.Assets());
        EXPECT_FLOAT_EQ(config.TimePerZone, row.timePerZone);
        EXPECT_FLOAT_EQ(config.GameDuration, row.duration);
        EXPECT_EQ(config.MinDiamondsToDisplayTuto, row.minDiamonds);
        EXPECT_EQ(log.Errors().size() > errors, row.error);
    }
    std::filesystem::remove(path);
    std::ofstream(path) << R"({"TimePerZone": 8, "GameDuration": 100, "MinDiamondsToDisplayTuto": 30})";
    // Made without a configuration, the manager loads it from the asset written above.
    auto& data = engine.CreateObject("GameDataManager").AddComponent<GameDataManager>();
    EXPECT_FLOAT_EQ(data.GameConfig().TimePerZone, 8.0f);
    EXPECT_FLOAT_EQ(data.GameConfig().GameDuration, 100.0f);
}

TEST_F(GameDataManagerTest, OneInstanceLivesAndASecondCopyGoes) {
    auto& first = MakeData();
    EXPECT_EQ(GameDataManager::Instance(), &first);
    // A handle that doesn't own the object, so its expiry proves that the whole object went, not
    // just the component.
    auto second = engine.CreateObject("Second").Handle();
    second.lock()->AddComponent<GameDataManager>(TovixGameConfig{});
    // The surplus object is removed by the next frame.
    engine.Tick(0.02f);
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(GameDataManager::Instance(), &first);
}

TEST_F(GameDataManagerTest, DeviceZonesMapToGameZones) {
    struct Row {
        std::int32_t device;
        ToothbrushPosition zone;
    };
    // Samples from the device's range: 6 and 15 both mean the centre. The numbers 16 and -1 lie
    // outside it and give INACTIVE rather than a wrong zone.
    const Row rows[] = {{0, ToothbrushPosition::BAS_GAUCHE},   {3, ToothbrushPosition::BAS_DROITE},
                        {6, ToothbrushPosition::CENTER},       {8, ToothbrushPosition::HAUT_GAUCHE},
                        {13, ToothbrushPosition::HAUT_DROITE}, {15, ToothbrushPosition::CENTER},
                        {16, ToothbrushPosition::INACTIVE},    {-1, ToothbrushPosition::INACTIVE}};
    for (const auto& row : rows) {
        EXPECT_EQ(GameDataManager::UlvoToTovixPosition(static_cast<UlvoToothbrushZone>(row.device)), row.zone)
            << row.device;
    }
}

TEST_F(GameDataManagerTest, MasksFollowTheWorldsSaveAndAreReportedOnce) {
    auto& bank = Make(Worlds(), ItemConfigFixture::Shop());
    auto& data = MakeData();
    using Ids_t = std::vector<std::string>;
    struct Row {
        std::int32_t finished;
        Ids_t unlockable;
    };
    // Reaching a count is enough: 2 finished games unlock a2 and 5 unlock a3. W2's mask is not
    // listed, as W1 is the world being played.
    for (const Row& row : {Row{0, {"a1"}}, Row{2, {"a1", "a2"}}, Row{5, {"a1", "a2", "a3"}}}) {
        SetFinishedGames(bank, {row.finished, 0});
        EXPECT_EQ(Ids(data.GetUnlockableMaskList()), row.unlockable) << row.finished;
    }
    EXPECT_NE(data.GetRandomMask(), nullptr);
    // The lookup by ID covers the other worlds too, and an unknown ID gives null.
    EXPECT_EQ(data.getMaskByID("b1")->ID(), "b1");
    EXPECT_EQ(data.getMaskByID("zz"), nullptr);

    // The boss wears the first mask not won yet.
    ASSERT_NE(data.GetMaskByUnavailable(), nullptr);
    EXPECT_EQ(data.GetMaskByUnavailable()->ID(), "a1");

    EXPECT_EQ(data.ShouldDisplayNewFilter(), nullptr);
    // Marks the mask as won for this game and writes it to the save, which is why a fresh load
    // from the bank shows it below.
    data.UnlockMaskObject(data.getMaskByID("a1"));
    EXPECT_EQ(data.GetUnlockMask()->ID(), "a1");
    const auto saved = bank.LoadForCurrentProfile().Levels.at(0);
    EXPECT_EQ(saved.AvailableMasks, Ids_t{"a1"});
    // With a1 won, the next one in the world's order is a2.
    EXPECT_EQ(data.GetMaskByUnavailable()->ID(), "a2");
    ASSERT_NE(data.ShouldDisplayNewFilter(), nullptr);
    // The first query used up the announcement, so the second gets null, while GetUnlockMask goes
    // on naming the mask.
    EXPECT_EQ(data.ShouldDisplayNewFilter(), nullptr);
    EXPECT_EQ(data.GetUnlockMask()->ID(), "a1");
}

TEST_F(GameDataManagerTest, OnlyThisGamesBossMaskOfThePlayedWorldCanBeAwarded) {
    Make(Worlds(), ItemConfigFixture::Shop()); // W1 is played
    auto& data = MakeData();
    auto& game = MakeGame();
    data.AttachToGame(game);
    struct Row {
        const char* worn; // the boss's mask; empty: no boss this game
        const char* awarded;
    };
    // b1 belongs to W2 while W1 is played, so wearing it earns nothing.
    for (const Row& row : {Row{"a2", "a2"}, Row{"b1", ""}, Row{"", ""}}) {
        game.BeginPlay(); // forgets the last game's boss
        // An empty ID leaves currentMask as the start of the game cleared it, that is, without a
        // boss.
        if (*row.worn != 0) {
            data.currentMask = data.getMaskByID(row.worn);
        }
        const auto awarded = data.BossMaskOfPlayedWorld();
        EXPECT_EQ(awarded ? awarded->ID() : "", row.awarded) << row.worn;
    }
}

TEST_F(GameDataManagerTest, WithoutABankNoMaskIsOffered) {
    // No bank was made, so there are no worlds to read masks from; the queries must answer with an
    // empty list or null.
    auto& data = MakeData();
    EXPECT_TRUE(data.GetUnlockableMaskList().empty());
    EXPECT_EQ(data.GetRandomMask(), nullptr);
    EXPECT_EQ(data.GetMaskByUnavailable(), nullptr);
    EXPECT_EQ(data.getMaskByID("a1"), nullptr);
}

} // namespace
} // namespace Havlora
