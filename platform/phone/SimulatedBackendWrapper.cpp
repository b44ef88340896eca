/*
 * Plays an account service behind a Java object: a call is looked up by name in one method table,
 * checked against its signature, and then answered at once from the store or queued. The
 * late-frame handler carries out queued requests in order, and they report success or failure as
 * messages to the receiver name registered through SetModuleName, without which the messages are
 * dropped. Handlers share the store's session and current profile, and the login and
 * account-creation paths all end in SignIn, which sets both. Other methods act for the person
 * holding the phone, such as opening a mailed link.
 */
#include "platform/phone/SimulatedBackendWrapper.h"

#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "platform/phone/JavaSignature.h"
#include "platform/phone/SimulatedBrushingObject.h"
#include "platform/phone/SimulatedProfileObject.h"

namespace platform {

namespace {

// Seconds from 1970-01-01 to 2001-01-01, both UTC: brushings are sent against the later date.
constexpr std::int64_t kSecondsFrom1970To2001 = 978'307'200;

// The app sends zones as {"brushingZones": [{"ZoneKey", "GoalTime", "BrushingPasses": [...]}]};
// the backend keeps and gives back {zone key: {"expected_time", "passes": [{"effective_time"}]}}.
// What cannot be read keeps no zones.
std::string ToBackendProcessedData(const std::string& sent) {
    using nlohmann::json;
    // Starting from an empty object instead of a null value makes unreadable input come out as the
    // text {}.
    json zones = json::object();
    // Text that does not parse becomes a JSON null, which fails the is_object test below. As an
    // example,
    // {"brushingZones":[{"ZoneKey":"a","GoalTime":10,"BrushingPasses":[{"EffectiveTime":4}]}]}
    // comes out as {"a":{"expected_time":10,"passes":[{"effective_time":4}]}}.
    const json document = engine::json::Parse(sent).value_or(json());
    // The contains test has to come first, because operator[] on a const json must not be given a
    // missing key.
    if (document.is_object() && document.contains("brushingZones") && document["brushingZones"].is_array()) {
        for (const json& zone : document["brushingZones"]) {
            if (!zone.is_object() || !zone.contains("ZoneKey") || !zone["ZoneKey"].is_string()) {
                continue;
            }
            // Made an array explicitly, so that a zone without readable passes gets [] and not
            // null.
            json passes = json::array();
            if (zone.contains("BrushingPasses") && zone["BrushingPasses"].is_array()) {
                for (const json& pass : zone["BrushingPasses"]) {
                    // Only whole numbers count: a pass with 4 is kept, while one with 4.5 or "4"
                    // is left out and the rest of its zone stays.
                    if (pass.is_object() && pass.contains("EffectiveTime") &&
                        pass["EffectiveTime"].is_number_integer()) {
                        passes.push_back({{"effective_time", pass["EffectiveTime"]}});
                    }
                }
            }
            json entry{{"passes", std::move(passes)}};
            if (zone.contains("GoalTime") && zone["GoalTime"].is_number_integer()) {
                entry["expected_time"] = zone["GoalTime"];
            }
            // If a zone key occurs twice, the later zone replaces the earlier one.
            zones[zone["ZoneKey"].get<std::string>()] = std::move(entry);
        }
    }
    return zones.dump();
}

bool LooksLikeEmail(const std::string& email) {
    // Accepts exactly one @ with at least one character on each side: a@b passes, while @b, a@ and
    // a@b@c do not.
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos;
}

} // namespace

SimulatedBackendWrapper::SimulatedBackendWrapper(engine::Engine& engine, const std::string& databasePath)
    : engine_(&engine), store_(std::make_unique<SimulatedBackendStore>(databasePath)),
      smsRandom_(std::random_device{}()),
      lateFrame_(engine.onLateFrame.Connect(*this, &SimulatedBackendWrapper::OnLateFrame)) {}

// Later, Post and Report test the engine pointer and do nothing once it is null, so requests still
// queued are dropped unanswered. Methods answered inside the call go on working with the store.
void SimulatedBackendWrapper::Detach() {
    lateFrame_.Reset();
    engine_ = nullptr;
    pending_.clear();
}

void SimulatedBackendWrapper::OpenDatabase(const std::string& path) {
    // The new store is opened before anything is cleared, so a path that cannot be opened throws
    // and leaves the old store and its state in place.
    store_ = std::make_unique<SimulatedBackendStore>(path);
    // Queued requests, links and codes belong to the old database, and an account id kept with a
    // link could name a different account in the new one. The receiver name stays registered.
    pending_.clear();
    requestedLinks_.clear();
    openedLink_.reset();
    smsCodes_.clear();
    smsPhone_.reset();
}

// One row of the dispatch table, which ties a Java method name to its handler and to the way it is
// answered.
struct SimulatedBackendWrapper::Method {
    enum class Kind {
        Read,    // answered inside the call
        Request, // carried out at the coming late frame, answered by a message
    };
    using Handler = JavaValue (SimulatedBackendWrapper::*)(const Arguments&);

