/*
 * Loads pictures one after another from a queue: avatars from memory, built-in resources or the
 * backend by way of a disk cache, gallery pictures and thumbnails from local files. LoadPicture
 * appends an entry and may start the DownloadPictures routine, which works until the queue is
 * empty and hands results to the callbacks. isDownloading_ keeps a second run from starting, while
 * the run_ counter tells a run whose callback stopped it that it is over. The storage methods at
 * the end choose the data folder and convert file URIs to and from references relative to it.
 */
#include "bridge/pictures/GenericGalleryWrapper.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "bridge/pictures/ImageCodec.h"
#include "core/utils/TextureScaler.h"
#include "engine/Engine.h"

namespace Havlora {

namespace fs = std::filesystem;

namespace {

// Outside text for the log, its control bytes escaped.
std::string Printable(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would count as negative
        // and be escaped, breaking UTF-8 text. A line feed becomes "\x0A".
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace

GenericGalleryWrapper::GenericGalleryWrapper() : downloader_(std::make_shared<HttpImageDownloader>()) {}

void GenericGalleryWrapper::Awake() {
    // The queue and the avatars in memory belong to this component, so its object has to outlive a
    // scene change.
    GetEngine().Scenes().KeepAcrossLoads(Object());
}

void GenericGalleryWrapper::OnEnable() {
    // Takes up entries that were queued while the component was inactive or put back by OnDisable.
    StartDownload();
}

void GenericGalleryWrapper::OnDisable() {
    // The entry in progress goes back to the front, so it is the first to be tried again. An entry
    // whose callback is running is no longer in current_ and is not repeated.
    if (current_.has_value()) {
        queue_.push_front(std::move(*current_));
        current_.reset();
    }
    downloadPicturesCoroutine.reset();
    isDownloading_ = false;
    // If a callback disabled the component, its run sees the changed number on return and ends.
    ++run_;
}

void GenericGalleryWrapper::SetDownloader(std::shared_ptr<HttpImageDownloader> downloader) {
    if (downloader == nullptr) {
        throw std::invalid_argument("GenericGalleryWrapper::SetDownloader: no downloader");
    }
    downloader_ = std::move(downloader);
}

// ---- queue ----

void GenericGalleryWrapper::LoadPicture(const std::optional<Uri>& path, PictureType type,
                                        PictureCallback callback, bool enqueue) {
    LoadPicture(path, type, std::move(callback), nullptr, enqueue);
}

void GenericGalleryWrapper::LoadPicture(const std::optional<Uri>& path, PictureType type,
                                        PictureCallback callback, PictureCallback onFailure, bool enqueue) {
    // A missing path is dropped silently: neither callback is called.
    if (!path.has_value()) {
        return;
    }
    queue_.emplace_back(std::make_shared<Picture>(nullptr, type, path), std::move(callback),
                        std::move(onFailure));
    // With enqueue set, the entry waits for a run already going or for the next StartDownload.
    if (!enqueue) {
        StartDownload();
    }
}

void GenericGalleryWrapper::LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) {
    if (picture == nullptr || !picture->PicUri.has_value()) {
        return;
    }
    // No callbacks here: the caller sees the result through the texture cached in its own Picture.
    queue_.emplace_back(picture, nullptr);
    if (!enqueue) {
        StartDownload();
    }
}

void GenericGalleryWrapper::StartDownload() {
    // A run in progress needs no restart, since its loop looks at the queue again after each
    // entry.
    if (queue_.empty() || isDownloading_ || !IsActiveAndEnabled()) {
        return;
    }
    // Set before the routine starts: should the routine get to its end within StartRoutine,
    // setting the flag afterwards would leave it true with no run going.
    isDownloading_ = true;
    downloadPicturesCoroutine = StartRoutine(DownloadPictures(++run_));
}

// Unlike OnDisable, this forgets the waiting entries and the one in progress, without calling
// their callbacks.
void GenericGalleryWrapper::StopPicturesLoading() {
    if (downloadPicturesCoroutine.has_value()) {
        StopRoutine(*downloadPicturesCoroutine);
        downloadPicturesCoroutine.reset();
    }
    queue_.clear();
    current_.reset();
    isDownloading_ = false;
    ++run_;
}

void GenericGalleryWrapper::Deliver(const DownloadQueueObject& entry, const Texture& texture) {
    // The picture gets its texture before the callback, which receives the picture alone and reads
    // the texture from it.
    entry.picture->UpdateCache(texture);
    if (entry.callback) {
        entry.callback(entry.picture);
    }
}

// The run number is a by-value parameter, so it keeps the value from the start while run_ moves
// on.
engine::Routine GenericGalleryWrapper::DownloadPictures(std::uint64_t run) {
    while (!queue_.empty()) {
        current_ = queue_.front();
        queue_.pop_front();
        // A copy of its own, because current_ is emptied before delivery and the entry is still
        // needed after it.
        const DownloadQueueObject entry = *current_;
        // A texture (possibly none) to deliver, or nothing at all.
        std::optional<Texture> delivery;
        const bool local =
            entry.PicType() == PictureType::Gallery || entry.PicType() == PictureType::Thumbnail;
        // Tested before the picture type, so malformed text reaches neither the resource, network
        // nor file branch.
        if (entry.uri().has_value() && !entry.uri()->IsWellFormed()) {
            Report(true, "Not a valid picture URI: " + Printable(entry.uri()->OriginalString()));
        } else if (entry.uri().has_value() && entry.PicType() == PictureType::Avatar) {
            const Uri uri = *entry.uri();
            // Avatars decoded earlier come from memory, without another look at the disk.
            if (const auto cached = hAvatar.find(uri); cached != hAvatar.end()) {
                delivery = cached->second;
            } else if (!uri.IsAbsoluteUri()) {
                // A relative avatar URI names a built-in picture. Even a null result counts as a
                // delivery here, so the normal callback runs and not onFailure.
                delivery = LoadResource(uri.OriginalString());
            } else if (const auto picture = BackendPictureOf(uri)) {
                const std::string fileName = picture->CacheFileName();
                bool kept = IsInPersistentCache(fileName);
                if (!kept) {
                    auto request = downloader_->Get(picture->Url());
                    // The routine waits across frames until the request is done. The request is a
                    // local of the routine and stays alive while it is suspended, so the captured
                    // reference remains valid.
                    co_await engine::WaitUntil([&request] { return request->Done(); });
                    auto result = request->TakeResult();
                    request.reset();
                    kept = SaveDownloadedAvatar(picture->Url(), std::move(result), fileName);
                }
                if (kept) {
                    const fs::path path = fs::path(GetPersistentCacheFolder()) / fileName;
                    Report(false, "Loading from local: " + path.string());
                    // A fresh download is read back from the cache file as well, so both ways
                    // share one decoding path. If reading fails, delivery stays empty and the
                    // entry counts as failed.
                    if (Texture texture = ReadAndDecode(path, PictureType::Avatar)) {
                        Report(false, "local load avatar filePath = " + path.string());
                        hAvatar[uri] = texture;
                        delivery = texture;
                    }
                }
            }
        } else if (entry.uri().has_value() && local) {
            const Uri uri = *entry.uri();
            Texture texture = LoadLocalFile(uri, entry.PicType());
            if (texture && entry.PicType() == PictureType::Thumbnail) {
                // A fifth of each side, rounded down: 1000 by 800 becomes 200 by 160. A side under
                // 5 pixels gives 0, which is refused below.
                const int width = texture->Width() / 5;
                const int height = texture->Height() / 5;
                if (width > 0 && height > 0) {
                    TovixCore::TextureScaler::Rescale(*texture, width, height, true);
                } else {
                    Report(true, "Picture too small for a thumbnail: " + uri.AbsoluteUri());
                    texture = nullptr;
                }
            }
            if (texture) {
                delivery = texture;
            }
        }
        // Done with before delivering: a callback may stop or deactivate the loader.
        current_.reset();
        // Without a delivery and without onFailure the entry ends silently, apart from what was
        // logged.
        if (delivery.has_value() || entry.onFailure) {
            if (delivery.has_value()) {
                Deliver(entry, *delivery);
            } else {
                entry.onFailure(entry.picture);
            }
            // The callback stopped this run (and may have started another): it ends here.
            if (run != run_) {
                // Leaves isDownloading_ alone: it was cleared by whoever stopped this run, and may
                // since have been set for a new one.
                co_return;
            }
        }
        // Local files are read and decoded without a pause, so a frame is let through after each,
        // failed ones included, to keep a long queue from blocking one frame.
        if (local && entry.uri().has_value()) {
            co_await engine::NextFrame();
        }
    }
    // Reached when the queue has run dry; a stopped run has its flag cleared by OnDisable or
    // StopPicturesLoading.
    isDownloading_ = false;
}

std::optional<BackendPictureURI> GenericGalleryWrapper::BackendPictureOf(const Uri& uri) {
    // The hosts are read from the settings at each call, so a changed setting applies from the
    // next avatar on.
    auto picture =
        BackendPictureURI::TryParse(uri, BackendPictureHosts::FromSettings(GetEngine().Settings()));
    if (!picture.has_value()) {
        Report(true, "BackendPictureURI: '" + uri.AbsoluteUri() + "' is not a backend picture URL");
    }
    return picture;
}

// Returns whether the cache holds the file afterwards, not whether this call wrote it.
bool GenericGalleryWrapper::SaveDownloadedAvatar(const std::string& url, HttpImageDownloader::Result result,
                                                 const std::string& fileName) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24, false);
    if (result.ok) {
        try {
            ImageCodec::LoadImage(*texture, result.body,
                                  DecodeLimits::For(PictureType::Avatar, GetEngine().Settings()));
        } catch (const ImageDecodeError& error) {
            // A body that cannot be decoded is treated like a failed download, so one report
            // covers both and nothing undecodable is cached.
            result.ok = false;
            result.error = error.what();
        }
    }
    if (!result.ok) {
        Report(true, "Download for " + url + "failed because " + result.error);
        return false;
    }
    Report(false, "Downloaded from " + url);

