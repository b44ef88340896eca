#include "bridge/profiles/ProfileFactory.h"

#include <stdexcept>

namespace Havlora {

ProfileFactory::ProfileFactory(std::shared_ptr<IPictureLoader> mediaLoader)
    : mediaLoader_(std::move(mediaLoader)) {
    if (mediaLoader_ == nullptr) {
        throw std::invalid_argument("ProfileFactory: no picture loader");
    }
}

std::shared_ptr<Profile> ProfileFactory::MakeProfile(std::int64_t ID, const std::string& name,
                                                     std::int32_t age, const std::optional<Uri>& avatarUri) {
    // A new picture per profile, even for equal URIs: each profile's views follow their own.
    auto avatar = Picture::Load(avatarUri, *mediaLoader_);
    return std::make_shared<DefaultProfile>(ID, age, name, std::move(avatar));
}

} // namespace Havlora
