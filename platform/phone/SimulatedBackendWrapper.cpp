#include "platform/phone/SimulatedBackendWrapper.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace platform {

namespace {

// Seconds from 1970-01-01 to 2001-01-01, both UTC: brushings are sent against the later date.
constexpr std::int64_t kSecondsFrom1970To2001 = 978'307'200;

constexpr const char* kObject = "object";

// A call whose arguments do not match the Java signature fails as Java would. "object" takes
// any non-null object, such as the activity.
void CheckSignature(const std::string& method, const std::vector<JavaValue>& arguments,
                    const std::vector<const char*>& types) {
    bool matches = arguments.size() == types.size();
    std::size_t i = 0;
    for (const char* type : types) {
        if (!matches) {
            break;
        }
        const JavaValue& argument = arguments[i++];
        matches = std::string(type) == kObject ? argument.Is<JavaValue::Object>() && !argument.IsNull()
                                               : argument.TypeName() == type;
    }
    if (!matches) {
        std::string signature;
        for (const char* type : types) {
            signature += (signature.empty() ? "" : ", ") + std::string(type);
        }
        throw JavaException(
            "java.lang.NoSuchMethodError: " + std::string(SimulatedBackendWrapper::className) + "." + method +
            "(" + signature + ")");
    }
}

const std::map<std::string, std::vector<const char*>, std::less<>>& Signatures() {
    static const std::map<std::string, std::vector<const char*>, std::less<>> signatures{
        {"SetModuleName", {"java.lang.String"}},
        {"Connect", {kObject}},
        {"TryToLogin", {"java.lang.String", "java.lang.String"}},
        {"LoginWithMagicLink", {kObject}},
        {"Disconnect", {}},
        {"SetProfilePicture", {"java.lang.String"}},
        {"ManualSync", {}},
        {"RequestUserData", {}},
        {"CreateAccount", {"java.lang.String", "java.lang.String", "int"}},
        {"DeleteCurrentAccount", {}},
        {"CreateProfile", {"java.lang.String", "java.lang.String", "int", "boolean", "boolean"}},
        {"EditProfileName", {"long", "java.lang.String"}},
        {"DeleteProfile", {"long"}},
        {"SetCurrentProfile", {"long"}},
        {"RequestMagicLink", {"java.lang.String"}},
        {"RequestSMSCode", {"java.lang.String"}},
        {"CreateAccountWithSMS", {"java.lang.String", "java.lang.String", "java.lang.String", "int"}},
        {"LoginWithSMS", {"java.lang.String"}},
        {"HasParentalConsent", {}},
        {"HasSentParentalConsentMail", {}},
        {"SendBrushing",
         {"java.lang.String", "long", "int", "int", "int", "int", "java.lang.String", "long"}},
        {"GetProfileBrushing", {}},
        {"saveTovixExternalAppDataV1", {"long", "java.lang.String"}},
        {"fetchTovixExternalAppDataV1", {"long"}},
        {"GetProfiles", {}},
        {"GetCurrentProfile", {}},
    };
    return signatures;
}

// Answered inside the call; every other method is a request answered later.
bool IsRead(std::string_view method) {
    static const std::set<std::string, std::less<>> reads{"SetModuleName",
                                                          "Disconnect",
                                                          "ManualSync",
                                                          "RequestUserData",
                                                          "SetCurrentProfile",
                                                          "HasParentalConsent",
                                                          "HasSentParentalConsentMail",
                                                          "SendBrushing",
                                                          "GetProfileBrushing",
                                                          "saveTovixExternalAppDataV1",
                                                          "fetchTovixExternalAppDataV1",
                                                          "GetProfiles",
                                                          "GetCurrentProfile"};
    return reads.contains(method);
}

// A Java profile object: public fields and "hasPicture"().
class JavaProfile : public JavaInstance {
public:
    explicit JavaProfile(SimulatedProfileRecord profile) : profile_(std::move(profile)) {}

    std::string ClassName() const override { return SimulatedBackendWrapper::profileClassName; }

    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        if (method == "hasPicture" && arguments.empty()) {
            return !profile_.pictureUrl.empty();
        }
        return JavaInstance::Call(method, arguments);
    }

