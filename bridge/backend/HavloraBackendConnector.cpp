/*
 * Passes the app's requests on to the native backend and turns the answers that come back into
 * state and events. Most requests return nothing here; their outcome arrives later through
 * OnConnectionSuccess or OnConnectionFailed. A success leads to OnConnect, which fetches the
 * profiles again, or to OnDisconnect, which drops them, and both change the state before raising
 * events so that listeners read the new one. The current profile decides whether the app counts as
 * local, remote or without a profile, and several operations branch on that.
 */
#include "bridge/backend/HavloraBackendConnector.h"

#include <algorithm>
#include <stdexcept>

#include "bridge/backend/ConnectionError.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "core/utils/TextParse.h"
#include "engine/json/Json.h"

using Havlora::ConnectionErrorID;
using Havlora::ConnectionRequestType;
using Havlora::LogLevel;
using Havlora::Profile;

namespace {

// As a decimal integer parse of user input: surrounding blanks and a sign allowed, else 0.
std::int32_t ParseAge(const std::string& text) {
    return TovixCore::ParseInteger<std::int32_t>(text, TovixCore::NumberText::Lenient).value_or(0);
}

} // namespace

HavloraBackendConnector* HavloraBackendConnector::instance_ = nullptr;

HavloraBackendConnector::HavloraBackendConnector(
    std::shared_ptr<Havlora::IProfileFactory> profileFactory,
    std::shared_ptr<Havlora::INativeBackendServices> backendServices,
    std::shared_ptr<Havlora::ILogger> logger)
    : logger_(std::move(logger)), profileFactory_(std::move(profileFactory)),
      backend_(std::move(backendServices)) {
    // The other methods use these three without a test. Throwing here also comes before instance_
    // is set, so a failed construction leaves the earlier connector reachable.
    if (profileFactory_ == nullptr || backend_ == nullptr || logger_ == nullptr) {
        throw std::invalid_argument(
            "HavloraBackendConnector: a profile factory, backend services and logger are needed");
    }
    instance_ = this;
}

HavloraBackendConnector::~HavloraBackendConnector() {
    // A newer connector may have taken the place already; destroying the older one must not clear
    // the newer one's pointer.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void HavloraBackendConnector::UseMediaWrapper(engine::Engine& engine) {
    // The lambdas keep a plain pointer to the engine, so the engine has to outlive their use, or
    // SetMediaWrapper has to replace them first.
    engine::Engine* owner = &engine;
    SetMediaWrapper(
        {[owner] { return std::shared_ptr<IPictureLoader>(Havlora::HavloraFileUtils::MediaWrapper(*owner)); },
         [owner] { Havlora::HavloraFileUtils::MediaWrapper(*owner)->ClearPersistentCache(); }});
}

void HavloraBackendConnector::Log(LogLevel level, const std::string& format, const Havlora::LogArgs& args) {
    logger_->Log(level, tag, format, args);
}

// ---- requests ----

void HavloraBackendConnector::Logout() {
    // The profiles are dropped and the logout event raised at once, without waiting for an answer
    // from the backend.
    backend_->Logout();
    OnDisconnect(ConnectionRequestType::Logout);
    // The access may never have been set, and calling an empty std::function throws.
    if (mediaWrapper_.clearPersistentCache) {
        mediaWrapper_.clearPersistentCache();
    }
}

void HavloraBackendConnector::SetCurrentProfilePicture(const Uri& path) {
    if (currentProfile_ == nullptr) {
        Log(LogLevel::Warning, "SetCurrentProfilePicture ignored: no current profile");
        return;
    }
    // The avatar is changed locally before the backend is told, so the app need not wait for an
    // answer. A profile without an avatar skips this step, but the backend still gets the path.
    if (const auto& avatar = currentProfile_->Avatar()) {
        const auto loader = mediaWrapper_.loader ? mediaWrapper_.loader() : nullptr;
        if (loader != nullptr) {
            avatar->UpdateUri(path, *loader);
        } else {
            // With no loader at hand only the address is recorded; nothing is loaded here.
            avatar->PicUri = path;
        }
    }
    backend_->SetCurrentProfilePicture(path);
}

void HavloraBackendConnector::ManualSync() {
    backend_->ManualSync();
}

void HavloraBackendConnector::RequestUserData() {
    backend_->RequestUserData();
}

void HavloraBackendConnector::CreateAccount(const std::string& FirstName, const std::string& Email,
                                            std::int32_t Age) {
    backend_->CreateAccount(FirstName, Email, Age);
}

void HavloraBackendConnector::DeleteCurrentAccount() {
    backend_->DeleteCurrentAccount();
}

void HavloraBackendConnector::CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                                            std::int32_t Age) {
    backend_->CreateProfile(FirstName, PicturePath, Age);
}

void HavloraBackendConnector::CreateProfile(const std::string& name, std::int32_t age) {
    // No picture is chosen, so the full overload gets an empty path.
    CreateProfile(name, std::string(), age);
}

void HavloraBackendConnector::RenameProfile(const std::string& newName,
                                            const std::shared_ptr<Havlora::Profile>& profile) {
    backend_->RenameProfile(newName, profile);
}

