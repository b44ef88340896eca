#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/pictures/Picture.h"

namespace Havlora {

// One child who brushes: a profile of a backend account, or the one local profile made on the
// device before any account exists.
class Profile {
public:
    // Positive, and above every backend ID in use.
    static constexpr std::int64_t LocalProfileID = 4284780378;
    // The key of per-profile settings, saves and analytics when nobody is selected.
    static constexpr const char* NoProfileID = "offlinedata";

    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
    virtual ~Profile() = default;

    std::int64_t ID() const { return id_; }
    std::int32_t Age() const { return age_; }
    const std::string& Name() const { return name_; }
    // Never null for profiles made by the factories.
    const std::shared_ptr<Picture>& Avatar() const { return avatar_; }

    bool IsLocal() const { return id_ == LocalProfileID; }
    // No URI, or a relative one (a built-in avatar addressed by its resource path).
    bool HasDefaultAvatar() const;

    // The decimal ID, or "offlinedata" for none.
    static std::string GetID(const Profile* profile);
    static std::string GetID(const std::shared_ptr<Profile>& profile) { return GetID(profile.get()); }

protected:
    // Age before name, unlike the factories.
    Profile(std::int64_t id, std::int32_t age, std::string name, std::shared_ptr<Picture> avatar);

private:
    std::int64_t id_;
    std::int32_t age_;
    std::string name_;
    std::shared_ptr<Picture> avatar_;
};

// The plain concrete profile.
class DefaultProfile : public Profile {
public:
    DefaultProfile(std::int64_t id, std::int32_t age, std::string name, std::shared_ptr<Picture> avatar)
        : Profile(id, age, std::move(name), std::move(avatar)) {}
};

// The account's profiles in the backend's order.
using ProfileList = std::vector<std::shared_ptr<Profile>>;

} // namespace Havlora
