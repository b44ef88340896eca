#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class InputField;
class Toggle;
} // namespace engine
namespace platform {
class EngineAnalytics;
}
namespace Havlora {
class IBackendConnectionEvents;
class IConnectionStatus;
class IGameProgressStore;
class LocalProfileSaveUtils;
class Profile;
class ProfileDataTransferUtils;
class ProfilePersistentDataManager;
class TovixProfile;
class TovixProfileFactory;
} // namespace Havlora

namespace TovixApp {

// Stands between the older account and profile screens and the backend connector
// (HavloraBackendConnector::Instance()), on the scene object "BackendConnectionInitialize".
// Screens fill the pending form data, then call an operation; the connector's answers become the
// scene's editor events, and a connection or a local account moves the per-profile saves of the
// no-profile id to the profile it produced.
//
// ChooseToCreateAccount and ChooseToLogIn mark a request in flight: set before the request goes,
// cleared when its answer comes, success or failure, so a stale flag never moves or resets saves on
// a later connection.
class BackendConnectionInitializer : public engine::Component, public engine::IInjectable {
public:
    static constexpr const char* ObjectName = "BackendConnectionInitialize";
    // Global int setting, written straight into the engine's store: 1 once the user logged out.
    static constexpr const char* logoutKey = "logout";
    static constexpr const char* emailAlreadyExistText = "Email already exist";
    static constexpr const char* unknownErrorText = "Unkown connection error";

    // The events a scene wires to its panels. Shared, so that a scene's BackendEvents can hand
    // its own set over (the last hand-over wins).
    struct EditorEvents {
        engine::Event<> OnFirstConnectionFailed; // the first failure since the component was made
        engine::Event<> OnRequestFailed;         // every later failure
        engine::Event<> OnConnection;            // a connection, or a local account made
        engine::Event<> OnForceNextStep;         // at start, when no connection is attempted
        engine::Event<> OnProfileCreat;
        engine::Event<> OnProfileDelete;
        engine::Event<> OnAccountCreat; // an account, or the local account, was made
        engine::Event<> OnDisconnect;
        engine::Event<> OnAccountDeleted;
        engine::Event<> OnMagicLinkSent;
    };

    BackendConnectionInitializer();
    ~BackendConnectionInitializer() override;

    EditorEvents& Events() { return *events_; }
    const std::shared_ptr<EditorEvents>& SharedEvents() const { return events_; }
    // Replaces the editor events and the error label (BackendEvents::SetEvents).
    void SetEditorEvents(std::shared_ptr<EditorEvents> events,
                         engine::ComponentHandle<engine::Text> errorLabel);

    // Where failure texts are written; none: nothing is written.
    engine::ComponentHandle<engine::Text> ErrorInformation;

    // Pending form data.
    std::string Email;
    std::string Password; // passed to the connector, never logged
    std::string FirstName;
    std::int32_t Age = 0;
    std::string FavoriteColor; // for the next profile made

    bool FirstConnection = true;
    bool ChooseToCreateAccount = false;
    bool ChooseToLogIn = false;

    // The progress store keeps a new profile's colour; the engine's analytics (none when the
    // platform has none) take the child's attributes.
    void InjectBindings(std::shared_ptr<Havlora::TovixProfileFactory> profileFactory,
                        std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents,
                        std::shared_ptr<Havlora::IConnectionStatus> connectionStatus,
                        std::shared_ptr<Havlora::ProfileDataTransferUtils> profileDataTransfer,
                        std::shared_ptr<Havlora::ProfilePersistentDataManager> profileDataManager,
                        std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaver,
                        std::shared_ptr<Havlora::IGameProgressStore> progressStore,
                        std::shared_ptr<platform::EngineAnalytics> analytics);
    void Inject(const engine::Container& container) override;

    // Form setters, from a field or from the text it reports.
    void SetEmail(const engine::InputField& field);
    void SetEmail(const std::string& text) { Email = text; }
    void SetPassword(const engine::InputField& field);
    void SetPassword(const std::string& text) { Password = text; }
    void SetFirstName(const engine::InputField& field);
    void SetFirstName(const std::string& text) { FirstName = text; }
    // The text the field's text component shows; one that is no whole number leaves Age as it is.
    void SetYearOfBirth(const engine::InputField& field);
    void SetYearOfBirth(const std::string& text);
    // Stores nothing: the gender is no longer recorded.
    void SetIsMale(const engine::Toggle& toggle);
    void SetFavoriteColor(const std::string& color) { FavoriteColor = color; }
    void setErrorField(engine::ComponentHandle<engine::Text> label) { ErrorInformation = std::move(label); }

    // Requests and operations, on the connector.
    void CreateAccount();
    void CreateAccountFromLocalAccount(bool bypassLocal);
    void CreateProfil();
    void CreateLocalAccount();
    void RenameProfile(const std::string& newName, const std::shared_ptr<Havlora::Profile>& profile);
    void DeleteProfile(const std::shared_ptr<Havlora::Profile>& profile);
    // Nothing without a profile.
    void ChangeProfileFavoriteColor(const std::string& colorName,
                                    const std::shared_ptr<Havlora::TovixProfile>& profile);
    void SetLogout(bool value);
    bool GetLogout() const;
    void MagicLinkRequestSend();
    void Login();
    void Logout();
    void LogoutLocalAccount();
    void DeleteCurrentAccount();
    void RequestUserData();
    // Obsolete: always std::logic_error.
    [[noreturn]] void ChangeEmail();

    // Moves the per-profile saves to the profile now current, then clears both request flags.
    void TransferSaveData();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ClearRequestFlags();
    void SendChildAttributes();

    void OnConnected();
    void OnConnectionFailure(Havlora::ConnectionErrorID id);
    void OnAccountCreated();
    void OnProfileCreated();
    void OnProfileDeleted();
    void OnLogout();
    void OnAccountDeleted();
    void OnMagicLinkSent();

    std::shared_ptr<EditorEvents> events_;
    std::shared_ptr<Havlora::TovixProfileFactory> profileFactory_;
    std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents_;
    std::shared_ptr<Havlora::IConnectionStatus> connectionStatus_;
    std::shared_ptr<Havlora::ProfileDataTransferUtils> profileDataTransfer_;
    std::shared_ptr<Havlora::ProfilePersistentDataManager> profileDataManager_;
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaver_;
    std::shared_ptr<Havlora::IGameProgressStore> progressStore_;
    std::shared_ptr<platform::EngineAnalytics> analytics_;
    std::vector<engine::Subscription> subscriptions_; // to the connector's events while enabled
};

} // namespace TovixApp
