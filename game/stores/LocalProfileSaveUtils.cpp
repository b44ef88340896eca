/*
 * Keeps one offline profile in a handful of settings keys and builds it again on request. The
 * account flag decides whether that profile exists: loading and removing both stop early while it
 * is 0. On the way in, the picture loader makes the avatar's URI relative. On the way out,
 * LoadAvatar checks the stored text and has the same loader make it absolute again.
 */
#include "game/stores/LocalProfileSaveUtils.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "game/stores/ProfilePersistentDataManager.h"

namespace Havlora {

namespace {

using Keys = ProfilePersistentDataManager;

// Whether the loader can resolve a stored relative path inside its storage. Resolved against a
// stand-in folder the same way, escapes and dot segments decoded, so a damaged setting is
// caught here instead of raising in the loader.
bool StaysInsideStorage(const Uri& relative) {
    if (!relative.IsWellFormed() || relative.IsAbsoluteUri()) {
        return false;
    }
    const std::filesystem::path folder = "/storage";
    // The base needs its trailing slash: standard URI resolution replaces whatever follows the
    // last slash, so without it the storage folder would drop out of the result.
    const Uri resolved = Uri("file:///storage/").Resolve(relative.OriginalString());
    // By the URI standard a reference such as "//host/a.png" has no scheme and is relative, yet
    // brings its own host.
    if (!resolved.Host().empty()) {
        return false;
    }
    const std::string path = resolved.LocalPath();
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    // Compared by path component, not by text: "../storage2/a.png" resolves to "/storage2/a.png",
    // which starts with the letters of the folder but gives "../storage2/a.png" here and is
    // refused. The check is purely lexical and does not touch the disk.
    const auto inside = std::filesystem::path(path).lexically_normal().lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

} // namespace

LocalProfileSaveUtils::LocalProfileSaveUtils(std::shared_ptr<IPictureLoader> mediaLoader,
                                             std::shared_ptr<IPersistentPrefs> prefs)
    : mediaLoader_(std::move(mediaLoader)), prefs_(std::move(prefs)) {
    // The members are tested because the parameters have already been moved from.
    if (mediaLoader_ == nullptr || prefs_ == nullptr) {
        throw std::invalid_argument("LocalProfileSaveUtils: needs a picture loader and prefs");
    }
}

bool LocalProfileSaveUtils::LocalProfileAvailable() {
    return LocalProfileAvailable(*prefs_);
}

bool LocalProfileSaveUtils::LocalProfileAvailable(IPersistentPrefs& prefs) {
    return prefs.GetInt(Keys::LocalAccountKey) != 0;
}

void LocalProfileSaveUtils::SaveLocalProfile(const TovixProfile& profile) {
    prefs_->SetInt(Keys::LocalAccountKey, 1);
    prefs_->SetString(Keys::FirstNameKey, profile.Name());
    prefs_->SetInt(Keys::AgeKey, profile.Age());
    prefs_->SetString(Keys::FavoriteColorKey, profile.FavoriteColor());
    // A default avatar writes an empty string, which replaces the path left by an earlier profile.
    // Any other avatar must have both its picture and PicUri set, as they are dereferenced here.
    prefs_->SetString(
        Keys::PictureKey,
        profile.HasDefaultAvatar()
            ? std::string()
            : mediaLoader_->GetPathRelativeToStorage(*profile.Avatar()->PicUri).OriginalString());
}

std::shared_ptr<TovixProfile> LocalProfileSaveUtils::LoadLocalProfile() {
    if (!LocalProfileAvailable()) {
        return nullptr;
    }
    MobileDebugView::LogInfo("Found local account");
    const int age = prefs_->GetInt(Keys::AgeKey);
    std::string name = prefs_->GetString(Keys::FirstNameKey);
    const std::string picture = prefs_->GetString(Keys::PictureKey);
    std::string color = prefs_->GetString(Keys::FavoriteColorKey);
    // A profile saved with an empty colour therefore comes back with the default one.
    if (color.empty()) {
        color = TovixProfile::DefaultFavoriteColor;
    }
    return std::make_shared<TovixProfile>(Profile::LocalProfileID, age, std::move(name), LoadAvatar(picture),
                                          std::move(color));
}

std::shared_ptr<Picture> LocalProfileSaveUtils::LoadAvatar(const std::string& stored) {
    if (stored.empty()) {
        return nullptr;
    }
    const Uri uri(stored);
    // A picture outside the storage was kept as its absolute URI.
    if (uri.IsAbsoluteUri()) {
        return Picture::Load(uri, *mediaLoader_);
    }
    if (!StaysInsideStorage(uri)) {
        MobileDebugView::LogWarning("LocalProfileSaveUtils: the stored avatar path '" + stored +
                                    "' leads out of the media storage; the local profile has no avatar");
        return nullptr;
    }
    return Picture::Load(mediaLoader_->GetAbsolutePathFromStorage(uri), *mediaLoader_);
}

void LocalProfileSaveUtils::RemoveLocalProfile() {
    if (!LocalProfileAvailable()) {
        return;
    }
    MobileDebugView::LogInfo("Remove local profile.");
    prefs_->SetInt(Keys::LocalAccountKey, 0);
}

} // namespace Havlora