    JavaValue GetField(const std::string& field) override {
        if (field == "id") {
            return profile_.id;
        }
        if (field == "firstName") {
            return profile_.firstName;
        }
        if (field == "age") {
            return profile_.age;
        }
        if (field == "pictureUrl") {
            // The SDK writes a missing URL as the text "null".
            return profile_.pictureUrl.empty() ? std::string("null") : profile_.pictureUrl;
        }
        if (field == "brushingGoalTime") {
            return std::int32_t{120};
        }
        if (field == "havloraIndex") {
            return std::int32_t{0};
        }
        if (field == "isMale" || field == "manualMode") {
            return false;
        }
        if (field == "isRightHanded" || field == "deletable") {
            return true;
        }
        static const std::set<std::string, std::less<>> texts{
            "addressCountry",   "toothbrushAddress",    "addressState", "addressCity",
            "surveyHandedness", "surveyToothbrushType", "address",      "zipCode"};
        if (texts.contains(field)) {
            return std::string();
        }
        return JavaInstance::GetField(field);
    }

private:
    SimulatedProfileRecord profile_;
};

// A Java brushing object: getters only.
class JavaBrushing : public JavaInstance {
public:
    explicit JavaBrushing(SimulatedBrushingRecord brushing) : brushing_(std::move(brushing)) {}

    std::string ClassName() const override { return SimulatedBackendWrapper::brushingClassName; }

    JavaValue Call(const std::string& method, const std::vector<JavaValue>& arguments) override {
        if (arguments.empty()) {
            if (method == "getCoins") {
                return brushing_.coins;
            }
            if (method == "getDuration") {
                return brushing_.duration;
            }
            if (method == "getGoalDuration") {
                return brushing_.goalDuration;
            }
            if (method == "getPoints") {
                return brushing_.points;
            }
            if (method == "getProcessedData") {
                return brushing_.processedData;
            }
            if (method == "getQuality") {
                return brushing_.quality;
            }
            if (method == "getTimestamp") {
                return brushing_.timestampMs;
            }
        }
        return JavaInstance::Call(method, arguments);
    }

private:
    SimulatedBrushingRecord brushing_;
};

// The app sends zones as {"brushingZones": [{"ZoneKey", "GoalTime", "BrushingPasses": [...]}]};
// the backend keeps and gives back {zone key: {"expected_time", "passes": [{"effective_time"}]}}.
// What cannot be read keeps no zones.
std::string ToBackendProcessedData(const std::string& sent) {
    using nlohmann::json;
    json zones = json::object();
    const json document = json::parse(sent, nullptr, false);
    if (document.is_object() && document.contains("brushingZones") && document["brushingZones"].is_array()) {
        for (const json& zone : document["brushingZones"]) {
            if (!zone.is_object() || !zone.contains("ZoneKey") || !zone["ZoneKey"].is_string()) {
                continue;
            }
            json passes = json::array();
            if (zone.contains("BrushingPasses") && zone["BrushingPasses"].is_array()) {
                for (const json& pass : zone["BrushingPasses"]) {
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
            zones[zone["ZoneKey"].get<std::string>()] = std::move(entry);
        }
    }
    return zones.dump();
}

bool LooksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos;
}

} // namespace

SimulatedBackendWrapper::SimulatedBackendWrapper(engine::Engine& engine, const std::string& databasePath)
    : engine_(&engine), store_(std::make_unique<SimulatedBackendStore>(databasePath)),
      smsRandom_(std::random_device{}()) {
    lateFrame_ = engine.onLateFrame.Add([this](const engine::Time& time) { OnLateFrame(time); });
}

SimulatedBackendWrapper::~SimulatedBackendWrapper() {
    Detach();
}

void SimulatedBackendWrapper::Detach() {
    if (engine_ != nullptr) {
        engine_->onLateFrame.Remove(lateFrame_);
    }
    engine_ = nullptr;
    pending_.clear();
}

void SimulatedBackendWrapper::OpenDatabase(const std::string& path) {
    store_ = std::make_unique<SimulatedBackendStore>(path);
    pending_.clear();
    requestedLinks_.clear();
    openedLink_.reset();
    smsCodes_.clear();
    smsPhone_.reset();
}