    std::string_view name;
    // Java parameter types, as CheckSignature reads them.
    std::string_view signature;
    Kind kind;
    // Reads its arguments by index without counting them. For a Request the returned value is
    // discarded, and the message carries the answer.
    Handler handler;
    // The argument that call traces must not show (a password or an SMS code).
    std::optional<std::size_t> secret{};
};

const SimulatedBackendWrapper::Method* SimulatedBackendWrapper::FindMethod(std::string_view name) {
    using W = SimulatedBackendWrapper;
    using enum Method::Kind;
    // Names must match exactly, capitals included, and a signature has to cover each argument
    // index that its handler reads. The trailing number is the zero-based position of the secret:
    // 1 for TryToLogin means the second argument, the password.
    static constexpr Method methods[] = {
        {"SetModuleName", "java.lang.String", Read, &W::SetModuleName},
        {"Disconnect", "", Read, &W::Disconnect},
        {"ManualSync", "", Read, &W::DoNothing},
        {"RequestUserData", "", Read, &W::DoNothing},
        {"SetCurrentProfile", "long", Read, &W::SetCurrentProfile},
        {"HasParentalConsent", "", Read, &W::HasParentalConsent},
        {"HasSentParentalConsentMail", "", Read, &W::HasSentParentalConsentMail},
        {"SendBrushing", "java.lang.String, long, int, int, int, int, java.lang.String, long", Read,
         &W::SendBrushing},
        {"GetProfileBrushing", "", Read, &W::GetProfileBrushing},
        {"saveTovixExternalAppDataV1", "long, java.lang.String", Read, &W::SaveExternalAppData},
        {"fetchTovixExternalAppDataV1", "long", Read, &W::FetchExternalAppData},
        {"GetProfiles", "", Read, &W::GetProfiles},
        {"GetCurrentProfile", "", Read, &W::GetCurrentProfile},
        {"Connect", "object", Request, &W::Connect},
        {"TryToLogin", "java.lang.String, java.lang.String", Request, &W::TryToLogin, 1},
        {"LoginWithMagicLink", "object", Request, &W::LoginWithMagicLink},
        {"RequestMagicLink", "java.lang.String", Request, &W::RequestMagicLink},
        {"CreateAccount", "java.lang.String, java.lang.String, int", Request, &W::CreateAccount},
        {"RequestSMSCode", "java.lang.String", Request, &W::RequestSMSCode},
        {"CreateAccountWithSMS", "java.lang.String, java.lang.String, java.lang.String, int", Request,
         &W::CreateAccountWithSMS, 2},
        {"LoginWithSMS", "java.lang.String", Request, &W::LoginWithSMS, 0},
        {"DeleteCurrentAccount", "", Request, &W::DeleteCurrentAccount},
        {"CreateProfile", "java.lang.String, java.lang.String, int, boolean, boolean", Request,
         &W::CreateProfile},
        {"EditProfileName", "long, java.lang.String", Request, &W::EditProfileName},
        {"DeleteProfile", "long", Request, &W::DeleteProfile},
        {"SetProfilePicture", "java.lang.String", Request, &W::SetProfilePicture},
    };
    for (const Method& method : methods) {
        if (method.name == name) {
            return &method;
        }
    }
    return nullptr;
}

JavaValue SimulatedBackendWrapper::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    const Method* found = FindMethod(method);
    if (found == nullptr) {
        return JavaInstance::Call(method, arguments);
    }
    // Stands before both paths because the handlers do not check their arguments. A queued request
    // is thus checked during the call, not later in the frame.
    CheckSignature(className, method, arguments, found->signature);
    if (found->kind == Method::Kind::Read) {
        return (this->*found->handler)(arguments);
    }
    // The arguments are copied into the closure, since the caller's vector may be gone when the
    // late frame runs it.
    Later([this, handler = found->handler, arguments] { (this->*handler)(arguments); });
    return {};
}

