/*
 * Turns gallery paths into absolute URIs and picks out the app's own pictures by a strict check of
 * the file name.
 */
#include "app/gallery/GalleryPictureUri.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Havlora {

std::optional<Uri> GalleryPictureUri::FromSavedPath(const std::string& path) {
    // A path with a single leading slash is a file path; one with two goes through the general URI
    // parsing below.
    if (path.starts_with('/') && !path.starts_with("//")) {
        Uri uri = Uri::FromFilePath(path);
        return uri.IsAbsoluteUri() ? std::optional<Uri>(std::move(uri)) : std::nullopt;
    }
    Uri uri(path);
    return uri.IsAbsoluteUri() ? std::optional<Uri>(std::move(uri)) : std::nullopt;
}

std::optional<std::string> GalleryPictureUri::AppPictureName(const Uri& uri) {
    if (!uri.IsAbsoluteUri()) {
        return std::nullopt;
    }
    const std::vector<std::string> segments = uri.Segments();
    if (segments.empty()) {
        return std::nullopt;
    }
    const std::string& name = segments.back();
    const std::string_view prefix = PicturePrefix;
    // The bare prefix is refused: "Tovix_12.png" passes, while "Tovix_" has nothing after it and
    // "Tovix_a b.png" fails below on its space.
    if (name.size() <= prefix.size() || !name.starts_with(prefix)) {
        return std::nullopt;
    }
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
    return plain ? std::optional<std::string>(name) : std::nullopt;
}

} // namespace Havlora
