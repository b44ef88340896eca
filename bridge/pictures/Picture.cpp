/*
 * Holds a picture's URI and texture and raises PictureUpdated when UpdateCache or UpdatePicture
 * sets a texture. Load and UpdateUri store the URI first and then hand the picture itself to the
 * loader. The two setters raise the event last, so that handlers find the new state.
 */
#include "bridge/pictures/Picture.h"

#include <functional>
#include <utility>

Picture::Picture(Texture texture, PictureType type, std::optional<Uri> uri)
    : PicTexture(std::move(texture)), PicUri(std::move(uri)), PicType(type) {}

Picture::Picture(Texture texture, std::optional<Uri> uri)
    : Picture(std::move(texture), PictureType::Avatar, std::move(uri)) {}

std::shared_ptr<Picture> Picture::Load(std::optional<Uri> uri, IPictureLoader& loader) {
    auto picture = std::make_shared<Picture>(nullptr, PictureType::Avatar, std::move(uri));
    loader.LoadPicture(picture, false);
    return picture;
}

std::string Picture::URIAsString() const {
    if (!PicUri.has_value()) {
        return {};
    }
    return PicUri->IsAbsoluteUri() ? PicUri->AbsoluteUri() : PicUri->OriginalString();
}

void Picture::UpdateUri(std::optional<Uri> newUri, IPictureLoader& loader) {
    PicUri = std::move(newUri);
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns this picture.
    loader.LoadPicture(shared_from_this(), false);
}

void Picture::UpdatePicture(std::optional<Uri> newUri, Texture newTexture) {
    PicTexture = newTexture;
    PicUri = std::move(newUri);
    PictureUpdated.Raise(newTexture);
}

void Picture::UpdateCache(Texture newPicture) {
    PicTexture = newPicture;
    PictureUpdated.Raise(newPicture);
}

std::size_t Picture::Hash() const {
    // Pictures without a URI compare equal, so they share the hash 0.
    return PicUri.has_value() ? PicUri->Hash() : 0;
}

bool SamePicture(const std::shared_ptr<Picture>& a, const std::shared_ptr<Picture>& b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return *a == *b;
}
