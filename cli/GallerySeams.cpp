/*
 * Reads the gallery out of the live scene, the data folder and the simulated backend, and reports
 * it both as text lines and as JSON. The report and the finger's target share one walk over the
 * thumbnail grid, so the K-th name reported is the K-th thumbnail that can be tapped, as long as
 * the grid has not changed in between. Nothing is cached: each call searches the loaded scenes
 * again.
 */
#include "cli/GallerySeams.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/gallery/PictureGalleryDisplay.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"
#include "cli/AppSession.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "platform/phone/SimulatedBackendWrapper.h"

namespace TovixCli {

namespace {

namespace fs = std::filesystem;
using Havlora::PictureGalleryDisplay;

// The gallery found may be hidden, so a caller that needs it on screen checks that itself, as
// Thumbnail does.
PictureGalleryDisplay* FindGallery(engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (auto* gallery = root->GetComponentInChildren<PictureGalleryDisplay>(true)) {
                return gallery;
            }
        }
    }
    return nullptr;
}

// A handle whose object has gone, or is marked destroyed, counts as not shown.
bool Shown(const engine::ObjectHandle& handle) {
    const auto object = handle.lock();
    return object != nullptr && !object->IsDestroyed() && object->ActiveInHierarchy();
}

// The file name a picture's URI ends with.
std::string FileOf(const std::string& uri) {
    // "a/b/c.png" gives "c.png"; a text without a slash is returned whole, so an empty one stays
    // empty.
    const auto slash = uri.find_last_of('/');
    return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

struct Thumb {
    // Borrowed from the grid, so it is for use at once and not to be kept over later frames.
    engine::SceneObject* object = nullptr;
    std::string uri;
};

// The thumbnails shown, first child first.
std::vector<Thumb> ThumbnailsOf(const PictureGalleryDisplay& gallery) {
    std::vector<Thumb> thumbs;
    const auto grid = gallery.panel.lock();
    if (grid == nullptr || grid->IsDestroyed()) {
        return thumbs;
    }
    // Tests the child's own active flag, not its parents': the thumbnails are still listed while
    // the whole gallery is hidden.
    for (const auto& child : grid->Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) {
            continue;
        }
        Thumb thumb{child.get(), ""};
        // The grid's children carry no URI, so it is looked up backwards from the object to its
        // key. A child without a match keeps an empty URI but still takes its place in the count.
        for (const auto& [uri, handle] : gallery._resources) {
            if (handle.lock() == child) {
                thumb.uri = ::Picture(nullptr, uri).URIAsString();
            }
        }
        thumbs.push_back(std::move(thumb));
    }
    return thumbs;
}

// No picture and a picture with an empty URI come out the same, as empty text.
std::string UriOf(const std::shared_ptr<::Picture>& picture) {
    return picture != nullptr ? picture->URIAsString() : std::string();
}

nlohmann::json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text);
}

} // namespace

AppReport GallerySeams::Gallery(AppSession& session) {
    AppReport report;
    report.record = nlohmann::json::object();
    // The phone's gallery, as files.
    std::vector<std::string> files;
    const fs::path folder = session.DataFolder() / AppSession::kGalleryFolder;
    // With an error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception, and the gallery is reported as empty.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(
                fmt::format("{} ({} bytes)", entry.path().filename().string(), entry.file_size()));
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    report.lines.push_back(
        fmt::format("phone's gallery: {}",
                    files.empty() ? std::string("empty") : fmt::format("{}", fmt::join(files, ", "))));
    report.record["files"] = files;

    // Without a gallery in the loaded scenes the record lacks these keys altogether, which differs
    // from an empty thumbnails array.
    if (const PictureGalleryDisplay* gallery = FindGallery(session.Engine())) {
        nlohmann::json thumbs = nlohmann::json::array();
        std::vector<std::string> names;
        for (const Thumb& thumb : ThumbnailsOf(*gallery)) {
            names.push_back(FileOf(thumb.uri));
            thumbs.push_back(FileOf(thumb.uri));
        }
        report.lines.push_back(
            fmt::format("thumbnails: {}{}{}",
                        names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", ")),
                        Shown(gallery->photoLoadingText) ? ", loading" : "",
                        Shown(gallery->advertisment) ? ", the advertisement shown" : ""));
        const std::string preview = UriOf(gallery->currentPic);
        report.lines.push_back(
            fmt::format("preview: {}", preview.empty() ? std::string("none") : FileOf(preview)));
        report.record["thumbnails"] = thumbs;
        report.record["loading"] = Shown(gallery->photoLoadingText);
        report.record["advertisement"] = Shown(gallery->advertisment);
        report.record["preview"] = TextOrNull(FileOf(preview));
    }

    const auto profile = session.Connector().CurrentProfile();
    const std::string avatar = profile != nullptr ? UriOf(profile->Avatar()) : std::string();
    std::string remote;
    if (profile != nullptr) {
        // Searches the profiles of all accounts for the current child's ID, since the profile
        // alone does not tell here which account holds it.
        for (const auto& account : session.Backend().Store().Accounts()) {
            for (const auto& record : session.Backend().Store().Profiles(account.id)) {
                if (record.id == profile->ID()) {
                    remote = record.pictureUrl;
                }
            }
        }
    }
    report.lines.push_back(fmt::format("avatar: {}; the backend's picture: {}",
                                       profile == nullptr ? std::string("no current child")
                                       : avatar.empty()   ? std::string("none")
                                                          : avatar,
                                       remote.empty() ? std::string("none") : remote));
    // Null stands both for no current child and for a child without an avatar; only the text line
    // above tells them apart.
    report.record["avatar"] = TextOrNull(avatar);
    report.record["backendPicture"] = TextOrNull(remote);
    return report;
}

AppItemTarget GallerySeams::Thumbnail(engine::Engine& engine, const std::string& place) {
    const PictureGalleryDisplay* gallery = FindGallery(engine);
    if (gallery == nullptr || !gallery->Object().ActiveInHierarchy()) {
        return {nullptr, nullptr, "neither the shop nor the gallery is showing"};
    }
    int k = 0;
    // The whole text must be a number: "3" passes, while "3x" stops short of the end, an empty
    // text or one too large for an int sets an error, and "0" falls below 1.
    const auto [end, failed] = std::from_chars(place.data(), place.data() + place.size(), k);
    if (failed != std::errc() || end != place.data() + place.size() || k < 1) {
        return {nullptr, nullptr,
                fmt::format("a picture of the gallery goes by its place from 1, not \"{}\"", place)};
    }
    const auto thumbs = ThumbnailsOf(*gallery);
    // k is at least 1 here, so the cast cannot wrap round. With 4 thumbnails, place 4 picks index
    // 3 and place 5 is refused.
    if (static_cast<std::size_t>(k) > thumbs.size()) {
        return {nullptr, nullptr,
                fmt::format("the gallery shows {} pictures, no picture {}", thumbs.size(), k)};
    }
    return {thumbs[static_cast<std::size_t>(k - 1)].object, nullptr, ""};
}

void GallerySeams::AddTo(AppViews& views) {
    views["gallery"] = AppView::Now(Gallery);
}

} // namespace TovixCli
