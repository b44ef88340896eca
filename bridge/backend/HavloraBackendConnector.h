#pragma once

// Events, all raised by the connector from the answers HavloraBackendConnectorReceiver hands it.
// The app layer listens through IBackendConnectionEvents; nothing in bridge or game does.
//   event                     answer
//   OnSMSCodeSent             success "SMSCodeSent"
//   OnMagicLinkSent           success "SendMagicLink"
//   OnActualConnection        first success of a connecting request while no remote profile is
//                             current; OnConnection follows
//   OnConnection              success of Connection
//   OnConnectedWithSMS        success of LoginWithSMS
//   OnAccountCreated          success of AccountCreation
//   OnAccountCreatedWithSMS   success of AccountCreationWithSMS
//   OnProfileCreated          success of ProfileCreation
//   OnProfileDeleted          success of ProfileDeletion
//   OnConnectedFromMagicLink  success of MagicLinkConnection
//   OnAccountDeleted          success of AccountDeletion
//   OnLogout                  success of Logout
//   OnConnectionFailure       failure (UnknownError when it cannot be read)
//   OnGameSaveUpdate          app-data synchronisation (class-wide)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/ConnectionErrorID.h"
#include "bridge/backend/ConnectionRequestType.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IBackendService.h"
#include "bridge/backend/IConnectionStatus.h"
#include "bridge/backend/INativeBackendServices.h"
#include "bridge/backend/IProfilesProvider.h"
#include "bridge/profiles/IProfileFactory.h"
#include "core/logging/Logger.h"
#include "engine/Forward.h"
#include "engine/core/Event.h"

// The app-wide facade over the backend. Requests go to the native backend services; their
// answers come back later through the receiver and become a refreshed profile list and events.
// Owns the profile list and the current profile.
class HavloraBackendConnector : public Havlora::IBackendConnectionEvents,
                                public Havlora::IBackendService,
                                public Havlora::IConnectionStatus,
                                public Havlora::IProfilesProvider {
public:
    static constexpr const char* tag = "HavloraBackendConnector";

    // The gallery's process-wide loader: a new avatar is loaded through it, and its on-disk
    // avatar cache is cleared on logout. Looked up on each use, since the loader is a scene object
    // that may be made again.
    struct MediaWrapperAccess {
        std::function<std::shared_ptr<IPictureLoader>()> loader;
        std::function<void()> clearPersistentCache;
    };

    HavloraBackendConnector(std::shared_ptr<Havlora::IProfileFactory> profileFactory,
                            std::shared_ptr<Havlora::INativeBackendServices> backendServices,
                            std::shared_ptr<Havlora::ILogger> logger);
    HavloraBackendConnector(const HavloraBackendConnector&) = delete;
    HavloraBackendConnector& operator=(const HavloraBackendConnector&) = delete;
    ~HavloraBackendConnector() override;

    // The connector made last; null before any.
    static HavloraBackendConnector* Instance() { return instance_; }

    // Raised with the JSON text of an app-data synchronisation message.
    static inline engine::Event<const std::string&> OnGameSaveUpdate;

    void SetMediaWrapper(MediaWrapperAccess access) { mediaWrapper_ = std::move(access); }
    // The media wrapper of that engine (HavloraFileUtils::MediaWrapper).
    void UseMediaWrapper(engine::Engine& engine);

    // IBackendConnectionEvents
    engine::Sink<> OnConnection() override { return engine::Sink<>(onConnection_); }
    engine::Sink<> OnActualConnection() override { return engine::Sink<>(onActualConnection_); }
    engine::Sink<Havlora::ConnectionErrorID> OnConnectionFailure() override {
        return engine::Sink<Havlora::ConnectionErrorID>(onConnectionFailure_);
    }
    engine::Sink<> OnAccountCreated() override { return engine::Sink<>(onAccountCreated_); }
    engine::Sink<> OnAccountDeleted() override { return engine::Sink<>(onAccountDeleted_); }
    engine::Sink<> OnProfileCreated() override { return engine::Sink<>(onProfileCreated_); }
    engine::Sink<> OnProfileDeleted() override { return engine::Sink<>(onProfileDeleted_); }
    engine::Sink<> OnLogout() override { return engine::Sink<>(onLogout_); }
    engine::Sink<> OnMagicLinkSent() override { return engine::Sink<>(onMagicLinkSent_); }
    engine::Sink<> OnConnectedFromMagicLink() override { return engine::Sink<>(onConnectedFromMagicLink_); }
    engine::Sink<> OnAccountCreatedWithSMS() override { return engine::Sink<>(onAccountCreatedWithSMS_); }
    engine::Sink<> OnConnectedWithSMS() override { return engine::Sink<>(onConnectedWithSMS_); }
    engine::Sink<> OnSMSCodeSent() override { return engine::Sink<>(onSMSCodeSent_); }

    // IBackendService
    void Logout() override;
    // Needs a current profile; without one the request is logged and ignored.
    void SetCurrentProfilePicture(const Uri& path) override;
    void ManualSync() override;
    void RequestUserData() override;
    void CreateAccount(const std::string& FirstName, const std::string& Email, std::int32_t Age) override;
    void DeleteCurrentAccount() override;
    void CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                       std::int32_t Age) override;
    void RenameProfile(const std::string& newName, const std::shared_ptr<Havlora::Profile>& profile) override;
    void DeleteProfile(const std::shared_ptr<Havlora::Profile>& profile) override;
    // Ignored while the local profile is current; needs a fetched list (logged and ignored without).
    void SetCurrentProfile(std::int64_t Id) override;
    void RequestMagicLink(const std::string& email) override;
    void LoginWithExplicitMagicLink(const std::string& magicLink) override;
    void RequestSMSCode(const std::string& phoneNumber) override;
    void CreateAccountWithSMS(const std::string& firstName, const std::string& phoneNumber,
                              const std::string& verificationCode, std::int32_t age) override;
    void LoginWithSMSCode(const std::string& phoneNumber, const std::string& verificationCode) override;
    bool HasParentalConsent() override;
    bool IsWaitingForParentalConsent() override;
    void SendBrushing(Havlora::HavloraGames Game, Havlora::Brushing brushing) override;
    std::vector<Havlora::Brushing> GetBrushings() override;

    // IConnectionStatus
    bool HasProfile() const override { return currentProfile_ != nullptr; }
    bool IsProfileLocal() const override { return currentProfile_ != nullptr && currentProfile_->IsLocal(); }
    bool IsProfileRemote() const override {
        return currentProfile_ != nullptr && !currentProfile_->IsLocal();
    }
    bool IsConnected() const { return HasProfile(); }

    // IProfilesProvider
    std::shared_ptr<Havlora::Profile> CurrentProfile() const override { return currentProfile_; }
    std::optional<Havlora::ProfileList> Profiles() const override { return profiles_; }

    // The key of every per-profile save: the current profile's decimal ID, or "offlinedata".
    std::string CurrentProfileIDOrDefault() const { return Havlora::Profile::GetID(currentProfile_); }

    // Registers the receiver's object name, the address of every answer.
    void SetModuleName(const std::string& moduleName);
    // With a profile held, reports the connection at once; otherwise asks the backend.
    void ConnectOnStart();
    // The password is passed on, never logged or kept.
    void Login(const std::string& Email, const std::string& Password);
    void CreateProfile(const std::string& name, std::int32_t age);
    // Makes the on-device profile current, alone in the list; no event, no backend call.
    void CreateLocalProfile(const std::string& FirstName, const std::string& Age);
    void RemoveLocalProfile();

    // The answers, handed over by the receiver.
    void OnConnectionSuccess(const std::string& payload);
    void OnConnectionFailed(const std::string& payload);
    void OnMagicLinkReceived();
    virtual void OnExternalDataAppSync(const std::string& json);