std::vector<std::size_t> SimulatedBackendWrapper::SecretArguments(const std::string& method) const {
    if (method == "TryToLogin") {
        return {1};
    }
    if (method == "CreateAccountWithSMS") {
        return {2};
    }
    if (method == "LoginWithSMS") {
        return {0};
    }
    return {};
}

// ---- answers ----

void SimulatedBackendWrapper::Later(std::function<void()> request) {
    if (engine_ != nullptr) {
        pending_.push_back(std::move(request));
    }
}

void SimulatedBackendWrapper::OnLateFrame(const engine::Time&) {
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

void SimulatedBackendWrapper::Succeed(const std::string& requestName) {
    Post("OnConnectionSuccess", requestName);
}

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
    const std::int64_t account = found->second;
    requestedLinks_.erase(found);
    Later([this, account] {
        openedLink_ = account;
        Post("OnMagicLinkReceived", "");
    });
    return true;
}

std::optional<std::string> SimulatedBackendWrapper::SentSMSCode(const std::string& phoneNumber) const {
    const auto found = smsCodes_.find(phoneNumber);
    return found == smsCodes_.end() ? std::nullopt : std::optional(found->second);
}

std::string SimulatedBackendWrapper::NewSMSCode() {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code;
    for (int i = 0; i < 6; ++i) {
        code += static_cast<char>('0' + digit(smsRandom_));
    }
    return code;
}

// ---- Java calls ----

JavaValue SimulatedBackendWrapper::Call(const std::string& method, const std::vector<JavaValue>& arguments) {
    const auto signature = Signatures().find(method);
    if (signature == Signatures().end()) {
        return JavaInstance::Call(method, arguments);
    }
    CheckSignature(method, arguments, signature->second);
    if (IsRead(method)) {
        return Read(method, arguments);
    }
    Request(method, arguments);
    return {};
}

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

JavaValue SimulatedBackendWrapper::ProfileObject(const SimulatedProfileRecord& profile) const {
    return JavaValue::Object(std::make_shared<JavaProfile>(profile));
}

JavaValue SimulatedBackendWrapper::Read(const std::string& method, const Arguments& arguments) {
    if (method == "SetModuleName") {
        moduleName_ = arguments[0].As<std::string>();
        return {};
    }
    if (method == "Disconnect") {
        store_->SetSession(std::nullopt);
        openedLink_.reset();
        return {};
    }
    if (method == "ManualSync" || method == "RequestUserData") {
        return {};
    }
    if (method == "SetCurrentProfile") {
        if (const auto profile = OwnProfile(arguments[0].As<std::int64_t>())) {
            store_->SetCurrentProfile(profile->accountId, profile->id);
        }
        return {};
    }
    if (method == "HasParentalConsent" || method == "HasSentParentalConsentMail") {
        const auto account = store_->Session();
        if (!account) {
            return false;
        }
        const bool consent = store_->ParentalConsent(*account);
        return method == "HasParentalConsent" ? consent : !consent;
    }
    if (method == "SendBrushing") {
        SendBrushing(arguments);
        return {};
    }
    if (method == "GetProfileBrushing") {
        JavaValue::ObjectArray brushings;
        if (const auto profile = CurrentProfileId()) {
            for (auto& brushing : store_->Brushings(*profile)) {
                brushings.push_back(std::make_shared<JavaBrushing>(std::move(brushing)));
            }
        }
        return brushings;
    }
    if (method == "saveTovixExternalAppDataV1") {
        const std::int64_t id = arguments[0].As<std::int64_t>();
        const std::string data = arguments[1].As<std::string>();
        if (!store_->Profile(id)) {
            throw JavaException("java.lang.IllegalArgumentException: no profile " + std::to_string(id));
        }
        if (!nlohmann::json::parse(data, nullptr, false).is_object()) {
            throw JavaException("org.json.JSONException: the app data of profile " + std::to_string(id) +
                                " is not a JSON object");
        }
        store_->SaveAppData(id, data);
        return {};
    }
    if (method == "fetchTovixExternalAppDataV1") {
        const std::int64_t id = arguments[0].As<std::int64_t>();
        if (!store_->Profile(id)) {
            throw JavaException("java.lang.IllegalArgumentException: no profile " + std::to_string(id));
        }
        return store_->AppData(id).value_or("{}");
    }
    if (method == "GetProfiles") {
        JavaValue::ObjectArray profiles;
        if (const auto account = store_->Session()) {
            for (auto& profile : store_->Profiles(*account)) {
                profiles.push_back(ProfileObject(profile).As<JavaValue::Object>());
            }
        }
        return profiles;
    }
    // GetCurrentProfile: null when nobody is signed in or no profile is chosen.
    const auto current = CurrentProfileId();
    const auto profile = current ? store_->Profile(*current) : std::nullopt;
    return profile ? ProfileObject(*profile) : JavaValue();
}

