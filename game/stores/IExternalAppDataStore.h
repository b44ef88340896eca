#pragma once

#include <memory>

#include "bridge/profiles/Profile.h"

namespace Havlora {

// One record of the app's own data per profile, kept on the backend.
template <class T>
class IExternalAppDataStore {
public:
    IExternalAppDataStore() = default;
    IExternalAppDataStore(const IExternalAppDataStore&) = delete;
    IExternalAppDataStore& operator=(const IExternalAppDataStore&) = delete;
    virtual ~IExternalAppDataStore() = default;

    virtual void Save(const std::shared_ptr<Profile>& profile, const T& value) = 0;
    // A default record when the profile has none stored.
    virtual T Fetch(const std::shared_ptr<Profile>& profile) = 0;
};

} // namespace Havlora
