/*
 * Turns screen calls into backend connector requests and the connector's answers into editor
 * events. A request reads the pending form fields and may set a request flag; the answer arrives
 * later through a subscription, or inside the call itself, and the handler uses the flags to
 * decide whether saves must move. Injection has to come before Start, and answers are heard only
 * while the component is subscribed. The flags, the form data and the stored logout setting are
 * the state that requests and answers share.
 */
#include "app/startup/BackendConnectionInitializer.h"

#include <stdexcept>
#include <utility>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/IBackendConnectionEvents.h"
#include "bridge/backend/IConnectionStatus.h"
#include "core/analytics/HavloraVessaAnalytics.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/TextParse.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/profiles/TovixProfile.h"
#include "game/profiles/TovixProfileFactory.h"
#include "game/stores/GameDataUtils.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/ProfileDataTransferUtils.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "platform/analytics/EngineAnalytics.h"

namespace TovixApp {

namespace {

using Havlora::ConnectionErrorID;
using Havlora::Profile;

// The connector every operation acts on; none is logged and the operation skipped.
HavloraBackendConnector* Connector(const char* operation) {
    // Looked up anew for each operation and never kept, so every caller has to check the result
    // for null.
    HavloraBackendConnector* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr) {
        Havlora::MobileDebugView::LogError(
            std::string("BackendConnectionInitializer: no backend connector, ") + operation + " skipped");
    }
    return connector;
}

} // namespace

BackendConnectionInitializer::BackendConnectionInitializer() : events_(std::make_shared<EditorEvents>()) {}

BackendConnectionInitializer::~BackendConnectionInitializer() = default;

void BackendConnectionInitializer::SetEditorEvents(std::shared_ptr<EditorEvents> events,
                                                   engine::ComponentHandle<engine::Text> errorLabel) {
    // Events() and all the answer handlers dereference the set without a check. The constructor
    // makes a first one and null is refused here, so events_ always points to a set.
    if (!events) {
        throw std::invalid_argument("BackendConnectionInitializer: no editor events");
    }
    // The handlers read events_ at the moment they raise, so the backend subscriptions can stay as
    // they are. Listeners on the replaced set hear nothing more from this component.
    events_ = std::move(events);
    ErrorInformation = std::move(errorLabel);
}

void BackendConnectionInitializer::InjectBindings(
    std::shared_ptr<Havlora::TovixProfileFactory> profileFactory,
    std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents,
    std::shared_ptr<Havlora::IConnectionStatus> connectionStatus,
    std::shared_ptr<Havlora::ProfileDataTransferUtils> profileDataTransfer,
    std::shared_ptr<Havlora::ProfilePersistentDataManager> profileDataManager,
    std::shared_ptr<Havlora::LocalProfileSaveUtils> localProfileSaver,
    std::shared_ptr<Havlora::IGameProgressStore> progressStore,
    std::shared_ptr<platform::EngineAnalytics> analytics) {
    // Checked before anything is changed, so a refused call leaves the earlier services and
    // subscriptions working. Analytics is not in the check because it may be null.
    if (!profileFactory || !backendEvents || !connectionStatus || !profileDataTransfer ||
        !profileDataManager || !localProfileSaver || !progressStore) {
        throw std::invalid_argument("BackendConnectionInitializer needs all of its services");
    }
    // Must come before backendEvents_ is replaced: Subscribe does nothing while the list holds
    // entries, so a second injection would otherwise go on listening to the old source.
    Unsubscribe();
    profileFactory_ = std::move(profileFactory);
    backendEvents_ = std::move(backendEvents);
    connectionStatus_ = std::move(connectionStatus);
    profileDataTransfer_ = std::move(profileDataTransfer);
    profileDataManager_ = std::move(profileDataManager);
    localProfileSaver_ = std::move(localProfileSaver);
    progressStore_ = std::move(progressStore);
    analytics_ = std::move(analytics);
    // Injected after it was enabled: it listens from now on.
    if (IsActiveAndEnabled()) {
        Subscribe();
    }
}