void HavloraBackendConnector::DeleteProfile(const std::shared_ptr<Havlora::Profile>& profile) {
    backend_->DeleteProfile(profile);
}

void HavloraBackendConnector::SetCurrentProfile(std::int64_t Id) {
    if (IsProfileLocal()) {
        return;
    }
    // A list never fetched differs from an empty one: after OnDisconnect the list is present but
    // empty, so the call passes this test.
    if (!profiles_) {
        Log(LogLevel::Warning, "SetCurrentProfile ignored: the profiles have not been fetched");
        return;
    }
    // The choice is sent first and read back next. If the backend answers with no ID, or with one
    // not in the held list, the current profile becomes null.
    backend_->SetCurrentProfile(Id);
    // The backend's choice decides, not the ID asked for.
    currentProfile_ = FindProfile(backend_->FetchCurrentProfileID());
}

void HavloraBackendConnector::RequestMagicLink(const std::string& email) {
    backend_->RequestMagicLink(email);
}

void HavloraBackendConnector::LoginWithExplicitMagicLink(const std::string& magicLink) {
    backend_->LoginWithExplicitMagicLink(magicLink);
}

void HavloraBackendConnector::RequestSMSCode(const std::string& phoneNumber) {
    backend_->RequestSMSCode(phoneNumber);
}

void HavloraBackendConnector::CreateAccountWithSMS(const std::string& firstName,
                                                   const std::string& phoneNumber,
                                                   const std::string& verificationCode, std::int32_t age) {
    backend_->CreateAccountWithSMS(firstName, phoneNumber, verificationCode, age);
}

void HavloraBackendConnector::LoginWithSMSCode(const std::string& phoneNumber,
                                               const std::string& verificationCode) {
    backend_->LoginWithSMSCode(phoneNumber, verificationCode);
}

bool HavloraBackendConnector::HasParentalConsent() {
    return backend_->HasParentalConsent();
}

bool HavloraBackendConnector::IsWaitingForParentalConsent() {
    return backend_->IsWaitingForParentalConsent();
}

void HavloraBackendConnector::SendBrushing(Havlora::HavloraGames Game, Havlora::Brushing brushing) {
    backend_->SendBrushing(Game, std::move(brushing));
}

std::vector<Havlora::Brushing> HavloraBackendConnector::GetBrushings() {
    return backend_->GetBrushings();
}

// ---- own operations ----

void HavloraBackendConnector::SetModuleName(const std::string& moduleName) {
    backend_->Initialize(moduleName);
}

void HavloraBackendConnector::ConnectOnStart() {
    // A local profile counts here as well, unlike in Login, which reports at once only for a
    // remote one.
    if (currentProfile_ != nullptr) {
        OnConnect(ConnectionRequestType::Connection);
        return;
    }
    backend_->TryToConnect();
}

void HavloraBackendConnector::Login(const std::string& Email, const std::string& Password) {
    // Already signed in, so the credentials go unused and the caller still gets its connection
    // events. With a local profile, or none, the backend is asked.
    if (IsProfileRemote()) {
        OnConnect(ConnectionRequestType::Connection);
        return;
    }
    backend_->TryToLogin(Email, Password);
}

void HavloraBackendConnector::CreateLocalProfile(const std::string& FirstName, const std::string& Age) {
    auto profile =
        profileFactory_->MakeProfile(Profile::LocalProfileID, FirstName, ParseAge(Age), std::nullopt);
    // The current profile takes its share before the list takes the pointer by move; in the other
    // order it would become null. Both then point to the same object.
    currentProfile_ = profile;
    profiles_ = Havlora::ProfileList{std::move(profile)};
}

void HavloraBackendConnector::RemoveLocalProfile() {
    // A remote profile is left alone, so the call does no harm when someone is signed in.
    if (IsProfileLocal()) {
        currentProfile_ = nullptr;
    }
}

// ---- answers ----

void HavloraBackendConnector::OnConnectionSuccess(const std::string& payload) {
    // This text and "SendMagicLink" name no request type, so they are tested before the parse,
    // which would drop them. They only confirm a sending, so the profiles are not fetched again.
    if (payload == "SMSCodeSent") {
        onSMSCodeSent_.Raise();
        return;
    }
    if (payload == "SendMagicLink") {
        onMagicLinkSent_.Raise();
        return;
    }
    const auto type = Havlora::ParseConnectionRequestType(payload);
    // Text that names no known request is ignored, with no event and no log.
    if (!type) {
        return;
    }
    // These two end the session, so fetching profiles would make no sense; every other kind goes
    // through a refresh.
    if (*type == ConnectionRequestType::AccountDeletion || *type == ConnectionRequestType::Logout) {
        OnDisconnect(*type);
    } else {
        OnConnect(*type);
    }
}

