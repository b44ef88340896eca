/*
 * Holds a current profile, a profile list and saved app data in memory, and answers requests by
 * messaging the scene object whose name Initialize stored, so Initialize has to come first. The
 * list stays unset until FetchProfiles makes it or CreateAccount replaces it, and until then
 * selecting, renaming and deleting leave the profiles alone. Where a request changes profiles, the
 * change is finished before its message goes out, because the receiver runs inside the call and
 * may read the profiles back at once.
 */
#include "bridge/backend/fake/FakeBackendServices.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "core/utils/ListExtensions.h"
#include "engine/Engine.h"
#include "engine/messages/MessageInbox.h"

namespace Havlora::Detail {

namespace {

const std::vector<std::string> fakeFirstNames{"Lina", "Noah", "Maya", "Elio", "Jade", "Timo", "Zoe"};

// Gives the key under which app data is stored. A null profile throws before the map is touched,
// so no entry is left behind.
std::int64_t RequireProfileID(const std::shared_ptr<Profile>& profile) {
    if (profile == nullptr) {
        throw std::invalid_argument("FakeBackendServices: no profile given");
    }
    return profile->ID();
}

} // namespace

// The engine is held by reference and must outlive this object.
FakeBackendServices::FakeBackendServices(std::shared_ptr<ProfileFactory> profileFactory,
                                         engine::Engine& engine)
    : profileFactory_(std::move(profileFactory)), engine_(engine) {
    if (profileFactory_ == nullptr) {
        throw std::invalid_argument("FakeBackendServices: no profile factory");
    }
}

engine::Random& FakeBackendServices::Rng() {
    // A function-local static, so all instances share one generator. The cast keeps the low 32
    // bits of the clock count, the part that differs between runs started close together.
    static engine::Random random(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return random;
}

std::int64_t FakeBackendServices::NextID() {
    // Ids are 64-bit in the interface, but the made-up ones stay non-negative and within 32 bits.
    return Rng().Range(0, std::numeric_limits<std::int32_t>::max());
}

// ---- answers ----

void FakeBackendServices::SendConnectionMessage(ConnectionRequestType type) {
    // The success message is the same for each request type; the receiver tells them apart by the
    // type's text in the argument.
    SendMessageToModule("OnConnectionSuccess", std::string(ToString(type)));
}

void FakeBackendServices::SendMessageToModule(const std::string& message, const std::string& arg) {
    // The lookup comes first, so delivery is tried only when the object exists. A missing object
    // and a refused message both end in an error report, and the caller gets no result to check.
    if (FindModule() == nullptr || !engine_.DeliverMessage({moduleName_, message, arg})) {
        engine_.Report(engine::Severity::Error,
                       "FakeBackendServices: nobody named \"" + moduleName_ + "\" receives " + message);
    }
}

engine::SceneObject* FakeBackendServices::FindModule() const {
    return engine_.Find(moduleName_);
}

// ---- profiles ----

std::shared_ptr<Profile> FakeBackendServices::GenerateFakeProfile() {
    // Id, name and age are drawn in separate statements to fix their order. Inside one argument
    // list the order would be unspecified, and a seeded run could give different profiles.
    const std::int64_t id = NextID();
    const std::string& name = TovixCore::ListExtensions::GetRandomItem(fakeFirstNames, Rng());
    const std::int32_t age = Rng().Range(5, 90);
    return profileFactory_->MakeProfile(id, name, age, std::nullopt);
}

ProfileList FakeBackendServices::FetchProfiles() {
    // Tests whether the list was ever made, not whether it has entries: a list emptied by
    // DeleteProfile stays empty and is not refilled.
    if (!profiles_) {
        ProfileList made;
        // Reusing the held object, not a copy, matters because RenameProfile and DeleteProfile
        // find profiles by pointer.
        made.push_back(profile_ != nullptr ? profile_ : GenerateFakeProfile());
        for (int i = 0; i < 3; ++i) {
            made.push_back(GenerateFakeProfile());
        }
        profiles_ = std::move(made);
    }
    return *profiles_;
}

std::shared_ptr<Profile> FakeBackendServices::FetchCurrentProfile() {
    // With none held, the choice depends on the list: not made yet, a profile is generated; with
    // entries, the first is taken; made but empty, the result is null.
    if (profile_ == nullptr) {
        if (!profiles_) {
            profile_ = GenerateFakeProfile();
        } else if (!profiles_->empty()) {
            profile_ = profiles_->front();
        }
    }
    return profile_;
}

std::optional<std::int64_t> FakeBackendServices::FetchCurrentProfileID() {
    // Makes the list first, so that a missing current profile is taken from its front instead of
    // being generated outside it.
    FetchProfiles();
    if (FetchCurrentProfile() == nullptr) {
        return std::nullopt;
    }
    return profile_->ID();
}

void FakeBackendServices::SetCurrentProfile(std::int64_t id) {
    if (!profiles_) {
        return;
    }
    const auto found = std::find_if(profiles_->begin(), profiles_->end(),
                                    [&](const std::shared_ptr<Profile>& p) { return p->ID() == id; });
    // An unknown id leaves the current profile as it was.
    if (found != profiles_->end()) {
        profile_ = *found;
    }
}

// ---- requests ----

bool FakeBackendServices::Initialize(const std::string& moduleName) {
    moduleName_ = moduleName;
    return true;
}

void FakeBackendServices::TryToConnect() {
    SendConnectionMessage(ConnectionRequestType::Connection);
}

void FakeBackendServices::TryToLogin(const std::string&, const std::string&) {
    SendConnectionMessage(ConnectionRequestType::Connection);
}

void FakeBackendServices::LoginWithMagicLink() {
    SendConnectionMessage(ConnectionRequestType::MagicLinkConnection);
}

void FakeBackendServices::LoginWithExplicitMagicLink(const std::string&) {
    SendConnectionMessage(ConnectionRequestType::MagicLinkConnection);
}

void FakeBackendServices::CreateAccount(const std::string& FirstName, const std::string&, std::int32_t Age) {
    // The new profile becomes both the current one and the only entry of the list. App data saved
    // under earlier ids stays in the map.
    profile_ = profileFactory_->MakeProfile(NextID(), FirstName, Age, std::nullopt);
    profiles_ = ProfileList{profile_};
    SendConnectionMessage(ConnectionRequestType::AccountCreation);
}

void FakeBackendServices::DeleteCurrentAccount() {
    SendConnectionMessage(ConnectionRequestType::AccountDeletion);
}

void FakeBackendServices::CreateAccountWithSMS(const std::string&, const std::string&, const std::string&,
                                               std::int32_t) {
    SendConnectionMessage(ConnectionRequestType::AccountCreationWithSMS);
}

void FakeBackendServices::LoginWithSMSCode(const std::string&, const std::string&) {
    SendConnectionMessage(ConnectionRequestType::LoginWithSMS);
}

void FakeBackendServices::RequestSMSCode(const std::string&) {
    // Sent as literal text, not through SendConnectionMessage, so it does not depend on the texts
    // of ConnectionRequestType.
    SendMessageToModule("OnConnectionSuccess", "SMSCodeSent");
}

void FakeBackendServices::RequestMagicLink(const std::string&) {
    SendMessageToModule("OnConnectionSuccess", "SendMagicLink");
}

void FakeBackendServices::CreateProfile(const std::string&, const std::string&, std::int32_t) {
    SendConnectionMessage(ConnectionRequestType::ProfileCreation);
}

void FakeBackendServices::SetCurrentProfilePicture(const Uri&) {
    SendConnectionMessage(ConnectionRequestType::PictureUpload);
}

void FakeBackendServices::RenameProfile(const std::string& newName, const std::shared_ptr<Profile>& profile) {
    if (profiles_ && profile != nullptr) {
        // Compares pointers, not ids. An object that is not in the list changes nothing, yet the
        // request is still answered.
        const auto found = std::find(profiles_->begin(), profiles_->end(), profile);
        if (found != profiles_->end()) {
            // The replacement keeps the id, so app data saved for the profile is still found after
            // the rename.
            auto renamed = profileFactory_->MakeProfile(profile->ID(), newName, profile->Age(), std::nullopt);
            // The picture moves over only when both the old and the new profile have an avatar.
            if (const auto& old = profile->Avatar(); old != nullptr && renamed->Avatar() != nullptr) {
                renamed->Avatar()->UpdatePicture(old->PicUri, old->PicTexture);
            }
            // The replacement is appended, not put in the old place: renaming A in A, B, C gives
            // B, C, A.
            profiles_->erase(found);
            profiles_->push_back(std::move(renamed));
        }
    }
    SendConnectionMessage(ConnectionRequestType::ProfileRename);
}

void FakeBackendServices::DeleteProfile(const std::shared_ptr<Profile>& profile) {
    if (profiles_) {
        // Erasing comes first: if no current profile is held, FetchCurrentProfile then picks from
        // those that remain and cannot return the deleted one.
        std::erase(*profiles_, profile);
        if (profile != nullptr && FetchCurrentProfile() == profile) {
            // The last one gone leaves no current profile.
            profile_ = nullptr;
            if (!profiles_->empty()) {
                SetCurrentProfile(profiles_->front()->ID());
            }
        }
    }
    SendConnectionMessage(ConnectionRequestType::ProfileDeletion);
}

// ---- app data ----

void FakeBackendServices::SaveExternalAppData(const std::string& data,
                                              const std::shared_ptr<Profile>& profile) {
    // Replaces whatever was saved under this id before.
    savedData_[RequireProfileID(profile)] = data;
}

std::string FakeBackendServices::FetchExternalAppData(const std::shared_ptr<Profile>& profile) {
    // Inserts the default only when the id has no entry, and yields the stored text either way.
    return savedData_.try_emplace(RequireProfileID(profile), "{}").first->second;
}

} // namespace Havlora::Detail