std::vector<std::size_t> SimulatedBackendWrapper::SecretArguments(const std::string& method) const {
    const Method* found = FindMethod(method);
    if (found == nullptr || !found->secret) {
        return {};
    }
    return {*found->secret};
}

// ---- answers ----

void SimulatedBackendWrapper::Later(std::function<void()> request) {
    // With no engine there is no late frame to come, so the request is dropped instead of kept.
    if (engine_ != nullptr) {
        pending_.push_back(std::move(request));
    }
}

void SimulatedBackendWrapper::OnLateFrame(const engine::Time&) {
    // Requests stay queued while silent_ is set, and the first late frame after it is cleared
    // carries them out together.
    if (silent_) {
        return;
    }
    // Taken first: what runs now may ask for more, which waits for the next frame.
    auto due = std::exchange(pending_, {});
    for (auto& request : due) {
        request();
    }
}

void SimulatedBackendWrapper::Post(const std::string& method, const std::string& payload) {
    if (engine_ == nullptr) {
        return;
    }
    if (moduleName_.empty()) {
        Report(method + " dropped: no receiver name was registered");
        return;
    }
    engine_->Inbox().Post({moduleName_, method, payload});
}

// The payload is the request name alone. Connect and TryToLogin both end in "Connection", so a
// receiver cannot tell those two apart by it.
void SimulatedBackendWrapper::Succeed(const std::string& requestName) {
    Post("OnConnectionSuccess", requestName);
}

// The payload is a JSON object in text form, where ErrorCode is the enumerator's number and
// Details is an empty string.
void SimulatedBackendWrapper::Fail(SimulatedBackendError code, const std::string& message) {
    Post("OnConnectionFailed",
         nlohmann::json{{"Message", message}, {"Details", ""}, {"ErrorCode", static_cast<std::int32_t>(code)}}
             .dump());
}

void SimulatedBackendWrapper::Report(const std::string& text) {
    if (engine_ != nullptr) {
        engine_->Report(engine::Severity::Warning, "simulated backend: " + text);
    }
}

// ---- the user's side ----

bool SimulatedBackendWrapper::SetPassword(const std::string& email, const std::string& password) {
    // CreateAccount stores no password, so TryToLogin fails for a new account until this has been
    // called. The result is false when no account has the address.
    const auto account = store_->FindAccountByEmail(email);
    if (account) {
        store_->SetPassword(*account, password);
    }
    return account.has_value();
}

bool SimulatedBackendWrapper::SetParentalConsent(const std::string& email, bool given) {
    const auto account = store_->FindAccountByEmail(email);
    if (account) {
        store_->SetParentalConsent(*account, given);
    }
    return account.has_value();
}

bool SimulatedBackendWrapper::OpenMagicLink(const std::string& email) {
    const auto found = requestedLinks_.find(email);
    if (found == requestedLinks_.end()) {
        return false;
    }
    // The id is copied out before erase destroys the entry. A link opens once: a second try
    // returns false until RequestMagicLink stores another.
    const std::int64_t account = found->second;
    requestedLinks_.erase(found);
    // The queued step sets openedLink_ before it posts the message, so a login made in reply to
    // that message finds the link.
    Later([this, account] {
        openedLink_ = account;
        Post("OnMagicLinkReceived", "");
    });
    return true;
}

