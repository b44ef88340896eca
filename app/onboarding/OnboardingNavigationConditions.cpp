/*
 * Answers the navigation's yes-or-no questions by forwarding each to one of three shared services.
 * No answer is cached, so two calls can differ when a service's state changes in between.
 */
#include "app/onboarding/OnboardingNavigationConditions.h"

#include <stdexcept>
#include <utility>

#include "bridge/backend/IConnectionStatus.h"
#include "core/composition/IChinaToggle.h"
#include "game/stores/LocalProfileSaveUtils.h"

namespace TovixApp {

OnboardingNavigationConditions::OnboardingNavigationConditions(
    std::shared_ptr<Havlora::IConnectionStatus> connectionStatus,
    std::shared_ptr<TovixCore::IChinaToggle> chinaToggle,
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaveUtils)
    : connectionStatus_(std::move(connectionStatus)), chinaToggle_(std::move(chinaToggle)),
      localProfileSaveUtils_(std::move(localProfileSaveUtils)) {
    // Tests the members, because the parameters have been moved from and are null by now. Past
    // this check the methods can use the services without testing them.
    if (!connectionStatus_ || !chinaToggle_ || !localProfileSaveUtils_) {
        throw std::invalid_argument("the onboarding's guards need the connection status, the China switch "
                                    "and the local profile store");
    }
}

bool OnboardingNavigationConditions::HasRemoteAccount() const {
    return connectionStatus_->IsProfileRemote();
}

bool OnboardingNavigationConditions::HasLocalProfile() const {
    return connectionStatus_->IsProfileLocal();
}

bool OnboardingNavigationConditions::IsChinaBuild() const {
    return chinaToggle_->IsChinaBuild();
}

// Asks the store rather than the connection status: being stored and being current are separate
// questions.
bool OnboardingNavigationConditions::LocalProfileAlreadyExists() const {
    return localProfileSaveUtils_->LocalProfileAvailable();
}

} // namespace TovixApp
