#pragma once

#include <memory>

namespace Havlora {
class IConnectionStatus;
class LocalProfileSaveUtils;
} // namespace Havlora

namespace TovixCore {
class IChinaToggle;
}

namespace TovixApp {

// The guards of the onboarding's table, read when an event arrives.
class OnboardingNavigationConditions {
public:
    // Null services are misuse.
    OnboardingNavigationConditions(std::shared_ptr<Havlora::IConnectionStatus> connectionStatus,
                                   std::shared_ptr<TovixCore::IChinaToggle> chinaToggle,
                                   std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaveUtils);

    // A backend profile is current.
    bool HasRemoteAccount() const;
    // The offline local profile is current.
    bool HasLocalProfile() const;
    bool IsChinaBuild() const;
    // An offline local profile is stored on the device.
    bool LocalProfileAlreadyExists() const;

private:
    std::shared_ptr<Havlora::IConnectionStatus> connectionStatus_;
    std::shared_ptr<TovixCore::IChinaToggle> chinaToggle_;
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaveUtils_;
};

} // namespace TovixApp
