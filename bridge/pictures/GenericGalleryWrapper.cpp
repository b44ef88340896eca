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

GenericGalleryWrapper::GenericGalleryWrapper() : downloader_(std::make_shared<HttpImageDownloader>()) {}

void GenericGalleryWrapper::Awake() {
    GetEngine().Scenes().KeepAcrossLoads(Object());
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
    if (!path.has_value()) {
        return;
    }
    queue_.emplace_back(std::make_shared<Picture>(nullptr, type, path), std::move(callback));
    if (!enqueue) {
        StartDownload();
    }
}

void GenericGalleryWrapper::LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) {
    if (picture == nullptr || !picture->PicUri.has_value()) {
        return;
    }
    queue_.emplace_back(picture, nullptr);
    if (!enqueue) {
        StartDownload();
    }
}

void GenericGalleryWrapper::StartDownload() {
    if (queue_.empty() || isDownloading_) {
        return;
    }
    isDownloading_ = true;
    downloadPicturesCoroutine = StartRoutine(DownloadPictures());
}

void GenericGalleryWrapper::StopPicturesLoading() {
    if (downloadPicturesCoroutine.has_value()) {
        StopRoutine(*downloadPicturesCoroutine);
    }
    queue_.clear();
    isDownloading_ = false;
}

void GenericGalleryWrapper::Deliver(const DownloadQueueObject& entry, const Texture& texture) {
    entry.picture->UpdateCache(texture);
    if (entry.callback) {
        entry.callback(entry.picture);
    }
}

engine::Routine GenericGalleryWrapper::DownloadPictures() {
    isDownloading_ = true;
    while (!queue_.empty()) {
        const DownloadQueueObject entry = queue_.front();
        queue_.pop_front();
        if (!entry.uri().has_value()) {
            continue;
        }
        const Uri uri = *entry.uri();
        switch (entry.PicType()) {
        case PictureType::Avatar: {
            if (const auto cached = hAvatar.find(uri); cached != hAvatar.end()) {
                Deliver(entry, cached->second);
                break;
            }
            if (!uri.IsAbsoluteUri()) {
                Deliver(entry, resourceLoader_ ? resourceLoader_(uri.OriginalString()) : nullptr);
                break;
            }
            const auto fileName = CacheFileNameOf(uri);
            if (!fileName.has_value()) {
                break;
            }
            if (!IsInPersistentCache(*fileName)) {
                const std::string url = uri.AbsoluteUri();
                auto request = downloader_->Get(url);
                co_await engine::WaitUntil([&request] { return request->Done(); });
                auto result = request->TakeResult();
                request.reset();
                if (!SaveDownloadedAvatar(url, std::move(result), *fileName)) {
                    break;
                }
            }
            const fs::path path = fs::path(GetPersistentCacheFolder()) / *fileName;
            Report(false, "Loading from local: " + path.string());
            if (Texture texture = ReadAndDecode(path)) {
                Report(false, "local load avatar filePath = " + path.string());
                hAvatar[uri] = texture;
                Deliver(entry, texture);
            }
            break;
        }
        case PictureType::Gallery:
        case PictureType::Thumbnail: {
            Texture texture = LoadLocalFile(uri);
            if (texture && entry.PicType() == PictureType::Thumbnail) {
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
                Deliver(entry, texture);
            }
            co_await engine::NextFrame();
            break;
        }
        default:
            break;
        }
    }
    isDownloading_ = false;
}

std::optional<std::string> GenericGalleryWrapper::CacheFileNameOf(const Uri& uri) {
    try {
        return BackendPictureURI(uri, BackendPictureHosts::FromSettings(GetEngine().Settings()))
            .CacheFileName();
    } catch (const std::invalid_argument& refused) {
        Report(true, refused.what());
        return std::nullopt;
    }
}

bool GenericGalleryWrapper::SaveDownloadedAvatar(const std::string& url, HttpImageDownloader::Result result,
                                                 const std::string& fileName) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24, false);
    if (result.ok) {
        try {
            ImageCodec::LoadImage(*texture, result.body);
        } catch (const ImageDecodeError& error) {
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
    if (fs::exists(path, error)) {
        return true;
    }
    // Written aside and renamed, so a broken write never leaves a half file to be read later.
    const auto bytes = ImageCodec::EncodeToJPG(*texture, cacheJpegQuality);
    const fs::path temporary = folder / (fileName + ".part" + std::to_string(std::random_device{}()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

GenericGalleryWrapper::Texture GenericGalleryWrapper::LoadLocalFile(const Uri& uri) {
    if (!uri.IsAbsoluteUri()) {
        Report(true, "Not a local file URI: " + uri.OriginalString());
        return nullptr;
    }
    const fs::path path = uri.LocalPath();
    Report(false, "Loading from local: " + path.string());
    Texture texture = ReadAndDecode(path);
    if (texture) {
        Report(false, "local load avatar filePath = " + path.string());
    }
    return texture;
}

GenericGalleryWrapper::Texture GenericGalleryWrapper::ReadAndDecode(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(true, "Could not read " + path.string());
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24, false);
    try {
        ImageCodec::LoadImage(*texture, bytes);
    } catch (const ImageDecodeError& error) {
        Report(true, "Could not decode " + path.string() + ": " + error.what());
        return nullptr;
    }
    return texture;
}

// ---- storage ----

fs::path GenericGalleryWrapper::PersistentDataPath() const {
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
    std::error_code error;
    return fs::is_regular_file(fs::path(GetPersistentCacheFolder()) / fileName, error);
}

void GenericGalleryWrapper::ClearPersistentCache() {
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

Uri StorageBase(const fs::path& folder) {
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.ends_with('/')) {
        text.pop_back();
    }
    return Uri::FromFilePath(text);
}

} // namespace

Uri GenericGalleryWrapper::GetPathRelativeToStorage(const Uri& absoluteUri) const {
    return Uri(StorageBase(PersistentDataPath()).MakeRelative(absoluteUri));
}

Uri GenericGalleryWrapper::GetAbsolutePathFromStorage(const Uri& relativeUri) const {
    return StorageBase(PersistentDataPath()).Resolve(relativeUri.OriginalString());
}

void GenericGalleryWrapper::Report(bool error, const std::string& text) {
    GetEngine().Report(error ? engine::Severity::Error : engine::Severity::Info, text);
}

} // namespace Havlora
