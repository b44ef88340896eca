/*
 * Moves progress kept in a local file into a profile's store. Both public migrations read their
 * file through the retriever and hand it to Migrate, which fetches the stored progress, merges the
 * file into it, saves, and only then deletes the file. InjectBindings must run before either of
 * them, as it supplies both the store and the retriever; Merge needs neither.
 */
#include "game/stores/ProgressDataMigration.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bridge/profiles/Profile.h"
#include "game/stores/IGameProgressStore.h"

namespace Havlora {

namespace {

// An absent colour and an empty one both count as not chosen.
bool HasColour(const std::optional<std::string>& colour) {
    return colour && !colour->empty();
}

GameProgress WithColour(GameProgress progress, const std::string& favoriteColor) {
    if (!HasColour(progress.FavoriteColor)) {
        progress.FavoriteColor = favoriteColor;
    }
    return progress;
}

// Counts read from a file or the backend may be anything: a sum stops at the largest count.
std::int32_t Sum(std::int32_t a, std::int32_t b) {
    // Widened before adding, since a 32-bit sum could overflow: 2147483647 + 5 is 2147483652 here
    // and is cut back to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Keeps the order of into and appends the ids it lacks: {a, b} with {b, c} gives {a, b, c}.
void Unite(std::vector<std::string>& into, const std::vector<std::string>& from) {
    for (const std::string& id : from) {
        if (std::find(into.begin(), into.end(), id) == into.end()) {
            into.push_back(id);
        }
    }
}

void AddCounts(std::map<std::string, std::int32_t>& into, const std::map<std::string, std::int32_t>& from) {
    for (const auto& [world, count] : from) {
        // A world missing from into starts at 0, so {x: 3} with {x: 2, y: 4} gives {x: 5, y: 4}.
        auto& total = into[world];
        total = Sum(total, count);
    }
}

} // namespace

void ProgressDataMigration::InjectBindings(std::shared_ptr<IGameProgressStore> gameProgressStore,
                                           std::shared_ptr<LocalProgressRetriever> localProgress) {
    // Checked before either member changes, so a throw leaves earlier bindings whole. As both are
    // set together, the methods below test localProgress alone.
    if (gameProgressStore == nullptr || localProgress == nullptr) {
        throw std::invalid_argument("ProgressDataMigration: needs the progress store and the retriever");
    }
    this->gameProgressStore = std::move(gameProgressStore);
    this->localProgress = std::move(localProgress);
}

GameProgress
ProgressDataMigration::MigrateLocalProgressOfLocalProfile(const std::shared_ptr<Profile>& profile,
                                                          const std::string& favoriteColor) {
    if (localProgress == nullptr) {
        throw std::logic_error("ProgressDataMigration: used before InjectBindings");
    }
    return Migrate(profile, favoriteColor, localProgress->ReadLocalProgressOfLocalProfile());
}

GameProgress
ProgressDataMigration::MigrateLocalProgressOfRemoteProfile(const std::shared_ptr<Profile>& profile,
                                                           const std::string& favoriteColor) {
    if (localProgress == nullptr) {
        throw std::logic_error("ProgressDataMigration: used before InjectBindings");
    }
    // The profile decides which file is read, so it is needed before the retriever is asked.
    if (profile == nullptr) {
        throw std::invalid_argument("ProgressDataMigration::MigrateLocalProgressOfRemoteProfile: profile");
    }
    return Migrate(profile, favoriteColor, localProgress->ReadLocalProgressOfProfile(profile));
}

GameProgress ProgressDataMigration::Migrate(const std::shared_ptr<Profile>& profile,
                                            const std::string& favoriteColor,
                                            std::optional<LocalProgressRetriever::LocalFile> file) {
    if (!file) {
        // Nothing to move: the progress the profile has stays as it is, but a colour chosen for a
        // profile without one is kept with it, or the next read would forget it.
        GameProgress progress = gameProgressStore->Fetch(profile);
        if (!HasColour(progress.FavoriteColor) && !favoriteColor.empty()) {
            progress.FavoriteColor = favoriteColor;
            gameProgressStore->Save(profile, progress);
        }
        return progress;
    }
    // Writing the file and then deleting it as the source would lose it.
    if (gameProgressStore->LocalFileID(profile) == Profile::GetID(file->owner)) {
        // Merging would add the file to itself if the store reads it back: 10 diamonds would
        // become 20.
        return WithColour(std::move(file->progress), favoriteColor);
    }
    // The colour is taken from the store first, then from the file, then from favoriteColor.
    GameProgress merged = WithColour(Merge(gameProgressStore->Fetch(profile), file->progress), favoriteColor);
    // If Save throws, Delete is not reached and the file remains for another try.
    gameProgressStore->Save(profile, merged);
    localProgress->Delete(*file);
    return merged;
}

// Works on its own copy of account; a field not handled here keeps the account's value.
GameProgress ProgressDataMigration::Merge(GameProgress account, const GameProgress& offline) {
    account.Diamonds = Sum(account.Diamonds, offline.Diamonds);
    if (!HasColour(account.FavoriteColor)) {
        account.FavoriteColor = offline.FavoriteColor;
    }
    Unite(account.UnlockedMasks, offline.UnlockedMasks);
    Unite(account.ShopUnlockedMasks, offline.ShopUnlockedMasks);
    Unite(account.UnlockedBackgrounds, offline.UnlockedBackgrounds);
    Unite(account.ShopUnlockedBackgrounds, offline.ShopUnlockedBackgrounds);
    AddCounts(account.NumberOfGamesPlayedByWorld, offline.NumberOfGamesPlayedByWorld);
    AddCounts(account.NumberOfFinishedGamesByWorld, offline.NumberOfFinishedGamesByWorld);
    return account;
}

} // namespace Havlora
