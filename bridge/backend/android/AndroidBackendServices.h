#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/INativeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "core/logging/Logger.h"
#include "platform/java/JavaObject.h"

namespace engine {
class Engine;
}

namespace Havlora::Detail {

class AndroidProfileWrapper;

// The backend through the maker's Java SDK: each operation is one synchronous call on the Java
// backend wrapper, whose later answers reach the receiver named at Initialize. Java errors reach
// the caller; the Java handles used on the way are released all the same.
class AndroidBackendServices : public INativeBackendServices {
public:
    static constexpr const char* AndroidProviderClass = "com.havlora.vessa.wrapper.ApiProvider";
    static constexpr const char* tag = "AndroidBackendServices";

    // The engine's Java bridge (in its services) carries every call.
    AndroidBackendServices(std::shared_ptr<ProfileFactory> profileFactory, std::shared_ptr<ILogger> logger,
                           engine::Engine& engine);

    // IBackendService
    void Logout() override;
    void SetCurrentProfilePicture(const Uri& PicturePath) override;
    void ManualSync() override;
    void RequestUserData() override;
    void CreateAccount(const std::string& FirstName, const std::string& Email, std::int32_t Age) override;
    void DeleteCurrentAccount() override;
    void CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                       std::int32_t Age) override;
    void RenameProfile(const std::string& newName, const std::shared_ptr<Profile>& profile) override;
    void DeleteProfile(const std::shared_ptr<Profile>& profile) override;
    void SetCurrentProfile(std::int64_t id) override;
    void RequestMagicLink(const std::string& email) override;
    // Not on Android: raises TovixCore::NotImplementedError.
    void LoginWithExplicitMagicLink(const std::string& pendingMagicLinkURL) override;
    void RequestSMSCode(const std::string& phoneNumber) override;
    void CreateAccountWithSMS(const std::string& firstName, const std::string& phoneNumber,
                              const std::string& verificationCode, std::int32_t age) override;
    // Only the code goes to Java.
    void LoginWithSMSCode(const std::string& phoneNumber, const std::string& verificationCode) override;
    bool HasParentalConsent() override;
    bool IsWaitingForParentalConsent() override;
    void SendBrushing(HavloraGames game, Brushing brushing) override;
    // The Java side's current profile's; absent elements are left out.
    std::vector<Brushing> GetBrushings() override;

    // IExternalAppDataBackend
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Profile>& profile) override;
    std::string FetchExternalAppData(const std::shared_ptr<Profile>& profile) override;

    // IPlumbingBackendService
    bool Initialize(const std::string& moduleName) override;
    void TryToConnect() override;
    void TryToLogin(const std::string& email, const std::string& password) override;
    void LoginWithMagicLink() override;
    // Absent elements are logged and left out; no array at all reads as none.
    ProfileList FetchProfiles() override;
    // Null, and none for the ID, while the Java side has no current profile.
    std::shared_ptr<Profile> FetchCurrentProfile() override;
    std::optional<std::int64_t> FetchCurrentProfileID() override;

    // ILegacyExternalAppData: inert.
    void SetGameDataApp(const std::string&) override {}
    bool FetchGameDataApp() override { return false; }

private:
    std::shared_ptr<Profile> Convert(const AndroidProfileWrapper& profile) const;
    std::string GalleryPath(const std::string& filename);
    void Log(LogLevel level, const std::string& format, const LogArgs& args = {});

    std::shared_ptr<ProfileFactory> profileFactory_;
    std::shared_ptr<ILogger> logger_;
    engine::Engine& engine_;
    platform::JavaObject NativeConnector_;
    platform::JavaObject Activity_;
};

} // namespace Havlora::Detail
