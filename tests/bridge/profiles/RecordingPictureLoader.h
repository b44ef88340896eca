/*
 * Lets profile and scene tests run without real picture loading: requests for a Picture are kept
 * in order, callback requests are ignored, and addresses pass through the path conversions
 * unchanged.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/pictures/Picture.h"

namespace profile_test {

// Remembers what it was asked to load; delivers nothing.
class RecordingPictureLoader : public IPictureLoader {
public:
    void LoadPicture(const std::shared_ptr<Picture>& picture, bool enqueue) override {
        requests.push_back({picture, enqueue});
    }
    void LoadPicture(const std::optional<Uri>&, PictureType, PictureCallback, bool) override {}
    Uri GetPathRelativeToStorage(const Uri& absoluteUri) const override { return absoluteUri; }
    Uri GetAbsolutePathFromStorage(const Uri& relativeUri) const override { return relativeUri; }

    struct Request {
        std::shared_ptr<Picture> picture;
        bool enqueue;
    };
    // Holds shared pointers, so recorded pictures stay alive as long as the loader.
    std::vector<Request> requests;
};

} // namespace profile_test
