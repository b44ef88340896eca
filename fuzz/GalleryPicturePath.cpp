// Arbitrary text as a picture path that the device gallery lists or gives back after a save.
// Checks what the gallery screen and the screenshots rely on: a path becomes an absolute URI or
// nothing, and the name of an app picture that may be erased from the device is a plain file
// name after the app's prefix, never a path.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Require.h"
#include "app/gallery/GalleryPictureUri.h"
#include "bridge/pictures/Uri.h"

namespace {

void CheckName(const Uri& uri) {
    const auto name = Havlora::GalleryPictureUri::AppPictureName(uri);
    if (!name.has_value()) {
        return;
    }
    Require(name->starts_with(Havlora::GalleryPictureUri::PicturePrefix), "an app picture has the prefix");
    Require(name->find('/') == std::string::npos && name->find('\\') == std::string::npos,
            "an app picture's name is no path");
    Require(*name != "." && *name != "..", "an app picture's name is a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    if (const auto uri = Havlora::GalleryPictureUri::FromSavedPath(path)) {
        Require(uri->IsAbsoluteUri(), "a saved path becomes an absolute URI");
        CheckName(*uri);
    }
    CheckName(Uri(path));
    return 0;
}