    const fs::path folder = GetPersistentCacheFolder();
    const fs::path path = folder / fileName;
    std::error_code error;
    fs::create_directories(folder, error);
    // A file that is already there is kept, and the new download is not written. A failure to
    // create the folder is not tested above; it shows when the temporary file cannot be opened.
    if (fs::exists(path, error)) {
        return true;
    }
    // Written aside and renamed, so a broken write never leaves a half file to be read later.
    const auto bytes = ImageCodec::EncodeToJPG(*texture, cacheJpegQuality);
    // The random number makes it unlikely that two writers of the same avatar share a temporary
    // file. It lies in the same folder, so the rename stays within one file system.
    const fs::path temporary = folder / (fileName + ".part" + std::to_string(std::random_device{}()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, because a full disk may not show until the buffered bytes are
        // flushed.
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            Report(true, "Could not write the avatar cache file " + path.string());
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        Report(true, "Could not write the avatar cache file " + path.string());
        return false;
    }
    Report(false, "local save avatar filePath = " + path.string());
    return true;
}

GenericGalleryWrapper::Texture GenericGalleryWrapper::LoadLocalFile(const Uri& uri, PictureType type) {
    // Accepts a file URI with no host or with "localhost"; a relative URI or another machine's
    // file is refused.
    if (!uri.IsAbsoluteUri() || uri.Scheme() != "file" ||
        (!uri.Host().empty() && uri.Host() != "localhost")) {
        Report(true, "Not a local file URI: " + uri.OriginalString());
        return nullptr;
    }
    const std::string localPath = uri.LocalPath();
    // The system call would stop at a zero byte and open a shorter path than the one checked and
    // logged.
    if (localPath.find('\0') != std::string::npos) {
        Report(true, "Not a local file path: " + uri.OriginalString());
        return nullptr;
    }
    const fs::path path = localPath;
    Report(false, "Loading from local: " + path.string());
    Texture texture = ReadAndDecode(path, type);
    if (texture) {
        Report(false, "local load avatar filePath = " + path.string());
    }
    return texture;
}

GenericGalleryWrapper::Texture GenericGalleryWrapper::LoadResource(const std::string& path) {
    // The path comes with the picture, maybe from the backend: one the assets would refuse names
    // no resource.
    const fs::path relative(path);
    // Normalising shows where the path leads: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and is refused.
    const fs::path normal = relative.lexically_normal();
    if (path.find('\0') != std::string::npos || relative.has_root_path() ||
        (!normal.empty() && *normal.begin() == "..")) {
        Report(true, "Not a built-in picture path: " + Printable(path));
        return nullptr;
    }
    const engine::Resources& assets = GetEngine().Assets();
    const std::string file = path + resourceExtension;
    // A missing resource returns null without a log line, unlike one that exists but cannot be
    // read or decoded.
    if (!assets.Exists(file)) {
        return nullptr;
    }
    auto bytes = assets.LoadBytes(file);
    if (!bytes) {
        Report(true, "Could not read the built-in picture " + bytes.error());
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32, false);
    try {
        // Built-in pictures are avatars.
        ImageCodec::LoadImage(*texture, *bytes,
                              DecodeLimits::For(PictureType::Avatar, GetEngine().Settings()));
    } catch (const ImageDecodeError& error) {
        Report(true, "Could not decode the built-in picture " + file + ": " + error.what());
        return nullptr;
    }
    return texture;
}

GenericGalleryWrapper::Texture GenericGalleryWrapper::ReadAndDecode(const fs::path& path, PictureType type) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(true, "Could not read " + path.string());
        return nullptr;
    }
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24, false);
    try {
        // The limits follow the picture type, so the same file may be accepted as one type and
        // refused as another.
        ImageCodec::LoadImage(*texture, bytes, DecodeLimits::For(type, GetEngine().Settings()));
    } catch (const ImageDecodeError& error) {
        Report(true, "Could not decode " + path.string() + ": " + error.what());
        return nullptr;
    }
    return texture;
}

