#pragma once

namespace Havlora {

class IConnectionStatus {
public:
    IConnectionStatus() = default;
    IConnectionStatus(const IConnectionStatus&) = delete;
    IConnectionStatus& operator=(const IConnectionStatus&) = delete;
    virtual ~IConnectionStatus() = default;

    // A current profile is held, local or remote.
    virtual bool HasProfile() const = 0;
    virtual bool IsProfileLocal() const = 0;
    // Only then do brushings and app data go to the backend.
    virtual bool IsProfileRemote() const = 0;
};

} // namespace Havlora
