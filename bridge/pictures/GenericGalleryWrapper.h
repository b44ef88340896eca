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

    static constexpr const char* cacheFolderName = "AvatarCache";
    // The app's persistent data folder; tests point it at a folder of their own.
    static constexpr const char* persistentDataPathKey = "PersistentDataPath";
    static constexpr int cacheJpegQuality = 90;
    // Built-in pictures are PNG assets named by their resource path plus this.
    static constexpr const char* resourceExtension = ".png";

    class DownloadQueueObject {
    public:
        DownloadQueueObject(std::shared_ptr<Picture> picture, PictureCallback callback,
                            PictureCallback onFailure = nullptr)
            : picture(std::move(picture)), callback(std::move(callback)), onFailure(std::move(onFailure)) {}

        const std::optional<Uri>& uri() const { return picture->PicUri; }
        PictureType PicType() const { return picture->PicType; }
        bool IsResource() const { return uri().has_value() && !uri()->IsAbsoluteUri(); }

        std::shared_ptr<Picture> picture;
        PictureCallback callback;
        // Told, with the picture left without texture, when nothing can be delivered for it.
        PictureCallback onFailure;
    };

    // The gallery operations of the device.
    virtual std::string SaveImageToGallery(const engine::Texture2D& texture) = 0;
    virtual std::string SaveImageToGallery(const std::vector<std::uint8_t>& bytes) = 0;
    virtual std::string SaveThumbmailsToGallery(const engine::Texture2D& texture, std::int32_t index) = 0;
    virtual std::vector<std::string> GetAllGalleryImagePaths(const std::string& searchPattern) = 0;
    virtual void RemoveImage(const std::string& imageName) = 0;

    void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                     bool enqueue) override;
    // As above; `onFailure` receives the picture, still without texture, when it cannot be
    // loaded, so a caller counting its deliveries is told of every request.
    virtual void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                             PictureCallback onFailure, bool enqueue);
    void LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) override;
    // Relative URIs name files inside the persistent data folder. One whose resolution would
    // leave the folder, or that is not well formed, throws std::invalid_argument; an absolute
    // URI outside the folder is given back unchanged.
    Uri GetPathRelativeToStorage(const Uri& absoluteUri) const override;
    Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const override;

    // Starts the download routine when there is work, it is not running and the loader is
    // active; a loader that becomes active again goes on with its queue.
    virtual void StartDownload();
    // Stops the routine (an answer in flight is dropped), empties the queue.
    virtual void StopPicturesLoading();

    void ClearPersistentCache();
    std::string GetPersistentCacheFolder() const;
    bool IsInMemoryCache(const Uri& uri) const { return hAvatar.contains(uri); }
    bool IsInPersistentCache(const std::string& fileName) const;

    // The setting, else a folder in the user's data directory.
    std::filesystem::path PersistentDataPath() const;
    void SetDownloader(std::shared_ptr<HttpImageDownloader> downloader);
    HttpImageDownloader& Downloader() { return *downloader_; }

    bool IsDownloading() const { return isDownloading_; }
    std::size_t QueueSize() const { return queue_.size(); }

protected:
    GenericGalleryWrapper();
    // The loader lives for the whole run.
    void Awake() override;
    void OnEnable() override;
    // The engine has stopped the routine; the entry it held goes back to the queue's front.
    void OnDisable() override;

private:
    // One run over the queue; it ends as soon as `run` is no longer the current one.
    engine::Routine DownloadPictures(std::uint64_t run);
    // The checked backend URL of an avatar, or none (logged) when it is no backend picture.
    std::optional<BackendPictureURI> BackendPictureOf(const Uri& uri);
    // False, with the failure logged, when nothing was kept.
    bool SaveDownloadedAvatar(const std::string& url, HttpImageDownloader::Result result,
                              const std::string& fileName);
    // A gallery file decoded, or none when it cannot be read; only "file:" URIs are read.
    Texture LoadLocalFile(const Uri& uri, PictureType type);
    // The built-in picture of that resource path from the engine's assets, or none (logged when
    // it exists but cannot be read).
    Texture LoadResource(const std::string& path);
    // The persistent data folder, absolute and normalised.
    std::filesystem::path StorageFolder() const;
    // The file decoded within the bound of that use of a picture, or none (logged).
    Texture ReadAndDecode(const std::filesystem::path& path, PictureType type);
    static void Deliver(const DownloadQueueObject& entry, const Texture& texture);
    void Report(bool error, const std::string& text);

    std::unordered_map<Uri, Texture> hAvatar;
    std::deque<DownloadQueueObject> queue_;
    // The entry the routine is working on, out of the queue.
    std::optional<DownloadQueueObject> current_;
    bool isDownloading_ = false;
    // Counts starts and stops of the routine, so a stopped run knows it is no longer wanted.
    std::uint64_t run_ = 0;
    std::optional<engine::RoutineId> downloadPicturesCoroutine;
    std::shared_ptr<HttpImageDownloader> downloader_;
};

} // namespace Havlora