std::vector<std::string> SimulatedBackendWrapper::MailedLinks() const {
    std::vector<std::string> emails;
    for (const auto& [email, account] : requestedLinks_) {
        emails.push_back(email);
    }
    return emails;
}

std::optional<std::string> SimulatedBackendWrapper::SentSMSCode(const std::string& phoneNumber) const {
    const auto found = smsCodes_.find(phoneNumber);
    return found == smsCodes_.end() ? std::nullopt : std::optional(found->second);
}

// The digits are drawn one by one and kept as text, so leading zeros survive: draws of 0, 0, 4, 2,
// 1 and 7 give 004217.
std::string SimulatedBackendWrapper::NewSMSCode() {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 6; ++i) {
        code += static_cast<char>('0' + digit(smsRandom_));
    }
    return code;
}

// A profile is returned only if somebody is signed in, the profile exists and it belongs to that
// account. SetCurrentProfile, EditProfileName and DeleteProfile rely on this to leave other
// accounts' profiles alone.
std::optional<SimulatedProfileRecord> SimulatedBackendWrapper::OwnProfile(std::int64_t profileId) const {
    const auto account = store_->Session();
    auto profile = store_->Profile(profileId);
    if (!account || !profile || profile->accountId != *account) {
        return std::nullopt;
    }
    return profile;
}

std::optional<std::int64_t> SimulatedBackendWrapper::CurrentProfileId() const {
    const auto account = store_->Session();
    return account ? store_->CurrentProfile(*account) : std::nullopt;
}

void SimulatedBackendWrapper::SignIn(std::int64_t accountId, const std::string& requestName) {
    // The session is stored before the success message is posted, so a receiver that reads the
    // profiles in reply sees the new account.
    store_->SetSession(accountId);
    // An earlier choice is kept. Otherwise the oldest profile becomes current: with profiles 3 and
    // 5 and none chosen, that is 3. An account without profiles stays without a current one.
    if (!store_->CurrentProfile(accountId)) {
        const auto profiles = store_->Profiles(accountId);
        if (!profiles.empty()) {
            store_->SetCurrentProfile(accountId, profiles.front().id);
        }
    }
    Succeed(requestName);
}

// ---- Java methods answered inside the call ----

JavaValue SimulatedBackendWrapper::SetModuleName(const Arguments& arguments) {
    moduleName_ = arguments[0].As<std::string>();
    return {};
}

JavaValue SimulatedBackendWrapper::Disconnect(const Arguments&) {
    store_->SetSession(std::nullopt);
    // A link opened before the sign-out must not sign the account in afterwards. Links not opened
    // yet and requests already queued remain.
    openedLink_.reset();
    return {};
}

JavaValue SimulatedBackendWrapper::DoNothing(const Arguments&) {
    return {};
}

JavaValue SimulatedBackendWrapper::SetCurrentProfile(const Arguments& arguments) {
    // An id that is unknown or belongs to another account is ignored without an error.
    if (const auto profile = OwnProfile(arguments[0].As<std::int64_t>())) {
        store_->SetCurrentProfile(profile->accountId, profile->id);
    }
    return {};
}

JavaValue SimulatedBackendWrapper::HasParentalConsent(const Arguments&) {
    const auto account = store_->Session();
    return account && store_->ParentalConsent(*account);
}

JavaValue SimulatedBackendWrapper::HasSentParentalConsentMail(const Arguments&) {
    const auto account = store_->Session();
    // Signed out, both this and HasParentalConsent answer false; signed in, exactly one of them is
    // true.
    return account && !store_->ParentalConsent(*account);
}