void BackendConnectionInitializer::Inject(const engine::Container& container) {
    InjectBindings(container.Resolve<Havlora::TovixProfileFactory>(),
                   container.Resolve<Havlora::IBackendConnectionEvents>(),
                   container.Resolve<Havlora::IConnectionStatus>(),
                   container.Resolve<Havlora::ProfileDataTransferUtils>(),
                   container.Resolve<Havlora::ProfilePersistentDataManager>(),
                   container.Resolve<Havlora::LocalProfileSaveUtils>(),
                   container.Resolve<Havlora::IGameProgressStore>(),
                   container.TryResolve<platform::EngineAnalytics>());
}

// ---- lifecycle ----

void BackendConnectionInitializer::Start() {
    // InjectBindings sets all the required services together, so this one pointer tells whether
    // injection has happened.
    if (!connectionStatus_) {
        throw std::logic_error("BackendConnectionInitializer was not injected");
    }
    // A user who logged out is not connected again on their behalf; a held profile needs no
    // connection step.
    if (!connectionStatus_->HasProfile() && !GetLogout()) {
        if (auto* connector = Connector("ConnectOnStart")) {
            connector->ConnectOnStart();
        }
        return;
    }
    // Reached with a profile held, or with none after a logout. In both cases no answer is on its
    // way, so the scene is told to move on by itself.
    events_->OnForceNextStep.Raise();
}

void BackendConnectionInitializer::OnEnable() {
    // When enabled before injection there is no source to listen to yet; InjectBindings subscribes
    // later in that case.
    if (backendEvents_) {
        Subscribe();
    }
}

void BackendConnectionInitializer::OnDisable() {
    Unsubscribe();
}

void BackendConnectionInitializer::Subscribe() {
    // A filled list means already subscribed. Both OnEnable and InjectBindings come here, and a
    // second set of subscriptions would handle each answer twice.
    if (!subscriptions_.empty()) {
        return;
    }
    using Self = BackendConnectionInitializer;
    auto& events = *backendEvents_;
    subscriptions_.push_back(events.OnConnection().Connect(*this, &Self::OnConnected));
    subscriptions_.push_back(events.OnConnectionFailure().Connect(*this, &Self::OnConnectionFailure));
    subscriptions_.push_back(events.OnAccountCreated().Connect(*this, &Self::OnAccountCreated));
    subscriptions_.push_back(events.OnProfileCreated().Connect(*this, &Self::OnProfileCreated));
    subscriptions_.push_back(events.OnProfileDeleted().Connect(*this, &Self::OnProfileDeleted));
    subscriptions_.push_back(events.OnLogout().Connect(*this, &Self::OnLogout));
    subscriptions_.push_back(events.OnAccountDeleted().Connect(*this, &Self::OnAccountDeleted));
    subscriptions_.push_back(events.OnMagicLinkSent().Connect(*this, &Self::OnMagicLinkSent));
}

void BackendConnectionInitializer::Unsubscribe() {
    subscriptions_.clear();
}

// ---- form ----

void BackendConnectionInitializer::SetEmail(const engine::InputField& field) {
    Email = field.Text();
}

void BackendConnectionInitializer::SetPassword(const engine::InputField& field) {
    Password = field.Text();
}

void BackendConnectionInitializer::SetFirstName(const engine::InputField& field) {
    FirstName = field.Text();
}

void BackendConnectionInitializer::SetYearOfBirth(const engine::InputField& field) {
    // Reads the label that shows the text, not the field's own value. If the label is gone, Age
    // keeps its last value.
    if (auto shown = field.textComponent.lock()) {
        SetYearOfBirth(shown->text);
    }
}

void BackendConnectionInitializer::SetYearOfBirth(const std::string& text) {
    // The number is stored in Age just as it was typed: "7" gives 7.
    if (const auto value = TovixCore::ParseInteger<std::int32_t>(text, TovixCore::NumberText::Lenient)) {
        Age = *value;
    }
}

void BackendConnectionInitializer::SetIsMale(const engine::Toggle& /*toggle*/) {
    GetEngine().Report(engine::Severity::Warning, "We don't record gender anymore!");
}

