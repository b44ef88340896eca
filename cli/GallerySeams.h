#pragma once

#include <string>

#include "cli/AppShopSeams.h"
#include "cli/AppViews.h"
#include "engine/Forward.h"

namespace TovixCli {

// The gallery screen as the runner reads it: the pictures saved to the phone's gallery, the
// thumbnails in their order, the previewed picture, the current child's avatar and the picture
// the backend keeps for it; and the K-th thumbnail for the scripted user's finger.
class GallerySeams {
public:
    GallerySeams() = delete;

    static AppReport Gallery(AppSession& session);
    // `place` from 1 in the thumbnails' order; none while no gallery shows, or past the last.
    static AppItemTarget Thumbnail(engine::Engine& engine, const std::string& place);

    static void AddTo(AppViews& views);
};

} // namespace TovixCli
