/*
 * Exercises a store that holds one progress in memory, drawn from a seed, and hands it to
 * whichever profile asks. The tests check the drawn values against their ranges over many seeds,
 * that a seed repeats its result, and that a save replaces the progress for other profiles too.
 * Saves and fetches are logged under their own tags. The config must offer at least one world, or
 * construction throws.
 */
#include "game/stores/MockExternalAppDataStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ProgressStoresFixture.h"

namespace {

using namespace stores_test;
using Havlora::MockExternalAppDataStore;

// A prefix of the list, or the whole list when `whole` is allowed.
bool IsPrefix(const Ids& part, const Ids& all, bool whole) {
    // The length test must come first: std::equal gets no end for the second list and would read
    // past it if part were longer. With whole false, {m1, m2} out of {m1, m2, m3} passes, but all
    // three fail.
    return part.size() <= all.size() && (whole || part.size() < all.size()) &&
           std::equal(part.begin(), part.end(), all.begin());
}

TEST(MockExternalAppDataStoreTest, RandomProgressStaysInItsRanges) {
    const auto config = ThreeWorlds();
    const Ids allMasks{"a1", "a2", "b1", "c1", "c2"};
    const std::set<std::string> colours{"yellow", "blue", "red", "green"};
    auto logger = std::make_shared<Havlora::Logger>();
    // Gathers the list sizes over all seeds. With five world masks and the full list excluded, the
    // sizes 0 to 4 remain, and the check after the loop wants each of them.
    std::set<std::size_t> maskCounts;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        MockExternalAppDataStore mock(config, logger, seed);
        const GameProgress p = mock.Fetch(nullptr);
        EXPECT_TRUE(IsPrefix(p.UnlockedMasks, allMasks, false)) << "never every world mask";
        maskCounts.insert(p.UnlockedMasks.size());
        for (const auto& [world, games] : p.NumberOfGamesPlayedByWorld) {
            // A world counts as owned when its first background is unlocked; it then has 5 games,
            // otherwise 0. Calling front() needs each world to have a background.
            const auto backgrounds = config->BackgroundsForWorld(world);
            const bool owned = std::find(p.UnlockedBackgrounds.begin(), p.UnlockedBackgrounds.end(),
                                         backgrounds.front()) != p.UnlockedBackgrounds.end();
            EXPECT_EQ(games, owned ? 5 : 0) << world;
        }
        EXPECT_EQ(p.NumberOfGamesPlayedByWorld.size(), 3u);
        EXPECT_GE(p.Diamonds, 0);
        EXPECT_LT(p.Diamonds, 5000);
        ASSERT_TRUE(p.FavoriteColor.has_value());
        EXPECT_TRUE(colours.contains(*p.FavoriteColor)) << *p.FavoriteColor;
        // The shop lists stop short of the full list as well: at most two of three masks and one
        // of two backgrounds.
        EXPECT_TRUE(IsPrefix(p.ShopUnlockedMasks, {"m1", "m2", "m3"}, false));
        EXPECT_TRUE(IsPrefix(p.ShopUnlockedBackgrounds, {"castle", "moon"}, false));
    }
    EXPECT_EQ(maskCounts, (std::set<std::size_t>{0, 1, 2, 3, 4})) << "every count below five is drawn";
}

TEST(MockExternalAppDataStoreTest, ASeedGivesTheSameProgress) {
    const auto config = ThreeWorlds();
    auto logger = std::make_shared<Havlora::Logger>();
    MockExternalAppDataStore first(config, logger, 42);
    MockExternalAppDataStore second(config, logger, 42);
    // The profiles differ on purpose: the seed alone decides the progress.
    EXPECT_EQ(Json(first.Fetch(nullptr)), Json(second.Fetch(Remote(1001))));
}

TEST(MockExternalAppDataStoreTest, OneProgressForEveryProfileLogged) {
    auto logger = std::make_shared<Havlora::Logger>();
    MockExternalAppDataStore mock(ThreeWorlds(), logger, 7);
    const GameProgress saved = Progress(12, {"a1"}, "red");
    mock.Save(Remote(1001), saved);
    EXPECT_EQ(Json(mock.Fetch(Remote(2002))), Json(saved));
    EXPECT_EQ(Json(mock.Fetch(nullptr)), Json(saved));

    const auto lines = logger->Logs();
    // One save and two fetches give three entries, oldest first, so the iterator meets the save
    // before a fetch.
    ASSERT_EQ(lines.size(), 3u);
    auto entry = lines.begin();
    EXPECT_EQ(entry->Tag, "ExternalAppData Save");
    EXPECT_EQ(entry->Level, Havlora::LogLevel::Info);
    EXPECT_EQ(nlohmann::json::parse(entry->Message)["Diamonds"], 12);
    EXPECT_EQ((++entry)->Tag, "ExternalAppData Fetch");
}

TEST(MockExternalAppDataStoreTest, CannotBeMadeWithoutAWorld) {
    // The repository still holds the mask m1 outside its levels, so the exception comes from the
    // missing worlds.
    const auto none =
        std::make_shared<const WorldConfigRepository>(WorldConfigRepository::Levels_t{}, World({"m1"}, {}));
    EXPECT_THROW(MockExternalAppDataStore(none, std::make_shared<Havlora::Logger>(), 1),
                 std::invalid_argument);
}

} // namespace