// ---- storage ----

fs::path GenericGalleryWrapper::PersistentDataPath() const {
    // The setting wins, then the home folder, then the system's temporary folder. An empty HOME
    // counts as unset; "/home/user" gives "/home/user/.local/share/Tovix".
    const std::string configured = GetEngine().Settings().GetString(persistentDataPathKey);
    if (!configured.empty()) {
        return configured;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "Tovix";
    }
    return fs::temp_directory_path() / "Tovix";
}

std::string GenericGalleryWrapper::GetPersistentCacheFolder() const {
    return (PersistentDataPath() / cacheFolderName).string();
}

bool GenericGalleryWrapper::IsInPersistentCache(const std::string& fileName) const {
    // With the error code overload a folder that cannot be read does not throw: it reads as not
    // cached, and the avatar is downloaded again.
    std::error_code error;
    return fs::is_regular_file(fs::path(GetPersistentCacheFolder()) / fileName, error);
}

void GenericGalleryWrapper::ClearPersistentCache() {
    // Removes the disk folder alone. Avatars in hAvatar stay and are still delivered from memory.
    const fs::path folder = GetPersistentCacheFolder();
    std::error_code error;
    if (!fs::exists(folder, error)) {
        return;
    }
    fs::remove_all(folder, error);
    if (error) {
        Report(true, "Could not clear " + folder.string() + ": " + error.message());
    }
}