JavaValue SimulatedBackendWrapper::SendBrushing(const Arguments& arguments) {
    const std::string flag = arguments[0].As<std::string>();
    if (flag != "tx" && flag != "bo") {
        throw JavaException("java.lang.IllegalArgumentException: unknown game " + flag);
    }
    const auto profile = CurrentProfileId();
    if (!profile) {
        Report("a brushing was dropped: no profile is current");
        return {};
    }
    const std::int64_t seconds = arguments[7].As<std::int64_t>();
    // The largest number of seconds for which the sum and the multiplication by 1000 below still
    // fit in 64 bits: 9223372036854775 - 978307200 = 9223371058547575. The same bound serves for
    // negative times, where adding the offset only moves the value towards zero.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000 - kSecondsFrom1970To2001;
    if (seconds > limit || seconds < -limit) {
        throw JavaException("java.lang.IllegalArgumentException: brushing time out of range");
    }
    SimulatedBrushingRecord brushing;
    brushing.game = flag;
    brushing.duration = arguments[1].As<std::int64_t>();
    brushing.goalDuration = arguments[2].As<std::int32_t>();
    brushing.quality = arguments[3].As<std::int32_t>();
    brushing.coins = arguments[4].As<std::int32_t>();
    brushing.points = arguments[5].As<std::int32_t>();
    brushing.processedData = ToBackendProcessedData(arguments[6].As<std::string>());
    // The offset is in seconds, so it is added before the change to milliseconds: 0 sent becomes
    // 978307200000, and -978307200 becomes 0.
    brushing.timestampMs = (seconds + kSecondsFrom1970To2001) * 1000;
    store_->AddBrushing(*profile, brushing);
    return {};
}

JavaValue SimulatedBackendWrapper::GetProfileBrushing(const Arguments&) {
    JavaValue::ObjectArray brushings;
    // Without a current profile the caller gets an empty array, not null.
    if (const auto profile = CurrentProfileId()) {
        for (auto& brushing : store_->Brushings(*profile)) {
            brushings.push_back(std::make_shared<SimulatedBrushingObject>(std::move(brushing)));
        }
    }
    return brushings;
}

JavaValue SimulatedBackendWrapper::SaveExternalAppData(const Arguments& arguments) {
    const std::int64_t id = arguments[0].As<std::int64_t>();
    const std::string data = arguments[1].As<std::string>();
    if (!store_->Profile(id)) {
        throw JavaException("java.lang.IllegalArgumentException: no profile " + std::to_string(id));
    }
    // Text that does not parse turns into a JSON null here and is refused, just as an array or a
    // plain number is. Accepted text is saved as it was sent, not written anew from the parsed
    // form.
    if (!engine::json::Parse(data).value_or(nlohmann::json()).is_object()) {
        throw JavaException("org.json.JSONException: the app data of profile " + std::to_string(id) +
                            " is not a JSON object");
    }
    store_->SaveAppData(id, data);
    return {};
}

JavaValue SimulatedBackendWrapper::FetchExternalAppData(const Arguments& arguments) {
    const std::int64_t id = arguments[0].As<std::int64_t>();
    if (!store_->Profile(id)) {
        throw JavaException("java.lang.IllegalArgumentException: no profile " + std::to_string(id));
    }
    // An empty JSON object stands for a profile whose app data was never saved.
    return store_->AppData(id).value_or("{}");
}

JavaValue SimulatedBackendWrapper::GetProfiles(const Arguments&) {
    JavaValue::ObjectArray profiles;
    if (const auto account = store_->Session()) {
        for (auto& profile : store_->Profiles(*account)) {
            profiles.push_back(std::make_shared<SimulatedProfileObject>(std::move(profile)));
        }
    }
    return profiles;
}

// Null when nobody is signed in or no profile is chosen.
JavaValue SimulatedBackendWrapper::GetCurrentProfile(const Arguments&) {
    const auto current = CurrentProfileId();
    auto profile = current ? store_->Profile(*current) : std::nullopt;
    return profile ? JavaValue::Object(std::make_shared<SimulatedProfileObject>(std::move(*profile)))
                   : JavaValue();
}

// ---- Java requests, carried out at the coming late frame ----

JavaValue SimulatedBackendWrapper::Connect(const Arguments&) {
    // The session row outlasts the process when the database is a file, so this can resume an
    // earlier sign-in without asking for credentials.
    if (const auto account = store_->Session()) {
        SignIn(*account, "Connection");
    } else {
        Fail(SimulatedBackendError::AccountIsNotValid, "No account is signed in on this phone");
    }
    return {};
}