void HavloraBackendConnector::OnConnectionFailed(const std::string& payload) {
    const auto error = engine::json::TryFromJson<Havlora::ConnectionError>(payload);
    if (!error) {
        // Dropping it would leave whoever waits on this request waiting for good.
        Log(LogLevel::Warning, "Unreadable failure answer ({0}): {1}", {error.error(), payload});
        // An unreadable answer is reported to listeners like any other failure, under the general
        // code.
        OnConnectFailed(ConnectionErrorID::UnknownError);
        return;
    }
    const ConnectionErrorID id = error->ErrorID();
    // Both the raw number and the resolved name are logged, because a code the app does not name
    // loses its number in the enum: 7 is written as "7(UnknownError)".
    Log(LogLevel::Info, "Error : {0} - id : {1}({2})",
        {error->Message, std::to_string(error->ErrorCode), std::string(Havlora::ToString(id))});
    OnConnectFailed(id);
}

void HavloraBackendConnector::OnMagicLinkReceived() {
    backend_->LoginWithMagicLink();
}

void HavloraBackendConnector::OnExternalDataAppSync(const std::string& json) {
    OnGameDataUpdate(json);
}

// ---- steps ----

void HavloraBackendConnector::OnConnect(ConnectionRequestType type) {
    // Read before the refresh, which replaces the current profile and with it the answer to this
    // question.
    const bool wasRemote = IsProfileRemote();
    // Comes ahead of the events, so a listener that asks for the current profile gets the fetched
    // one.
    RefreshProfiles();
    // Going from no profile or a local one counts as a new connection; a further success while
    // remote, such as a profile creation, raises just its own event.
    if (!wasRemote) {
        onActualConnection_.Raise();
        onConnection_.Raise();
    }
    switch (type) {
    case ConnectionRequestType::Connection:
        onConnection_.Raise();
        break;
    case ConnectionRequestType::LoginWithSMS:
        onConnectedWithSMS_.Raise();
        break;
    case ConnectionRequestType::AccountCreation:
        onAccountCreated_.Raise();
        break;
    case ConnectionRequestType::AccountCreationWithSMS:
        onAccountCreatedWithSMS_.Raise();
        break;
    case ConnectionRequestType::ProfileCreation:
        onProfileCreated_.Raise();
        break;
    case ConnectionRequestType::ProfileDeletion:
        onProfileDeleted_.Raise();
        break;
    case ConnectionRequestType::MagicLinkConnection:
        onConnectedFromMagicLink_.Raise();
        break;
    // Renames and picture uploads have no event of their own; the refresh above is their whole
    // effect when already remote. Deletion and logout are sent to OnDisconnect by
    // OnConnectionSuccess, and are listed so that the switch names each kind.
    case ConnectionRequestType::AccountDeletion:
    case ConnectionRequestType::ProfileRename:
    case ConnectionRequestType::PictureUpload:
    case ConnectionRequestType::Logout:
        break;
    }
}

void HavloraBackendConnector::RefreshProfiles() {
    const auto currentID = backend_->FetchCurrentProfileID();
    Havlora::ProfileList fetched = backend_->FetchProfiles();
    Havlora::ProfileList profiles;
    profiles.reserve(fetched.size());
    for (auto& profile : fetched) {
        // Skipped before the factory sees it, so one absent entry costs neither the rest of the
        // list nor the refresh.
        if (profile == nullptr) {
            Log(LogLevel::Warning, "The backend's profile list holds an absent profile; it is left out");
            continue;
        }
        profiles.push_back(profileFactory_->ExtendProfile(std::move(profile)));
    }
    // The new list is built aside and swapped in when complete, so an exception during the loop
    // leaves the old one whole.
    profiles_ = std::move(profiles);
    if (!currentID) {
        Log(LogLevel::Info, "The backend has no current profile");
    }
    // Has to follow the assignment above, since FindProfile searches profiles_ and would otherwise
    // return an object from the old list.
    currentProfile_ = FindProfile(currentID);
}

void HavloraBackendConnector::OnDisconnect(ConnectionRequestType type) {
    currentProfile_ = nullptr;
    // An empty list rather than no list, so Profiles() still reports a known state after the
    // session ends.
    profiles_ = Havlora::ProfileList{};
    if (type == ConnectionRequestType::AccountDeletion) {
        onAccountDeleted_.Raise();
    } else if (type == ConnectionRequestType::Logout) {
        onLogout_.Raise();
    }
}

void HavloraBackendConnector::OnConnectFailed(ConnectionErrorID id) {
    onConnectionFailure_.Raise(id);
}

void HavloraBackendConnector::OnGameDataUpdate(const std::string& json) {
    // The text is passed on unparsed; reading it is left to the listeners.
    OnGameSaveUpdate.Raise(json);
}

std::shared_ptr<Profile> HavloraBackendConnector::FindProfile(std::optional<std::int64_t> id) const {
    // No ID and no list both end as "no current profile", so callers can pass the backend's
    // optional ID straight in.
    if (!id || !profiles_) {
        return nullptr;
    }
    // The first profile with the ID is returned as a shared pointer to the list's own object, so a
    // change through the current profile shows in the list too.
    const auto found =
        std::find_if(profiles_->begin(), profiles_->end(),
                     [&](const std::shared_ptr<Profile>& p) { return p != nullptr && p->ID() == *id; });
    return found == profiles_->end() ? nullptr : *found;
}
