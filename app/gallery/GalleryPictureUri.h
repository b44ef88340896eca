#pragma once

#include <optional>
#include <string>

#include "bridge/pictures/Uri.h"

namespace Havlora {

// Between the paths the device gallery gives and the URIs the app keeps, and which gallery
// pictures are the app's own.
class GalleryPictureUri {
public:
    static constexpr const char* PicturePrefix = "Tovix_";

    GalleryPictureUri() = delete;

    // The URI of a path the gallery gave: an absolute URI, or a file-system path from the root;
    // none for anything else.
    static std::optional<Uri> FromSavedPath(const std::string& path);
    // The file name that the URI's last path segment gives, when it is a picture the app saved:
    // "Tovix_" and then only letters, digits, '.', '_' and '-'. None for any other.
    static std::optional<std::string> AppPictureName(const Uri& uri);
};

} // namespace Havlora
