#pragma once

#include <string>

namespace Havlora::Detail {

// An older app-data pair that the implementations keep inert.
class ILegacyExternalAppData {
public:
    ILegacyExternalAppData() = default;
    ILegacyExternalAppData(const ILegacyExternalAppData&) = delete;
    ILegacyExternalAppData& operator=(const ILegacyExternalAppData&) = delete;
    virtual ~ILegacyExternalAppData() = default;

    virtual void SetGameDataApp(const std::string& JsonData) = 0;
    virtual bool FetchGameDataApp() = 0;
};

} // namespace Havlora::Detail
