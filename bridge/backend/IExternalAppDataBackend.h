#pragma once

#include <memory>
#include <string>

#include "bridge/profiles/Profile.h"

namespace Havlora::Detail {

// The app's own data per profile, as one text, kept by the backend.
class IExternalAppDataBackend {
public:
    IExternalAppDataBackend() = default;
    IExternalAppDataBackend(const IExternalAppDataBackend&) = delete;
    IExternalAppDataBackend& operator=(const IExternalAppDataBackend&) = delete;
    virtual ~IExternalAppDataBackend() = default;

    virtual void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>& profile) = 0;
    virtual std::string FetchExternalAppData(const std::shared_ptr<Profile>& profile) = 0;
};

} // namespace Havlora::Detail
