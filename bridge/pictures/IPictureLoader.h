#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "bridge/pictures/Uri.h"

class Picture;
enum class PictureType : std::int32_t;

// Fills pictures with their textures, one request at a time; results arrive on later frames.
class IPictureLoader {
public:
    using PictureCallback = std::function<void(const std::shared_ptr<Picture>&)>;

    IPictureLoader() = default;
    IPictureLoader(const IPictureLoader&) = delete;
    IPictureLoader& operator=(const IPictureLoader&) = delete;
    virtual ~IPictureLoader() = default;

    // A new picture of that URI and type; the callback receives it once its texture is set.
    // A URI of none is ignored.
    virtual void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                             bool enqueue) = 0;
    // (Re)loads an existing picture; its texture arrives through PictureUpdated. One whose URI is
    // none is ignored.
    virtual void LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) = 0;
    // Between absolute URIs and URIs relative to the app's persistent data folder.
    virtual Uri GetPathRelativeToStorage(const Uri& absoluteUri) const = 0;
    virtual Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const = 0;
};
