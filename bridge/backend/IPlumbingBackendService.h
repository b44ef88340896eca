#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/profiles/Profile.h"

namespace Havlora::Detail {

// The connector's own calls into the native backend.
class IPlumbingBackendService {
public:
    IPlumbingBackendService() = default;
    IPlumbingBackendService(const IPlumbingBackendService&) = delete;
    IPlumbingBackendService& operator=(const IPlumbingBackendService&) = delete;
    virtual ~IPlumbingBackendService() = default;

    // Registers the name of the scene object that receives the answers.
    virtual bool Initialize(const std::string& moduleName) = 0;
    virtual void TryToConnect() = 0;
    // The password is passed on, never logged or kept.
    virtual void TryToLogin(const std::string& email, const std::string& password) = 0;
    virtual void LoginWithMagicLink() = 0;
    virtual ProfileList FetchProfiles() = 0;
    // Null, and none for the ID, when the backend has no current profile.
    virtual std::shared_ptr<Profile> FetchCurrentProfile() = 0;
    virtual std::optional<std::int64_t> FetchCurrentProfileID() = 0;
};

} // namespace Havlora::Detail