void SimulatedBackendWrapper::SendBrushing(const Arguments& arguments) {
    const std::string flag = arguments[0].As<std::string>();
    if (flag != "tx" && flag != "bo") {
        throw JavaException("java.lang.IllegalArgumentException: unknown game " + flag);
    }
    const auto profile = CurrentProfileId();
    if (!profile) {
        Report("a brushing was dropped: no profile is current");
        return;
    }
    const std::int64_t seconds = arguments[7].As<std::int64_t>();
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
    brushing.timestampMs = (seconds + kSecondsFrom1970To2001) * 1000;
    store_->AddBrushing(*profile, brushing);
}

void SimulatedBackendWrapper::SignIn(std::int64_t accountId, const std::string& requestName) {
    store_->SetSession(accountId);
    if (!store_->CurrentProfile(accountId)) {
        const auto profiles = store_->Profiles(accountId);
        if (!profiles.empty()) {
            store_->SetCurrentProfile(accountId, profiles.front().id);
        }
    }
    Succeed(requestName);
}

void SimulatedBackendWrapper::Request(const std::string& method, const Arguments& arguments) {
    using E = SimulatedBackendError;
    if (method == "Connect") {
        Later([this] {
            if (const auto account = store_->Session()) {
                SignIn(*account, "Connection");
            } else {
                Fail(E::AccountIsNotValid, "No account is signed in on this phone");
            }
        });
    } else if (method == "TryToLogin") {
        Later([this, email = arguments[0].As<std::string>(), password = arguments[1].As<std::string>()] {
            const auto account = store_->FindAccountByEmail(email);
            if (!account) {
                Fail(E::NoAccountRegistered, "No account is registered with this e-mail address");
            } else if (!store_->CheckPassword(*account, password)) {
                Fail(E::WrongOrMissingPassword, "Wrong or missing password");
            } else {
                SignIn(*account, "Connection");
            }
        });
    } else if (method == "LoginWithMagicLink") {
        Later([this] {
            if (!openedLink_) {
                Fail(E::AccountIsNotValid, "No magic link was opened");
                return;
            }
            const std::int64_t account = *std::exchange(openedLink_, std::nullopt);
            SignIn(account, "MagicLinkConnection");
        });
    } else if (method == "RequestMagicLink") {
        Later([this, email = arguments[0].As<std::string>()] {
            const auto account = store_->FindAccountByEmail(email);
            if (!account) {
                Fail(E::NoAccountRegistered, "No account is registered with this e-mail address");
                return;
            }
            requestedLinks_[email] = *account;
            Succeed("SendMagicLink");
        });
    } else if (method == "CreateAccount") {
        Later([this, firstName = arguments[0].As<std::string>(), email = arguments[1].As<std::string>(),
               age = arguments[2].As<std::int32_t>()] {
            if (!LooksLikeEmail(email)) {
                Fail(E::AccountIsNotValid, "Not a valid e-mail address");
            } else if (store_->FindAccountByEmail(email)) {
                Fail(E::EmailAlreadyExists, "An account already exists with this e-mail address");
            } else {
                const std::int64_t account = store_->CreateAccount(email, "");
                store_->SetCurrentProfile(account, store_->AddProfile(account, firstName, age));
                SignIn(account, "AccountCreation");
            }
        });
    } else if (method == "RequestSMSCode") {
        Later([this, phone = arguments[0].As<std::string>()] {
            if (phone.empty()) {
                Fail(E::AccountIsNotValid, "Not a valid phone number");
                return;
            }
            smsCodes_[phone] = NewSMSCode();
            smsPhone_ = phone;
            Succeed("SMSCodeSent");
        });
    } else if (method == "CreateAccountWithSMS") {
        Later([this, firstName = arguments[0].As<std::string>(), phone = arguments[1].As<std::string>(),
               code = arguments[2].As<std::string>(), age = arguments[3].As<std::int32_t>()] {
            if (store_->FindAccountByPhone(phone)) {
                Fail(E::SMSAccountAlreadyExists, "An account already exists with this phone number");
                return;
            }
            if (SentSMSCode(phone) != code) {
                Fail(E::WrongOrMissingPassword, "Wrong or missing verification code");
                return;
            }
            smsCodes_.erase(phone);
            const std::int64_t account = store_->CreateAccount("", phone);
            store_->SetCurrentProfile(account, store_->AddProfile(account, firstName, age));
            SignIn(account, "AccountCreationWithSMS");
        });
    } else if (method == "LoginWithSMS") {
        // Only the code comes: it answers for the number a code was texted to last.
        Later([this, code = arguments[0].As<std::string>()] {
            if (!smsPhone_ || SentSMSCode(*smsPhone_) != code) {
                Fail(E::WrongOrMissingPassword, "Wrong or missing verification code");
                return;
            }
            const std::string phone = *smsPhone_;
            const auto account = store_->FindAccountByPhone(phone);
            if (!account) {
                Fail(E::NoAccountRegistered, "No account is registered with this phone number");
                return;
            }
            smsCodes_.erase(phone);
            SignIn(*account, "LoginWithSMS");
        });
    } else if (method == "DeleteCurrentAccount") {
        Later([this] {
            const auto account = store_->Session();
            if (!account) {
                Fail(E::AccountIsNotValid, "No account is signed in");
                return;
            }
            store_->DeleteAccount(*account);
            store_->SetSession(std::nullopt);
            Succeed("AccountDeletion");
        });
    } else if (method == "CreateProfile") {
        Later([this, firstName = arguments[0].As<std::string>(), age = arguments[2].As<std::int32_t>()] {
            const auto account = store_->Session();
            if (!account) {
                Fail(E::AccountIsNotValid, "No account is signed in");
                return;
            }
            const std::int64_t profile = store_->AddProfile(*account, firstName, age);
            if (!store_->CurrentProfile(*account)) {
                store_->SetCurrentProfile(*account, profile);
            }
            Succeed("ProfileCreation");
        });
    } else if (method == "EditProfileName") {
        Later([this, id = arguments[0].As<std::int64_t>(), name = arguments[1].As<std::string>()] {
            if (!OwnProfile(id)) {
                Fail(E::AccountIsNotValid, "No such profile in this account");
                return;
            }
            store_->RenameProfile(id, name);
            Succeed("ProfileRename");
        });
    } else if (method == "DeleteProfile") {
        Later([this, id = arguments[0].As<std::int64_t>()] {
            const auto profile = OwnProfile(id);
            if (!profile) {
                Fail(E::AccountIsNotValid, "No such profile in this account");
                return;
            }
            const bool wasCurrent = store_->CurrentProfile(profile->accountId) == id;
            store_->DeleteProfile(id);
            if (wasCurrent) {
                const auto rest = store_->Profiles(profile->accountId);
                store_->SetCurrentProfile(profile->accountId,
                                          rest.empty() ? std::nullopt : std::optional(rest.front().id));
            }
            Succeed("ProfileDeletion");
        });
    } else if (method == "SetProfilePicture") {
        Later([this, path = arguments[0].As<std::string>()] {
            const auto profile = CurrentProfileId();
            if (!profile) {
                Fail(E::AccountIsNotValid, "No profile is current");
                return;
            }
            if (path.empty()) {
                Fail(E::UnknownError, "No picture at that path");
                return;
            }
            store_->SetPictureUrl(*profile, path.find("://") != std::string::npos ? path : "file://" + path);
            Succeed("PictureUpload");
        });
    }
}

} // namespace platform
