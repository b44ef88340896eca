#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bridge/pictures/GenericGalleryWrapper.h"
#include "platform/java/JavaClass.h"

namespace Havlora {

// The device gallery through the maker's Java media utilities. Each call opens a handle on the
// Java class and releases it afterwards, failures included; Java errors reach the caller.
class AndroidGalleryWrapper : public GenericGalleryWrapper {
public:
    static constexpr const char* AndroidMediaClass = "com.havlora.vessa.utils.HavloraMediaUtils";
    static constexpr const char* photoPrefix = "Tovix_";
    static constexpr const char* thumbnailPrefix = "TovixThumb_";

    AndroidGalleryWrapper();

    std::string SaveImageToGallery(const engine::Texture2D& texture) override;
    std::string SaveImageToGallery(const std::vector<std::uint8_t>& bytes) override;
    std::string SaveThumbmailsToGallery(const engine::Texture2D& texture, std::int32_t index) override;
    std::vector<std::string> GetAllGalleryImagePaths(const std::string& searchPattern) override;
    void RemoveImage(const std::string& imageName) override;
    // The device path of the picture of that file name; empty when the phone knows none.
    std::string GetPathByFilename(const std::string& filename);

    // "Tovix_" and a non-negative number not given out before by this wrapper.
    std::string NewPhotoName();

private:
    platform::JavaClass MediaClass();
    std::string Save(std::vector<std::uint8_t> bytes, const std::string& name);

    // Seeded once: seeding per save from the clock repeats names within one clock tick.
    std::mt19937 generator_;
    std::set<std::string> givenNames_;
};

} // namespace Havlora
