#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/java/JavaInstance.h"

namespace platform {

// The phone's media utilities: the gallery is a folder of real picture files. Saving never
// replaces a picture: a name already taken gets a number added. Names are plain file names;
// anything that could reach outside the folder is refused as Java would refuse a bad argument.
class SimulatedMediaUtils : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.utils.HavloraMediaUtils";

    explicit SimulatedMediaUtils(std::filesystem::path galleryFolder);

    std::string ClassName() const override { return className; }
    // "SaveImageToGallery"(Activity, byte[] image, String name) -> String file URI;
    // "GetAllImagePath"(Activity, String searchPattern) -> String[] file URIs whose file name
    // contains the pattern, sorted; "EraseImageFromGallery"(Activity, String imageName);
    // "GetImagePathFromFilename"(Activity, String filename) -> String path, null when unknown.
    // A file is named by its full name or by its name without the extension.
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;

    const std::filesystem::path& GalleryFolder() const { return folder_; }

private:
    JavaValue Save(const std::vector<std::uint8_t>& image, const std::string& name);
    JavaValue List(const std::string& pattern) const;
    void Erase(const std::string& name);
    JavaValue PathOf(const std::string& name) const;
    std::vector<std::filesystem::path> FilesNamed(const std::string& name) const;

    std::filesystem::path folder_;
};

} // namespace platform
