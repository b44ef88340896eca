/*
 * Answers gallery calls without keeping any picture: saves and removals store nothing, the listing
 * makes up its paths from numbers, and both LoadPicture forms end in the same immediate callback.
 */
#include "bridge/gallery/StandaloneGalleryWrapper.h"

#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"

namespace Havlora {

std::string StandaloneGalleryWrapper::SaveImageToGallery(const engine::Texture2D&) {
    return {};
}

std::string StandaloneGalleryWrapper::SaveImageToGallery(const std::vector<std::uint8_t>&) {
    // Unlike the two texture saves, which answer with an empty string, this one returns a path
    // although nothing was written.
    return "file:///99999";
}

std::string StandaloneGalleryWrapper::SaveThumbmailsToGallery(const engine::Texture2D&, std::int32_t) {
    return {};
}

std::vector<std::string> StandaloneGalleryWrapper::GetAllGalleryImagePaths(const std::string&) {
    std::vector<std::string> paths;
    // Builds the paths from the names "0" to "17" in that order; the search pattern has no effect.
    for (int i = 0; i < listedPictures; ++i) {
        paths.push_back(GetAbsolutePathFromStorage(Uri(std::to_string(i))).AbsoluteUri());
    }
    return paths;
}

void StandaloneGalleryWrapper::RemoveImage(const std::string&) {}

// The callback runs before this returns, so the caller must have its own state ready beforehand.
void StandaloneGalleryWrapper::LoadPicture(const std::optional<Uri>& path, PictureType,
                                           PictureCallback callback, bool) {
    auto texture = std::make_shared<engine::Texture2D>(
        TovixCore::TextureUtils::CreateRandomTexture(placeholderWidth, placeholderHeight, GetEngine().Rng()));
    auto picture = std::make_shared<Picture>(std::move(texture), PictureType::Avatar, path);
    if (callback) {
        callback(picture);
    }
}

void StandaloneGalleryWrapper::LoadPicture(const std::optional<Uri>& path, PictureType type,
                                           PictureCallback callback, PictureCallback, bool enqueue) {
    LoadPicture(path, type, std::move(callback), enqueue);
}

} // namespace Havlora
