#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Time.h"
#include "platform/java/JavaInstance.h"
#include "platform/phone/SimulatedBackendStore.h"

namespace engine {
class Engine;
}

namespace platform {

// The error codes the backend answers with.
enum class SimulatedBackendError : std::int32_t {
    AccountIsNotValid = 4,
    WrongOrMissingPassword = 25,
    NoAccountRegistered = 153,
    EmailAlreadyExists = 316,
    SMSAccountAlreadyExists = 425,
    UnknownError = 2147483647,
};

// The phone's backend wrapper, as "getBackendWrapper" of the API provider gives it: e-mail and
// SMS accounts, child profiles, brushings and the app's data per profile, kept in an SQLite store.
// Reads answer inside the call; requests are carried out at the next late frame and answered
// then with "OnConnectionSuccess" (the request's name) or "OnConnectionFailed" (a JSON error),
// posted to the object named by "SetModuleName", so they arrive at the start of the frame after.
// Tests and the desktop runner play the user's side: choosing a password, opening a magic link,
// reading an SMS code. Main thread only.
class SimulatedBackendWrapper : public JavaInstance {
public:
    static constexpr const char* className = "com.havlora.vessa.wrapper.BackendWrapper";

    // Hooks the engine's late frames for as long as it lives or until Detach, which must come
    // before the engine goes when the wrapper may still be called.
    explicit SimulatedBackendWrapper(engine::Engine& engine,
                                     const std::string& databasePath = SimulatedBackendStore::inMemory);

    std::string ClassName() const override { return className; }
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override;
    // Passwords and SMS codes never reach the call trace.
    std::vector<std::size_t> SecretArguments(const std::string& method) const override;

    // Keeps the backend in that database from now on (a file lasts across runs); requests not yet
    // carried out are dropped.
    void OpenDatabase(const std::string& path);
    SimulatedBackendStore& Store() { return *store_; }

    // The user's side. Each answers false when there is no such account or request.
    bool SetPassword(const std::string& email, const std::string& password);
    bool SetParentalConsent(const std::string& email, bool given);
    // Opening the link e-mailed by "RequestMagicLink": "OnMagicLinkReceived" follows.
    bool OpenMagicLink(const std::string& email);
    // The e-mail addresses a magic link was sent to and not opened yet.
    std::vector<std::string> MailedLinks() const;
    // The code texted by "RequestSMSCode" and not used yet.
    std::optional<std::string> SentSMSCode(const std::string& phoneNumber) const;

    // A silent backend (no network, a server down) keeps every request unanswered; answering
    // again, it carries them out in the order they came, from the next late frame. Reads still
    // answer inside the call.
    void SetSilent(bool silent) { silent_ = silent; }
    bool IsSilent() const { return silent_; }
    // Requests waiting to be carried out.
    std::size_t PendingRequests() const { return pending_.size(); }

    // The registered receiver's name; empty before "SetModuleName".
    const std::string& ModuleName() const { return moduleName_; }
    // The signed-in account, if any.
    std::optional<std::int64_t> SignedInAccount() const { return store_->Session(); }

    // Stops answering and leaves the engine's frames.
    void Detach();

private:
    using Arguments = std::vector<JavaValue>;
    // One row per Java method of the wrapper.
    struct Method;
    static const Method* FindMethod(std::string_view name);

    // Carried out at the coming late frame.
    void Later(std::function<void()> request);
    void OnLateFrame(const engine::Time& time);
    void Post(const std::string& method, const std::string& payload);
    void Succeed(const std::string& requestName);
    void Fail(SimulatedBackendError code, const std::string& message);
    void Report(const std::string& text);

    void SignIn(std::int64_t accountId, const std::string& requestName);
    // The signed-in account's profile of that ID, if it is one.
    std::optional<SimulatedProfileRecord> OwnProfile(std::int64_t profileId) const;
    std::optional<std::int64_t> CurrentProfileId() const;
    std::string NewSMSCode();

    // Java methods that answer inside the call.
    JavaValue SetModuleName(const Arguments& arguments);
    JavaValue Disconnect(const Arguments& arguments);
    JavaValue DoNothing(const Arguments& arguments);
    JavaValue SetCurrentProfile(const Arguments& arguments);
    JavaValue HasParentalConsent(const Arguments& arguments);
    JavaValue HasSentParentalConsentMail(const Arguments& arguments);
    JavaValue SendBrushing(const Arguments& arguments);
    JavaValue GetProfileBrushing(const Arguments& arguments);
    JavaValue SaveExternalAppData(const Arguments& arguments);
    JavaValue FetchExternalAppData(const Arguments& arguments);
    JavaValue GetProfiles(const Arguments& arguments);
    JavaValue GetCurrentProfile(const Arguments& arguments);
    // Java requests, carried out at the coming late frame and answered by a message.
    JavaValue Connect(const Arguments& arguments);
    JavaValue TryToLogin(const Arguments& arguments);
    JavaValue LoginWithMagicLink(const Arguments& arguments);
    JavaValue RequestMagicLink(const Arguments& arguments);
    JavaValue CreateAccount(const Arguments& arguments);
    JavaValue RequestSMSCode(const Arguments& arguments);
    JavaValue CreateAccountWithSMS(const Arguments& arguments);
    JavaValue LoginWithSMS(const Arguments& arguments);
    JavaValue DeleteCurrentAccount(const Arguments& arguments);
    JavaValue CreateProfile(const Arguments& arguments);
    JavaValue EditProfileName(const Arguments& arguments);
    JavaValue DeleteProfile(const Arguments& arguments);
    JavaValue SetProfilePicture(const Arguments& arguments);

    engine::Engine* engine_; // non-owning, for posting and reporting; null once detached
    std::vector<std::function<void()>> pending_;
    bool silent_ = false;
    std::unique_ptr<SimulatedBackendStore> store_;
    std::string moduleName_;
    std::map<std::string, std::int64_t> requestedLinks_; // e-mail to account
    std::optional<std::int64_t> openedLink_;             // the account of the link opened last
    std::map<std::string, std::string> smsCodes_;        // phone number to code
    std::optional<std::string> smsPhone_;                // the number a code was texted to last
    std::mt19937 smsRandom_;
    // Last, so it disconnects before the state it runs on goes.
    engine::Subscription lateFrame_;
};

} // namespace platform