// ---- requests ----

void BackendConnectionInitializer::SendChildAttributes() {
    // Analytics is optional. Account and profile creation call this before they look for the
    // connector, so the attributes are sent even when the request itself is then skipped.
    if (!analytics_) {
        return;
    }
    // Only negative ages take this branch; 0, the default, is sent as an age together with today's
    // date.
    if (Age < 0) {
        // No birth year comes from a negative age.
        HavloraVessaAnalytics::SendAttributes(*analytics_, HavloraVessaAnalytics::GenderType::Unknown);
        return;
    }
    HavloraVessaAnalytics::SendChildAttributes(*analytics_, Age, GetEngine().GetWallClock().Today());
}

void BackendConnectionInitializer::CreateAccount() {
    SendChildAttributes();
    auto* connector = Connector("CreateAccount");
    if (connector == nullptr) {
        return;
    }
    // With a local profile already current, this step is skipped: no second local profile is made
    // and no saves move before the request.
    if (!connector->IsProfileLocal()) {
        // The child plays on as the local profile until the account answers.
        ChooseToCreateAccount = false;
        // Order matters: the flag is down while the saves move from the offline id to the new
        // local profile, because TransferSaveData resets the save data when it finds the flag set
        // and the two ids different.
        connector->CreateLocalProfile(FirstName, std::to_string(Age));
        TransferSaveData();
    }
    // Set only now because TransferSaveData clears both flags, and before the request so that an
    // answer given inside the call already finds it.
    ChooseToCreateAccount = true;
    connector->CreateAccount(FirstName, Email, Age);
}

void BackendConnectionInitializer::CreateAccountFromLocalAccount(bool bypassLocal) {
    auto* connector = Connector("CreateAccountFromLocalAccount");
    if (connector == nullptr) {
        return;
    }
    const auto current = connector->CurrentProfile();
    // Without bypassLocal only a local profile may be turned into an account. No current profile
    // ends the call in either case.
    if (current == nullptr || (!current->IsLocal() && !bypassLocal)) {
        return;
    }
    // Name and age come from the profile and overwrite the form; the e-mail must already have been
    // entered, since CreateAccount sends the Email field as it stands.
    FirstName = current->Name();
    Age = current->Age();
    ChooseToCreateAccount = true;
    CreateAccount();
}

void BackendConnectionInitializer::CreateProfil() {
    SendChildAttributes();
    auto* connector = Connector("CreateProfil");
    if (connector == nullptr) {
        return;
    }
    ChooseToCreateAccount = true;
    // The answer arrives in OnProfileCreated, which applies FavoriteColor as it is at that moment,
    // so the colour must stay set until then.
    connector->CreateProfile(FirstName, Age);
}

void BackendConnectionInitializer::CreateLocalAccount() {
    auto* connector = Connector("CreateLocalAccount");
    if (connector == nullptr) {
        return;
    }
    // No request of the backend is answered by a local account: a flag of one still unanswered
    // would have the transfer below reset the offline data, the new local profile with it.
    ClearRequestFlags();
    // Ends an earlier logout, so a later Start that finds no profile connects again.
    SetLogout(false);
    connector->CreateLocalProfile(FirstName, std::to_string(Age));
    // The cast gives null both for a missing current profile and for one of another type, so the
    // check below covers both.
    const auto profile = std::dynamic_pointer_cast<Havlora::TovixProfile>(connector->CurrentProfile());
    if (profile == nullptr) {
        throw std::logic_error("BackendConnectionInitializer: the local profile is no TovixProfile");
    }
    localProfileSaver_->SaveLocalProfile(*profile);
    // With both flags down this copies from the offline id to the new profile and resets nothing.
    // It runs before the events so that their listeners find the saves already moved.
    TransferSaveData();
    // No backend answer follows a local account, so both events are raised here directly.
    events_->OnConnection.Raise();
    events_->OnAccountCreat.Raise();
}