namespace {

// The folder as a base URI with its closing "/", so references resolve inside it.
Uri StorageBase(const fs::path& folder) {
    std::string text = folder.string();
    // Resolving replaces whatever follows the last "/" of the base: against "/data/Tovix", "a.jpg"
    // would become "/data/a.jpg" instead of a file inside the folder.
    if (!text.ends_with('/')) {
        text += '/';
    }
    return Uri::FromFilePath(text);
}

// A local file URI whose decoded path, dot segments and escapes included, stays in the folder.
bool IsInside(const Uri& uri, const fs::path& folder) {
    if (!uri.IsAbsoluteUri() || uri.Scheme() != "file" || !uri.Host().empty()) {
        return false;
    }
    const std::string path = uri.LocalPath();
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    // For the folder "/data/Tovix", "/data/Tovix/../x" normalises to "/data/x" and gives "../x",
    // which is outside. The folder itself gives "." and counts as inside. The comparison is on
    // text, so symbolic links are not followed.
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

fs::path GenericGalleryWrapper::StorageFolder() const {
    // IsInside compares paths part by part, so the folder has to be absolute and free of dot
    // segments.
    return fs::absolute(PersistentDataPath()).lexically_normal();
}

Uri GenericGalleryWrapper::GetPathRelativeToStorage(const Uri& absoluteUri) const {
    const fs::path folder = StorageFolder();
    // A URI outside the storage folder comes back unchanged, so callers may get an absolute one.
    if (!IsInside(absoluteUri, folder)) {
        return absoluteUri;
    }
    return Uri(StorageBase(folder).MakeRelative(absoluteUri));
}

Uri GenericGalleryWrapper::GetAbsolutePathFromStorage(const Uri& relativeUri) const {
    const fs::path folder = StorageFolder();
    if (!relativeUri.IsWellFormed()) {
        throw std::invalid_argument("GetAbsolutePathFromStorage: '" + relativeUri.OriginalString() +
                                    "' is not a URI reference");
    }
    Uri resolved = StorageBase(folder).Resolve(relativeUri.OriginalString());
    // Checked after resolving, when the dot segments have taken effect: "../x" throws here, while
    // "pics/a.jpg" gives the file URI inside the folder.
    if (!IsInside(resolved, folder)) {
        throw std::invalid_argument("GetAbsolutePathFromStorage: '" + relativeUri.OriginalString() +
                                    "' leads out of " + folder.string());
    }
    return resolved;
}

void GenericGalleryWrapper::Report(bool error, const std::string& text) {
    GetEngine().Report(error ? engine::Severity::Error : engine::Severity::Info, text);
}

} // namespace Havlora