JavaValue SimulatedBackendWrapper::TryToLogin(const Arguments& arguments) {
    const auto account = store_->FindAccountByEmail(arguments[0].As<std::string>());
    // An unknown address and a failed password check give different error codes. CheckPassword is
    // also false for an account that has no password, so that case shares the second code.
    if (!account) {
        Fail(SimulatedBackendError::NoAccountRegistered, "No account is registered with this e-mail address");
    } else if (!store_->CheckPassword(*account, arguments[1].As<std::string>())) {
        Fail(SimulatedBackendError::WrongOrMissingPassword, "Wrong or missing password");
    } else {
        SignIn(*account, "Connection");
    }
    return {};
}

JavaValue SimulatedBackendWrapper::LoginWithMagicLink(const Arguments&) {
    if (!openedLink_) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No magic link was opened");
        return {};
    }
    // The link is used up before signing in, so another login this way needs another opened link.
    const std::int64_t account = *std::exchange(openedLink_, std::nullopt);
    SignIn(account, "MagicLinkConnection");
    return {};
}

JavaValue SimulatedBackendWrapper::RequestMagicLink(const Arguments& arguments) {
    const std::string email = arguments[0].As<std::string>();
    const auto account = store_->FindAccountByEmail(email);
    if (!account) {
        Fail(SimulatedBackendError::NoAccountRegistered, "No account is registered with this e-mail address");
        return {};
    }
    // There is one entry for each address, so asking again before opening the link still leaves a
    // single link.
    requestedLinks_[email] = *account;
    Succeed("SendMagicLink");
    return {};
}

JavaValue SimulatedBackendWrapper::CreateAccount(const Arguments& arguments) {
    const std::string email = arguments[1].As<std::string>();
    // Both refusals come before the insert, because a duplicate address would make the store throw
    // instead of giving the receiver an error code.
    if (!LooksLikeEmail(email)) {
        Fail(SimulatedBackendError::AccountIsNotValid, "Not a valid e-mail address");
    } else if (store_->FindAccountByEmail(email)) {
        Fail(SimulatedBackendError::EmailAlreadyExists, "An account already exists with this e-mail address");
    } else {
        const std::int64_t account = store_->CreateAccount(email, "");
        // AddProfile runs first and its id becomes the current profile, so SignIn finds a choice
        // already made.
        store_->SetCurrentProfile(account, store_->AddProfile(account, arguments[0].As<std::string>(),
                                                              arguments[2].As<std::int32_t>()));
        SignIn(account, "AccountCreation");
    }
    return {};
}

JavaValue SimulatedBackendWrapper::RequestSMSCode(const Arguments& arguments) {
    const std::string phone = arguments[0].As<std::string>();
    if (phone.empty()) {
        Fail(SimulatedBackendError::AccountIsNotValid, "Not a valid phone number");
        return {};
    }
    // A repeated request replaces the number's earlier code. No account is required, since
    // CreateAccountWithSMS needs a code before its account exists.
    smsCodes_[phone] = NewSMSCode();
    smsPhone_ = phone;
    Succeed("SMSCodeSent");
    return {};
}

JavaValue SimulatedBackendWrapper::CreateAccountWithSMS(const Arguments& arguments) {
    const std::string phone = arguments[1].As<std::string>();
    if (store_->FindAccountByPhone(phone)) {
        Fail(SimulatedBackendError::SMSAccountAlreadyExists,
             "An account already exists with this phone number");
        return {};
    }
    // An empty optional differs from any string, so a number without a code fails even when an
    // empty code is given.
    if (SentSMSCode(phone) != arguments[2].As<std::string>()) {
        Fail(SimulatedBackendError::WrongOrMissingPassword, "Wrong or missing verification code");
        return {};
    }
    // The code is spent only after the checks, so a mistyped attempt leaves it usable.
    smsCodes_.erase(phone);
    const std::int64_t account = store_->CreateAccount("", phone);
    store_->SetCurrentProfile(account, store_->AddProfile(account, arguments[0].As<std::string>(),
                                                          arguments[3].As<std::int32_t>()));
    SignIn(account, "AccountCreationWithSMS");
    return {};
}

