/*
 * Stands in for a picture loader by noting requests in memory without loading anything, and
 * converts between storage and absolute URIs by removing or adding a fixed prefix.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/pictures/IPictureLoader.h"
#include "bridge/pictures/Picture.h"

namespace game_test {

// Records what it is asked to load; its media storage is "file:///data/".
class FakePictureLoader : public IPictureLoader {
public:
    static constexpr const char* storage = "file:///data/";

    // The callback is never run, and a request without a path leaves no entry.
    void LoadPicture(const std::optional<Uri>& path, PictureType, PictureCallback, bool) override {
        if (path.has_value()) {
            loaded.push_back(path->OriginalString());
        }
    }
    void LoadPicture(const std::shared_ptr<Picture>& picture, bool) override {
        pictures.push_back(picture);
        loaded.push_back(picture->URIAsString());
    }
    Uri GetPathRelativeToStorage(const Uri& absoluteUri) const override {
        const std::string& text = absoluteUri.OriginalString();
        return text.starts_with(storage) ? Uri(text.substr(std::string(storage).size())) : absoluteUri;
    }
    Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const override {
        return Uri(storage + relativeUri.OriginalString());
    }

    // Both overloads add here in call order.
    std::vector<std::string> loaded;
    std::vector<std::shared_ptr<Picture>> pictures;
};

} // namespace game_test
