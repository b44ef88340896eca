#pragma once

#include <memory>

#include "bridge/profiles/IProfileFactory.h"

namespace Havlora {

// Makes plain profiles whose avatars start loading through the given loader at once.
class ProfileFactory : public IProfileFactory {
public:
    explicit ProfileFactory(std::shared_ptr<IPictureLoader> mediaLoader);

    std::shared_ptr<Profile> MakeProfile(std::int64_t ID, const std::string& name, std::int32_t age,
                                         const std::optional<Uri>& avatarUri) override;
    std::shared_ptr<Profile> ExtendProfile(std::shared_ptr<Profile> profile) override { return profile; }

private:
    std::shared_ptr<IPictureLoader> mediaLoader_;
};

} // namespace Havlora
