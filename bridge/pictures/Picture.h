#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/pictures/IPictureLoader.h"
#include "bridge/pictures/Uri.h"
#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

enum class PictureType : std::int32_t { Avatar = 0, Gallery = 1, Thumbnail = 2 };

// One picture shared by its views: its URI, its texture once loaded, and the event that tells
// the views when the texture changes. Shared, because the loader fills it later.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    using Texture = std::shared_ptr<engine::Texture2D>;

    Picture(Texture texture, PictureType type, std::optional<Uri> uri);
    Picture(Texture texture, std::optional<Uri> uri);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // An avatar without texture whose loading starts at once (a URI of none is not loaded).
    static std::shared_ptr<Picture> Load(std::optional<Uri> uri, IPictureLoader& loader);

    // The absolute form of an absolute URI, else the text it was made from; empty for none.
    std::string URIAsString() const;

    // The old texture stays until the loader delivers the new one.
    void UpdateUri(std::optional<Uri> newUri, IPictureLoader& loader);
    // Sets texture and URI without loading.
    void UpdatePicture(std::optional<Uri> newUri, Texture newTexture);
    // The loader's delivery.
    void UpdateCache(Texture newPicture);

    // Pictures are the same picture when their URIs are equal; texture and type do not count.
    friend bool operator==(const Picture& a, const Picture& b) { return a.PicUri == b.PicUri; }
    std::size_t Hash() const;

    Texture PicTexture;
    std::optional<Uri> PicUri;
    PictureType PicType;
    engine::Event<const Texture&> PictureUpdated;
};

// Null-aware comparison of shared pictures: two nones are equal, one none is not.
bool SamePicture(const std::shared_ptr<Picture>& a, const std::shared_ptr<Picture>& b);
