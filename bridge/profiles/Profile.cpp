/*
 * Tells a default avatar from others by its URI and turns a profile into its key string.
 */
#include "bridge/profiles/Profile.h"

namespace Havlora {

Profile::Profile(std::int64_t id, std::int32_t age, std::string name, std::shared_ptr<Picture> avatar)
    : id_(id), age_(age), name_(std::move(name)), avatar_(std::move(avatar)) {}

bool Profile::HasDefaultAvatar() const {
    // A URI that could not be parsed is not absolute and counts as default too.
    return avatar_ == nullptr || !avatar_->PicUri.has_value() || !avatar_->PicUri->IsAbsoluteUri();
}

std::string Profile::GetID(const Profile* profile) {
    return profile == nullptr ? std::string(NoProfileID) : std::to_string(profile->ID());
}

} // namespace Havlora