void BackendConnectionInitializer::RenameProfile(const std::string& newName,
                                                 const std::shared_ptr<Havlora::Profile>& profile) {
    if (auto* connector = Connector("RenameProfile")) {
        connector->RenameProfile(newName, profile);
    }
}

void BackendConnectionInitializer::DeleteProfile(const std::shared_ptr<Havlora::Profile>& profile) {
    GetEngine().Report(engine::Severity::Info, "delete profile");
    if (auto* connector = Connector("DeleteProfile")) {
        connector->DeleteProfile(profile);
    }
}

void BackendConnectionInitializer::ChangeProfileFavoriteColor(
    const std::string& colorName, const std::shared_ptr<Havlora::TovixProfile>& profile) {
    if (profile == nullptr) {
        return;
    }
    // An uploaded picture stays; a built-in avatar follows the colour.
    if (profile->HasDefaultAvatar()) {
        profileFactory_->UpdateAvatar(*profile, colorName);
    }
    profile->SetFavoriteColor(colorName);
    profileDataManager_->SetFavoriteColor(Profile::GetID(profile), colorName);
}

void BackendConnectionInitializer::SetLogout(bool value) {
    GetEngine().Settings().SetInt(logoutKey, value ? 1 : 0);
}

bool BackendConnectionInitializer::GetLogout() const {
    // A setting that was never written reads as 0, so a first run counts as not logged out and
    // Start connects.
    return GetEngine().Settings().GetInt(logoutKey, 0) != 0;
}

void BackendConnectionInitializer::MagicLinkRequestSend() {
    if (auto* connector = Connector("MagicLinkRequestSend")) {
        connector->RequestMagicLink(Email);
    }
}

void BackendConnectionInitializer::Login() {
    auto* connector = Connector("Login");
    if (connector == nullptr) {
        return;
    }
    // Set first: with a remote profile held the connector answers inside the call.
    ChooseToLogIn = true;
    connector->Login(Email, Password);
}

void BackendConnectionInitializer::Logout() {
    // Stored before the connector is looked up, so the next Start respects the logout even when no
    // connector exists. The OnDisconnect event is not raised here but in OnLogout, when the
    // connector reports back.
    SetLogout(true);
    if (auto* connector = Connector("Logout")) {
        connector->Logout();
        connector->RemoveLocalProfile();
    }
}

void BackendConnectionInitializer::LogoutLocalAccount() {
    if (auto* connector = Connector("LogoutLocalAccount")) {
        connector->RemoveLocalProfile();
    }
    // Runs with or without a connector. The logout setting is not touched, unlike in Logout.
    profileDataManager_->ResetSaveData();
}

void BackendConnectionInitializer::DeleteCurrentAccount() {
    if (auto* connector = Connector("DeleteCurrentAccount")) {
        connector->DeleteCurrentAccount();
    }
}

void BackendConnectionInitializer::RequestUserData() {
    if (auto* connector = Connector("RequestUserData")) {
        connector->RequestUserData();
    }
}

void BackendConnectionInitializer::ChangeEmail() {
    throw std::logic_error("Changing account email is obsolete.");
}

void BackendConnectionInitializer::TransferSaveData() {
    auto* connector = Connector("TransferSaveData");
    if (connector == nullptr) {
        return;
    }
    // A login starts from the current profile's id, everything else from the offline id. The
    // target is the id that is current now, so a new profile must be made current before this
    // call.
    const std::string source = ChooseToLogIn ? Profile::GetID(connector->CurrentProfile())
                                             : Havlora::GameDataUtils::OfflineAccountId;
    const std::string target = connector->CurrentProfileIDOrDefault();
    profileDataTransfer_->TransferSaveDataBetween(source, target);
    // Resets only after the copy, and only for an account request. Example: offline id to a new
    // profile's id with the flag set copies, then resets; with equal ids the reset would hit the
    // very data that was to be kept.
    if (ChooseToCreateAccount && source != target) {
        profileDataManager_->ResetSaveData();
    }
    ClearRequestFlags();
}

// Both go together: one answer ends whichever request was in flight.
void BackendConnectionInitializer::ClearRequestFlags() {
    ChooseToCreateAccount = false;
    ChooseToLogIn = false;
}