private:
    void OnConnect(Havlora::ConnectionRequestType type);
    void RefreshProfiles();
    void OnDisconnect(Havlora::ConnectionRequestType type);
    void OnConnectFailed(Havlora::ConnectionErrorID id);
    void OnGameDataUpdate(const std::string& json);
    std::shared_ptr<Havlora::Profile> FindProfile(std::optional<std::int64_t> id) const;
    void Log(Havlora::LogLevel level, const std::string& format, const Havlora::LogArgs& args = {});

    static HavloraBackendConnector* instance_; // non-owning: the one made last

    std::shared_ptr<Havlora::ILogger> logger_;
    std::shared_ptr<Havlora::IProfileFactory> profileFactory_;
    std::shared_ptr<Havlora::INativeBackendServices> backend_;
    std::shared_ptr<Havlora::Profile> currentProfile_;
    std::optional<Havlora::ProfileList> profiles_;
    MediaWrapperAccess mediaWrapper_;

    engine::Event<> onConnection_;
    engine::Event<> onActualConnection_;
    engine::Event<Havlora::ConnectionErrorID> onConnectionFailure_;
    engine::Event<> onAccountCreated_;
    engine::Event<> onAccountDeleted_;
    engine::Event<> onProfileCreated_;
    engine::Event<> onProfileDeleted_;
    engine::Event<> onLogout_;
    engine::Event<> onMagicLinkSent_;
    engine::Event<> onConnectedFromMagicLink_;
    engine::Event<> onAccountCreatedWithSMS_;
    engine::Event<> onConnectedWithSMS_;
    engine::Event<> onSMSCodeSent_;
};