// Only the code comes: it answers for the number a code was texted to last.
JavaValue SimulatedBackendWrapper::LoginWithSMS(const Arguments& arguments) {
    if (!smsPhone_ || SentSMSCode(*smsPhone_) != arguments[0].As<std::string>()) {
        Fail(SimulatedBackendError::WrongOrMissingPassword, "Wrong or missing verification code");
        return {};
    }
    const std::string phone = *smsPhone_;
    const auto account = store_->FindAccountByPhone(phone);
    // The code has not been spent at this point, so CreateAccountWithSMS can still use it for the
    // same number.
    if (!account) {
        Fail(SimulatedBackendError::NoAccountRegistered, "No account is registered with this phone number");
        return {};
    }
    smsCodes_.erase(phone);
    SignIn(*account, "LoginWithSMS");
    return {};
}

JavaValue SimulatedBackendWrapper::DeleteCurrentAccount(const Arguments&) {
    const auto account = store_->Session();
    if (!account) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No account is signed in");
        return {};
    }
    // The account id was read beforehand, because this deletion already empties the session
    // through the schema's ON DELETE SET NULL. The call after it writes the same signed-out state
    // explicitly.
    store_->DeleteAccount(*account);
    store_->SetSession(std::nullopt);
    Succeed("AccountDeletion");
    return {};
}

JavaValue SimulatedBackendWrapper::CreateProfile(const Arguments& arguments) {
    const auto account = store_->Session();
    if (!account) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No account is signed in");
        return {};
    }
    // Only the name at index 0 and the age at index 2 are stored; the second string and both
    // booleans are not used.
    const std::int64_t profile =
        store_->AddProfile(*account, arguments[0].As<std::string>(), arguments[2].As<std::int32_t>());
    // A first profile becomes current at once, while later ones leave the existing choice alone.
    if (!store_->CurrentProfile(*account)) {
        store_->SetCurrentProfile(*account, profile);
    }
    Succeed("ProfileCreation");
    return {};
}

JavaValue SimulatedBackendWrapper::EditProfileName(const Arguments& arguments) {
    const std::int64_t id = arguments[0].As<std::int64_t>();
    if (!OwnProfile(id)) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No such profile in this account");
        return {};
    }
    store_->RenameProfile(id, arguments[1].As<std::string>());
    Succeed("ProfileRename");
    return {};
}

JavaValue SimulatedBackendWrapper::DeleteProfile(const Arguments& arguments) {
    const std::int64_t id = arguments[0].As<std::int64_t>();
    const auto profile = OwnProfile(id);
    if (!profile) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No such profile in this account");
        return {};
    }
    // Has to be read before the deletion, which clears the account's current profile in the store.
    const bool wasCurrent = store_->CurrentProfile(profile->accountId) == id;
    store_->DeleteProfile(id);
    if (wasCurrent) {
        // The oldest remaining profile takes over: with profiles 2, 4 and 7 and 4 current,
        // deleting 4 makes 2 current. After the last profile is deleted, none is.
        const auto rest = store_->Profiles(profile->accountId);
        store_->SetCurrentProfile(profile->accountId,
                                  rest.empty() ? std::nullopt : std::optional(rest.front().id));
    }
    Succeed("ProfileDeletion");
    return {};
}

JavaValue SimulatedBackendWrapper::SetProfilePicture(const Arguments& arguments) {
    const std::string path = arguments[0].As<std::string>();
    const auto profile = CurrentProfileId();
    if (!profile) {
        Fail(SimulatedBackendError::AccountIsNotValid, "No profile is current");
        return {};
    }
    if (path.empty()) {
        Fail(SimulatedBackendError::UnknownError, "No picture at that path");
        return {};
    }
    store_->SetPictureUrl(*profile, path.find("://") != std::string::npos ? path : "file://" + path);
    Succeed("PictureUpload");
    return {};
}

} // namespace platform
