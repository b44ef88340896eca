/*
 * Sets out the operations a backend must offer for accounts, profiles, logins and brushings,
 * independent of the platform behind them. Most return nothing, so a normal return says only that
 * the request was handed over, not that it succeeded. The two consent queries and GetBrushings are
 * the exceptions and answer through their return value.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/backend/HavloraGames.h"
#include "bridge/brushing/Brushing.h"
#include "bridge/pictures/Picture.h"
#include "bridge/profiles/Profile.h"

namespace Havlora {

// The backend's account, profile and brushing operations. Requests return at once; their
// outcome comes back later as an answer message to the connector's receiver.
class IBackendService {
public:
    IBackendService() = default;
    IBackendService(const IBackendService&) = delete;
    IBackendService& operator=(const IBackendService&) = delete;
    // Virtual, so an implementation can be destroyed through a pointer to this interface.
    virtual ~IBackendService() = default;

    virtual void Logout() = 0;
    virtual void SetCurrentProfilePicture(const Uri& path) = 0;
    virtual void ManualSync() = 0;
    virtual void RequestUserData() = 0;
    virtual void CreateAccount(const std::string& FirstName, const std::string& Email, std::int32_t Age) = 0;
    virtual void DeleteCurrentAccount() = 0;
    virtual void CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                               std::int32_t Age) = 0;
    // The Android implementation uses only the profile's ID and raises std::invalid_argument when
    // the profile is null.
    virtual void RenameProfile(const std::string& newName, const std::shared_ptr<Profile>& profile) = 0;
    virtual void DeleteProfile(const std::shared_ptr<Profile>& profile) = 0;
    virtual void SetCurrentProfile(std::int64_t Id) = 0;
    virtual void RequestMagicLink(const std::string& email) = 0;
    // Support depends on the platform: the Android implementation raises an error instead of
    // logging in.
    virtual void LoginWithExplicitMagicLink(const std::string& magicLink) = 0;
    virtual void RequestSMSCode(const std::string& phoneNumber) = 0;
    virtual void CreateAccountWithSMS(const std::string& firstName, const std::string& phoneNumber,
                                      const std::string& verificationCode, std::int32_t age) = 0;
    virtual void LoginWithSMSCode(const std::string& phoneNumber, const std::string& verificationCode) = 0;
    virtual bool HasParentalConsent() = 0;
    virtual bool IsWaitingForParentalConsent() = 0;
    // For the backend's current profile.
    virtual void SendBrushing(HavloraGames Game, Brushing brushing) = 0;
    // Returned by value, so changing the list does not touch the backend.
    virtual std::vector<Brushing> GetBrushings() = 0;
};

} // namespace Havlora
