#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/pictures/GenericGalleryWrapper.h"

namespace Havlora {

// The gallery of desktop builds, without any device: fixed answers and random placeholder
// pictures.
class StandaloneGalleryWrapper : public GenericGalleryWrapper {
public:
    static constexpr int listedPictures = 18;
    static constexpr int placeholderWidth = 360;
    static constexpr int placeholderHeight = 640;

    StandaloneGalleryWrapper() = default;

    std::string SaveImageToGallery(const engine::Texture2D& texture) override;
    std::string SaveImageToGallery(const std::vector<std::uint8_t>& bytes) override;
    std::string SaveThumbmailsToGallery(const engine::Texture2D& texture, std::int32_t index) override;
    std::vector<std::string> GetAllGalleryImagePaths(const std::string& searchPattern) override;
    void RemoveImage(const std::string& imageName) override;

    using GenericGalleryWrapper::LoadPicture;
    // At once, with an avatar of the given URI (none included) and a random-colour texture;
    // nothing is queued.
    void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                     bool enqueue) override;
    // The same: nothing fails.
    void LoadPicture(const std::optional<Uri>& path, PictureType type, PictureCallback callback,
                     PictureCallback onFailure, bool enqueue) override;
};

} // namespace Havlora
