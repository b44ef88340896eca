/*
 * Keeps accounts, children and brushings in memory and plays the native side for connector tests.
 * A request is written to calls, changes the stored state at once, and in many cases posts a
 * success or failure message to the engine's inbox; reads such as FetchProfiles return their value
 * directly. Initialize has to come before the first answer, because it stores the name the
 * messages are addressed to. The session e-mail ties it together: it leads to an account, the
 * account to its current child, and requests about children go through that chain.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/backend/ConnectionErrorID.h"
#include "bridge/backend/INativeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/Engine.h"

namespace backend_test {

// A small in-memory backend with e-mail accounts and child profiles. Like the phone, it answers
// each request with a message posted to the receiver's object, delivered at the next frame. It
// records every call it gets, without passwords or verification codes.
class ScriptedBackend : public Havlora::INativeBackendServices {
public:
    struct Child {
        std::int64_t id;
        std::string name;
        std::int32_t age;
        std::vector<Havlora::Brushing> brushings;
    };
    // The children are held by value, so the current one is kept as an id rather than a pointer:
    // adding or erasing a child moves the others in memory. An empty current means that no child
    // is chosen.
    struct Account {
        std::string password;
        std::vector<Child> children;
        std::optional<std::int64_t> current;
    };

    ScriptedBackend(engine::Engine& engine, std::shared_ptr<Havlora::ProfileFactory> factory)
        : engine_(engine), factory_(std::move(factory)) {}

    // What the fixtures and tests look at and set.
    std::vector<std::string> calls;
    std::map<std::string, Account> accounts; // by e-mail
    // Must name a key of accounts while it is set, since SessionAccount looks it up with at(),
    // which throws for a missing key. A test that sets it by hand adds the account first.
    std::optional<std::string> session;      // the logged-in e-mail
    std::string moduleName;
    // CreateAccount receives no password, so new accounts get this one and TryToLogin compares
    // against it.
    std::string newAccountPassword = "correct horse";
    std::map<std::int64_t, std::string> appData;
    // Makes FetchProfiles put a null entry after each profile, so two children give a list of
    // four.
    bool listHoldsAnAbsentProfile = false;
    // While this is false, Logout ends the session without posting any answer.
    bool answersLogout = false;
    // The code here counts it up and does not go back, so the id of a deleted child is not handed
    // out again.
    std::int64_t nextId = 1001;

    // The pointer leads into the map and stays valid until that account is erased. It is null when
    // nobody is logged in.
    Account* SessionAccount() { return session ? &accounts.at(*session) : nullptr; }

    // Matches by prefix, so "CreateAccount" also counts CreateAccountWithSMS calls. Pass
    // "CreateAccount(" with the bracket to count just the first kind.
    int CallCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.starts_with(prefix); }));
    }

    void Answer(const std::string& method, const std::string& payload) {
        engine_.Inbox().Post({moduleName, method, payload});
    }
    // The name tells the receiver which request succeeded, and it is often not the method's own
    // name: CreateAccount answers "AccountCreation".
    void Succeed(const std::string& name) { Answer("OnConnectionSuccess", name); }
    // The payload is a JSON object whose ErrorCode is the number behind the enum value, not its
    // name.
    void Fail(Havlora::ConnectionErrorID id, const std::string& message) {
        Answer("OnConnectionFailed", nlohmann::json{{"Message", message},
                                                    {"Details", ""},
                                                    {"ErrorCode", static_cast<std::int32_t>(id)}}
                                         .dump());
    }

    // IBackendService
    void Logout() override {
        calls.push_back("Logout");
        // Just the session goes. The account stays in the map, so a later TryToLogin with the same
        // e-mail works.
        session.reset();
        if (answersLogout) {
            Succeed("Logout");
        }
    }
    void SetCurrentProfilePicture(const Uri& path) override {
        calls.push_back("SetCurrentProfilePicture(" + path.OriginalString() + ")");
        Succeed("PictureUpload");
    }
    void ManualSync() override { calls.push_back("ManualSync"); }
    void RequestUserData() override { calls.push_back("RequestUserData"); }
    void CreateAccount(const std::string& FirstName, const std::string& Email, std::int32_t Age) override {
        calls.push_back("CreateAccount(" + FirstName + "," + Email + "," + std::to_string(Age) + ")");
        // A taken e-mail leaves both the existing account and the present session as they were.
        if (accounts.contains(Email)) {
            Fail(Havlora::ConnectionErrorID::EmailAlreadyExists, "E-mail already used");
            return;
        }
        // The child and current both read nextId, so it is raised afterwards. Starting from 1001,
        // child 1001 is the current one and the next child gets 1002.
        Account account{newAccountPassword, {Child{nextId, FirstName, Age, {}}}, nextId};
        ++nextId;
        accounts[Email] = std::move(account);
        session = Email;
        Succeed("AccountCreation");
    }
    void DeleteCurrentAccount() override {
        calls.push_back("DeleteCurrentAccount");
        if (session) {
            // The session is the key of the account to erase, so it is cleared after the erase.
            // Without a session nothing is erased, yet success is still posted.
            accounts.erase(*session);
            session.reset();
        }
        Succeed("AccountDeletion");
    }
    void CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                       std::int32_t Age) override {
        calls.push_back("CreateProfile(" + FirstName + "," + PicturePath + "," + std::to_string(Age) + ")");
        if (auto* account = SessionAccount()) {
            // The new child is added at the end and current is left alone, so creating a profile
            // does not select it.
            account->children.push_back(Child{nextId++, FirstName, Age, {}});
        }
        Succeed("ProfileCreation");
    }
    void RenameProfile(const std::string& newName,
                       const std::shared_ptr<Havlora::Profile>& profile) override {
        calls.push_back("RenameProfile(" + newName + "," + std::to_string(profile->ID()) + ")");
        // An id that is not in the session's account changes nothing, and success is posted all
        // the same. The profile itself must not be null, as its id is read for the record.
        if (auto* child = FindChild(profile->ID())) {
            child->name = newName;
        }
        Succeed("ProfileRename");
    }
    void DeleteProfile(const std::shared_ptr<Havlora::Profile>& profile) override {
        calls.push_back("DeleteProfile(" + std::to_string(profile->ID()) + ")");
        if (auto* account = SessionAccount()) {
            std::erase_if(account->children, [&](const Child& c) { return c.id == profile->ID(); });
            // The child is already erased here, so front() is one that remains. With children 1001
            // and 1002 and 1001 current, deleting 1001 makes 1002 current; deleting the last child
            // leaves no current one.
            if (account->current == profile->ID()) {
                account->current = account->children.empty()
                                       ? std::nullopt
                                       : std::optional<std::int64_t>(account->children.front().id);
            }
        }
        Succeed("ProfileDeletion");
    }
    void SetCurrentProfile(std::int64_t Id) override {
        calls.push_back("SetCurrentProfile(" + std::to_string(Id) + ")");
        // An unknown id keeps the earlier choice. A found child also proves that there is a
        // session account, so the pointer on the next line is not null. No message is posted
        // either way.
        if (FindChild(Id) != nullptr) {
            SessionAccount()->current = Id;
        }
    }
    void RequestMagicLink(const std::string& email) override {
        calls.push_back("RequestMagicLink(" + email + ")");
        // Kept even when no account has this e-mail; LoginWithMagicLink checks that later. A
        // second request replaces the first.
        pendingMagicLink_ = email;
        Succeed("SendMagicLink");
    }
    void LoginWithExplicitMagicLink(const std::string& magicLink) override {
        calls.push_back("LoginWithExplicitMagicLink(" + magicLink + ")");
    }
    void RequestSMSCode(const std::string& phoneNumber) override {
        calls.push_back("RequestSMSCode(" + phoneNumber + ")");
        Succeed("SMSCodeSent");
    }
    // The third parameter has no name because the verification code must stay out of the record.
    // The request fails whatever it is given, which lets tests follow the failure path.
    void CreateAccountWithSMS(const std::string& firstName, const std::string& phoneNumber,
                              const std::string&, std::int32_t age) override {
        calls.push_back("CreateAccountWithSMS(" + firstName + "," + phoneNumber + "," + std::to_string(age) +
                        ")");
        Fail(Havlora::ConnectionErrorID::SMSAccountAlreadyExists, "Phone already used");
    }
    void LoginWithSMSCode(const std::string& phoneNumber, const std::string&) override {
        calls.push_back("LoginWithSMSCode(" + phoneNumber + ")");
        Fail(Havlora::ConnectionErrorID::AccountIsNotValid, "Wrong code");
    }
    bool HasParentalConsent() override {
        calls.push_back("HasParentalConsent");
        return true;
    }
    bool IsWaitingForParentalConsent() override {
        calls.push_back("IsWaitingForParentalConsent");
        return false;
    }
    void SendBrushing(Havlora::HavloraGames Game, Havlora::Brushing brushing) override {
        calls.push_back("SendBrushing(" + std::to_string(static_cast<int>(Game)) + ")");
        // Without a current child the brushing is dropped, though the call is still recorded.
        if (auto* child = CurrentChild()) {
            child->brushings.push_back(std::move(brushing));
        }
    }
    std::vector<Havlora::Brushing> GetBrushings() override {
        calls.push_back("GetBrushings");
        auto* child = CurrentChild();
        return child != nullptr ? child->brushings : std::vector<Havlora::Brushing>{};
    }

    // IExternalAppDataBackend
    void SaveExternalAppData(const std::string& data,
                             const std::shared_ptr<Havlora::Profile>& profile) override {
        calls.push_back("SaveExternalAppData(" + std::to_string(profile->ID()) + ")");
        // Keyed by profile id alone, so the data outlives a logout and even the deletion of the
        // profile.
        appData[profile->ID()] = data;
    }
    std::string FetchExternalAppData(const std::shared_ptr<Havlora::Profile>& profile) override {
        calls.push_back("FetchExternalAppData(" + std::to_string(profile->ID()) + ")");
        auto found = appData.find(profile->ID());
        // A profile with nothing saved reads as an empty JSON object, so the caller can parse the
        // result either way.
        return found != appData.end() ? found->second : "{}";
    }

    // IPlumbingBackendService
    bool Initialize(const std::string& name) override {
        calls.push_back("Initialize(" + name + ")");
        // Answer reads this name each time it posts, so a second Initialize redirects later
        // answers.
        moduleName = name;
        return true;
    }
    void TryToConnect() override {
        calls.push_back("TryToConnect");
        if (session) {
            Succeed("Connection");
        } else {
            Fail(Havlora::ConnectionErrorID::NoAccountRegistered, "No account");
        }
    }
    void TryToLogin(const std::string& email, const std::string& password) override {
        calls.push_back("TryToLogin(" + email + ")");
        auto found = accounts.find(email);
        // The e-mail is checked before the password, so an unknown account and a wrong password
        // give different error ids. Both failures leave an existing session in place.
        if (found == accounts.end()) {
            Fail(Havlora::ConnectionErrorID::NoAccountRegistered, "No account");
        } else if (found->second.password != password) {
            Fail(Havlora::ConnectionErrorID::WrongOrMissingPassword, "Wrong password");
        } else {
            session = email;
            Succeed("Connection");
        }
    }
    void LoginWithMagicLink() override {
        calls.push_back("LoginWithMagicLink");
        if (pendingMagicLink_ && accounts.contains(*pendingMagicLink_)) {
            // The exchange empties the pending e-mail as it becomes the session, so a link works
            // once and a second call fails. If no account matches, the pending e-mail stays.
            session = std::exchange(pendingMagicLink_, std::nullopt);
            Succeed("MagicLinkConnection");
        } else {
            Fail(Havlora::ConnectionErrorID::AccountIsNotValid, "Link expired");
        }
    }
    Havlora::ProfileList FetchProfiles() override {
        calls.push_back("FetchProfiles");
        Havlora::ProfileList list;
        if (auto* account = SessionAccount()) {
            for (const auto& child : account->children) {
                list.push_back(factory_->MakeProfile(child.id, child.name, child.age, std::nullopt));
                if (listHoldsAnAbsentProfile) {
                    list.push_back(nullptr);
                }
            }
        }
        return list;
    }
    std::shared_ptr<Havlora::Profile> FetchCurrentProfile() override {
        calls.push_back("FetchCurrentProfile");
        auto* child = CurrentChild();
        return child != nullptr ? factory_->MakeProfile(child->id, child->name, child->age, std::nullopt)
                                : nullptr;
    }
    std::optional<std::int64_t> FetchCurrentProfileID() override {
        calls.push_back("FetchCurrentProfileID");
        auto* account = SessionAccount();
        return account != nullptr ? account->current : std::nullopt;
    }

    // ILegacyExternalAppData
    void SetGameDataApp(const std::string&) override {}
    bool FetchGameDataApp() override { return false; }

private:
    // The result points into the account's children, so use it before a child is added or erased.
    Child* FindChild(std::int64_t id) {
        auto* account = SessionAccount();
        if (account == nullptr) {
            return nullptr;
        }
        auto found = std::find_if(account->children.begin(), account->children.end(),
                                  [&](const Child& c) { return c.id == id; });
        return found != account->children.end() ? &*found : nullptr;
    }
    Child* CurrentChild() {
        auto* account = SessionAccount();
        return account != nullptr && account->current ? FindChild(*account->current) : nullptr;
    }

    // Held by reference, so the engine must outlive this backend.
    engine::Engine& engine_;
    std::shared_ptr<Havlora::ProfileFactory> factory_;
    std::optional<std::string> pendingMagicLink_;
};

} // namespace backend_test
