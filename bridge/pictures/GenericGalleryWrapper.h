#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bridge/pictures/BackendPictureURI.h"
#include "bridge/pictures/HttpImageDownloader.h"
#include "bridge/pictures/IPictureLoader.h"
#include "bridge/pictures/Picture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The picture loader: one request at a time from a queue, on the main thread across frames.
// Avatars come from memory, built-in resources, the disk cache or the backend over HTTP;
// gallery photos and thumbnails from local files. The gallery operations themselves belong to
// the platform variants.
class GenericGalleryWrapper : public engine::Component, public IPictureLoader {
public:
    using Texture = Picture::Texture;
    // A built-in picture by its resource path; null when there is none.
    using ResourceLoader = std::function<Texture(const std::string& path)>;

    static constexpr const char* cacheFolderName = "AvatarCache";
    // The app's persistent data folder; tests point it at a folder of their own.
    static constexpr const char* persistentDataPathKey = "PersistentDataPath";
    static constexpr int cacheJpegQuality = 90;

    class DownloadQueueObject {
    public:
        DownloadQueueObject(std::shared_ptr<Picture> picture, PictureCallback callback)
            : picture(std::move(picture)), callback(std::move(callback)) {}

        const std::optional<Uri>& uri() const { return picture->PicUri; }
        PictureType PicType() const { return picture->PicType; }
        bool IsResource() const { return uri().has_value() && !uri()->IsAbsoluteUri(); }

        std::shared_ptr<Picture> picture;
        PictureCallback callback;
    };

    // The gallery operations of the device.
    virtual std::string SaveImageToGallery(const engine::Texture2D& texture) = 0;
    virtual std::string SaveImageToGallery(const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::string SaveThumbmailsToGallery(const engine::Texture2D& texture, std::int32_t index) = 0;
    virtual std::vector<std::string> GetAllGalleryImagePaths(const std::string& searchPattern) = 0;
    virtual void RemoveImage(const std::string& imageName) = 0;

    void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                     bool enqueue) override;
    void LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) override;
    Uri GetPathRelativeToStorage(const Uri& absoluteUri) const override;
    Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const override;

    // Starts the download routine when there is work and it is not running.
    virtual void StartDownload();
    // Stops the routine (an answer in flight is dropped), empties the queue.
    virtual void StopPicturesLoading();

    void ClearPersistentCache();
    std::string GetPersistentCacheFolder() const;
    bool IsInMemoryCache(const Uri& uri) const { return hAvatar.contains(uri); }
    bool IsInPersistentCache(const std::string& fileName) const;

    // The setting, else a folder in the user's data directory.
    std::filesystem::path PersistentDataPath() const;
    void SetResourceLoader(ResourceLoader loader) { resourceLoader_ = std::move(loader); }
    void SetDownloader(std::shared_ptr<HttpImageDownloader> downloader);
    HttpImageDownloader& Downloader() { return *downloader_; }

    bool IsDownloading() const { return isDownloading_; }
    std::size_t QueueSize() const { return queue_.size(); }

protected:
    GenericGalleryWrapper();
    // The loader lives for the whole run.
    void Awake() override;

private:
    engine::Routine DownloadPictures();
    // The avatar's texture for one entry, or none when nothing is to be delivered.
    std::optional<std::string> CacheFileNameOf(const Uri& uri);
    // False, with the failure logged, when nothing was kept.
    bool SaveDownloadedAvatar(const std::string& url, HttpImageDownloader::Result result,
                              const std::string& fileName);
    // A gallery file decoded, or none when it cannot be read.
    Texture LoadLocalFile(const Uri& uri);
    Texture ReadAndDecode(const std::filesystem::path& path);
    static void Deliver(const DownloadQueueObject& entry, const Texture& texture);
    void Report(bool error, const std::string& text);

    std::unordered_map<Uri, Texture> hAvatar;
    std::deque<DownloadQueueObject> queue_;
    bool isDownloading_ = false;
    std::optional<engine::RoutineId> downloadPicturesCoroutine;
    ResourceLoader resourceLoader_;
    std::shared_ptr<HttpImageDownloader> downloader_;
};

} // namespace Havlora