// ---- answers ----

void BackendConnectionInitializer::OnConnected() {
    // With neither flag set, as after ConnectOnStart, no save moves and the logout setting stays;
    // only the event is raised. While parental consent is awaited the same holds for a requested
    // connection.
    if (ChooseToCreateAccount || ChooseToLogIn) {
        auto* connector = Connector("OnConnection");
        if (connector != nullptr && !connector->IsWaitingForParentalConsent()) {
            if (connector->IsProfileLocal()) {
                TransferSaveData();
            }
            // A requested connection ends an earlier logout, so later starts connect by themselves
            // again.
            SetLogout(false);
        }
    }
    // The answer to the request in flight has come.
    ClearRequestFlags();
    // Raised after the flags are cleared: a listener may start a new request at once, and clearing
    // afterwards would wipe the flag that request has just set.
    events_->OnConnection.Raise();
}

void BackendConnectionInitializer::OnConnectionFailure(ConnectionErrorID id) {
    if (auto label = ErrorInformation.lock()) {
        // Only the taken e-mail has its own text; every other error id shows the general one.
        label->text = id == ConnectionErrorID::EmailAlreadyExists ? emailAlreadyExistText : unknownErrorText;
    }
    ClearRequestFlags();
    // Only a failure uses this up, not a success. Two failures in a row raise
    // OnFirstConnectionFailed and then OnRequestFailed. It is lowered before the event, so a
    // failure caused by a listener already counts as a later one.
    if (FirstConnection) {
        FirstConnection = false;
        events_->OnFirstConnectionFailed.Raise();
        return;
    }
    events_->OnRequestFailed.Raise();
}

void BackendConnectionInitializer::OnAccountCreated() {
    ClearRequestFlags();
    events_->OnAccountCreat.Raise();
}

void BackendConnectionInitializer::OnProfileCreated() {
    ClearRequestFlags();
    // Listeners run before the new profile is made current below, so they still see the previous
    // one.
    events_->OnProfileCreat.Raise();
    auto* connector = Connector("OnProfileCreated");
    if (connector == nullptr) {
        return;
    }
    const auto profiles = connector->Profiles();
    // The last entry of the list is taken as the new profile. With no list, an empty one or a null
    // last entry, there is nothing to set up.
    if (!profiles || profiles->empty() || profiles->back() == nullptr) {
        return;
    }
    // A shared pointer of its own keeps the profile alive through the calls below, whatever
    // happens to the list.
    const std::shared_ptr<Profile> profile = profiles->back();
    connector->SetCurrentProfile(profile->ID());
    profileDataManager_->SetFavoriteColor(Profile::GetID(profile), FavoriteColor);
    if (!FavoriteColor.empty()) {
        // Kept with the profile's progress too, where the next profile refresh reads it.
        if (auto* tovix = dynamic_cast<Havlora::TovixProfile*>(profile.get())) {
            tovix->SetFavoriteColor(FavoriteColor);
        }
        // Fetched, changed and saved as a whole, so the other progress values are kept.
        Havlora::GameProgress progress = progressStore_->Fetch(profile);
        progress.FavoriteColor = FavoriteColor;
        progressStore_->Save(profile, progress);
    }
    profileFactory_->UpdateAvatar(*profile, FavoriteColor);
}

void BackendConnectionInitializer::OnProfileDeleted() {
    GetEngine().Report(engine::Severity::Info, "OnProfileDelete");
    events_->OnProfileDelete.Raise();
}

// This and the handlers after it only pass the answer on; the request flags stay as they are,
// since logging out, deleting an account and asking for a magic link set none.
void BackendConnectionInitializer::OnLogout() {
    events_->OnDisconnect.Raise();
}

void BackendConnectionInitializer::OnAccountDeleted() {
    events_->OnAccountDeleted.Raise();
}

void BackendConnectionInitializer::OnMagicLinkSent() {
    events_->OnMagicLinkSent.Raise();
}

} // namespace TovixApp
