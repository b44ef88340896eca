/*
 * Implements the native backend on Android by forwarding operations to a Java wrapper object and
 * converting what comes back into the bridge's own types. Initialize must come first: it fetches
 * the wrapper into NativeConnector_ and the activity into Activity_, which the later calls rely
 * on. Profiles pass through Convert and the profile factory, while brushings are read field by
 * field. Absent Java values become null, an empty optional, an empty string or a skipped element,
 * depending on the method. The engine is held by reference and must outlive this object.
 */
#include "bridge/backend/android/AndroidBackendServices.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "bridge/backend/HavloraGamesMethods.h"
#include "bridge/backend/android/AndroidProfileWrapper.h"
#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/native/AndroidUtils.h"
#include "core/collections/CollectionErrors.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClass.h"

namespace Havlora::Detail {

namespace {

// Brushing times go to the backend in seconds since this date (UTC).
const DateTime kBrushingReference{std::chrono::local_days{std::chrono::year{2001} / 1 / 1}};

// Evaluated as an argument or ahead of the Java call, so a null profile fails before anything
// reaches Java. The operation ends up in the message, as in
// "AndroidBackendServices::RenameProfile: profile is null".
std::int64_t RequireID(const std::shared_ptr<Profile>& profile, const char* operation) {
    if (profile == nullptr) {
        throw std::invalid_argument(std::string("AndroidBackendServices::") + operation +
                                    ": profile is null");
    }
    return profile->ID();
}

// The last segment of the URI's path: the picture's file name.
std::string FileNameOf(const Uri& uri) {
    // A relative URI has no local path to ask for, so its original text is searched instead.
    const std::string path = uri.IsAbsoluteUri() ? uri.LocalPath() : uri.OriginalString();
    // For "/pics/a.png" the last slash is at index 5 and the substring from 6 gives "a.png". A
    // path without a slash is returned whole, and one ending in a slash gives an empty name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

AndroidBackendServices::AndroidBackendServices(std::shared_ptr<ProfileFactory> profileFactory,
                                               std::shared_ptr<ILogger> logger, engine::Engine& engine)
    : profileFactory_(std::move(profileFactory)), logger_(std::move(logger)), engine_(engine) {
    // The members are tested, not the parameters, because the parameters have already been moved
    // from.
    if (profileFactory_ == nullptr || logger_ == nullptr) {
        throw std::invalid_argument("AndroidBackendServices: a profile factory and a logger are needed");
    }
}

void AndroidBackendServices::Log(LogLevel level, const std::string& format, const LogArgs& args) {
    logger_->Log(level, tag, format, args);
}

// ---- plumbing ----

bool AndroidBackendServices::Initialize(const std::string& moduleName) {
    auto bridge = engine_.Services().Resolve<platform::JavaBridge>();
    {
        // Released on the way out, whether or not the calls fail.
        platform::JavaClass provider(*bridge, AndroidProviderClass);
        // Kept in a member because it must outlive the provider, which is needed only to obtain
        // it.
        NativeConnector_ = provider.CallStatic<platform::JavaObject>("getBackendWrapper");
        if (!NativeConnector_.IsNull()) {
            NativeConnector_.Call("SetModuleName", moduleName);
        }
        provider.Dispose();
    }
    // Kept for TryToConnect and LoginWithMagicLink, which pass the activity to Java.
    Activity_ = AndroidUtils::Activity(engine_);
    // The activity is given the name even when no wrapper was returned; the false result then
    // tells the caller that the wrapper is absent.
    Activity_.Call("setGameObjectName", moduleName);
    return !NativeConnector_.IsNull();
}

void AndroidBackendServices::TryToConnect() {
    NativeConnector_.Call("Connect", Activity_);
}

void AndroidBackendServices::TryToLogin(const std::string& email, const std::string& password) {
    NativeConnector_.Call("TryToLogin", email, password);
}

void AndroidBackendServices::LoginWithMagicLink() {
    NativeConnector_.Call("LoginWithMagicLink", Activity_);
}

// The avatar is set only from an absolute picture URL. An empty or relative one still gives a
// profile, just without an avatar.
std::shared_ptr<Profile> AndroidBackendServices::Convert(const AndroidProfileWrapper& profile) const {
    std::optional<Uri> avatar;
    if (std::string url = profile.GetPictureUrl(); !url.empty()) {
        Uri uri(std::move(url));
        if (uri.IsAbsoluteUri()) {
            avatar = std::move(uri);
        }
    }
    return profileFactory_->MakeProfile(profile.GetId(), profile.GetFirstName(), profile.GetAge(), avatar);
}

ProfileList AndroidBackendServices::FetchProfiles() {
    ProfileList profiles;
    for (auto& element : NativeConnector_.Call<std::vector<platform::JavaObject>>("GetProfiles")) {
        if (element.IsNull()) {
            // One bad element from the Java side must not cost the whole list.
            Log(LogLevel::Warning, "GetProfiles returned an absent profile; it is left out");
            continue;
        }
        // The wrapper takes over the handle, so element must not be used after this line.
        AndroidProfileWrapper wrapper(std::move(element));
        profiles.push_back(Convert(wrapper));
    }
    return profiles;
}

std::shared_ptr<Profile> AndroidBackendServices::FetchCurrentProfile() {
    auto current = NativeConnector_.Call<platform::JavaObject>("GetCurrentProfile");
    if (current.IsNull()) {
        return nullptr;
    }
    AndroidProfileWrapper wrapper(std::move(current));
    return Convert(wrapper);
}

// Reads just the ID and skips Convert, so no name, age or picture is fetched and no profile is
// built. It asks Java afresh on each call.
std::optional<std::int64_t> AndroidBackendServices::FetchCurrentProfileID() {
    auto current = NativeConnector_.Call<platform::JavaObject>("GetCurrentProfile");
    if (current.IsNull()) {
        return std::nullopt;
    }
    AndroidProfileWrapper wrapper(std::move(current));
    return wrapper.GetId();
}

// ---- requests ----

void AndroidBackendServices::Logout() {
    NativeConnector_.Call("Disconnect");
}

std::string AndroidBackendServices::GalleryPath(const std::string& filename) {
    // The cast gives null both for a missing wrapper and for one of another kind, so the single
    // check below covers both cases.
    auto gallery = std::dynamic_pointer_cast<AndroidGalleryWrapper>(HavloraFileUtils::MediaWrapper(engine_));
    if (gallery == nullptr) {
        throw std::logic_error("AndroidBackendServices: the media wrapper is not the Android gallery");
    }
    return gallery->GetPathByFilename(filename);
}

void AndroidBackendServices::SetCurrentProfilePicture(const Uri& PicturePath) {
    // Only the file name of the URI counts. Its directory is dropped and the gallery supplies the
    // path that Java receives.
    NativeConnector_.Call("SetProfilePicture", GalleryPath(FileNameOf(PicturePath)));
}

void AndroidBackendServices::ManualSync() {
    NativeConnector_.Call("ManualSync");
}

void AndroidBackendServices::RequestUserData() {
    NativeConnector_.Call("RequestUserData");
}

void AndroidBackendServices::CreateAccount(const std::string& FirstName, const std::string& Email,
                                           std::int32_t Age) {
    NativeConnector_.Call("CreateAccount", FirstName, Email, Age);
}

void AndroidBackendServices::DeleteCurrentAccount() {
    NativeConnector_.Call("DeleteCurrentAccount");
}

void AndroidBackendServices::CreateProfile(const std::string& FirstName, const std::string& PicturePath,
                                           std::int32_t Age) {
    // The last two arguments are fixed here, so callers of CreateProfile cannot influence them.
    NativeConnector_.Call("CreateProfile", FirstName, PicturePath, Age, false, true);
}

void AndroidBackendServices::RenameProfile(const std::string& newName,
                                           const std::shared_ptr<Profile>& profile) {
    // The Java method takes the ID first and the name second, the reverse of this method's
    // parameters.
    NativeConnector_.Call("EditProfileName", RequireID(profile, "RenameProfile"), newName);
}

void AndroidBackendServices::DeleteProfile(const std::shared_ptr<Profile>& profile) {
    NativeConnector_.Call("DeleteProfile", RequireID(profile, "DeleteProfile"));
}

void AndroidBackendServices::SetCurrentProfile(std::int64_t id) {
    NativeConnector_.Call("SetCurrentProfile", id);
}

void AndroidBackendServices::RequestMagicLink(const std::string& email) {
    NativeConnector_.Call("RequestMagicLink", email);
}

void AndroidBackendServices::LoginWithExplicitMagicLink(const std::string&) {
    // Raised unconditionally and before any Java call, so code shared between platforms must be
    // ready for it.
    throw TovixCore::NotImplementedError("Only implemented for iOS for now");
}

void AndroidBackendServices::RequestSMSCode(const std::string& phoneNumber) {
    NativeConnector_.Call("RequestSMSCode", phoneNumber);
}

void AndroidBackendServices::CreateAccountWithSMS(const std::string& firstName,
                                                  const std::string& phoneNumber,
                                                  const std::string& verificationCode, std::int32_t age) {
    NativeConnector_.Call("CreateAccountWithSMS", firstName, phoneNumber, verificationCode, age);
}

void AndroidBackendServices::LoginWithSMSCode(const std::string&, const std::string& verificationCode) {
    NativeConnector_.Call("LoginWithSMS", verificationCode);
}

bool AndroidBackendServices::HasParentalConsent() {
    return NativeConnector_.Call<bool>("HasParentalConsent");
}

bool AndroidBackendServices::IsWaitingForParentalConsent() {
    // Rests on the Java side's report that the consent mail was sent; HasParentalConsent is a
    // separate query and is not consulted here.
    return NativeConnector_.Call<bool>("HasSentParentalConsentMail");
}

// ---- brushings ----

void AndroidBackendServices::SendBrushing(HavloraGames game, Brushing brushing) {
    Log(LogLevel::Debug, "SendBrushing : {0}", {std::to_string(brushing.Timestamp)});
    // The flag first: an unknown game fails before any Java call.
    std::string flag = HavloraGamesMethods::AsFlag(game);
    // Java receives this offset from the reference date, not the raw Timestamp that is logged
    // above.
    const std::int64_t seconds = brushing.TimeSinceReference(kBrushingReference);
    // The arguments go by position, with a fixed 32-bit zero between quality and points. The flag
    // can be moved because nothing reads it afterwards.
    NativeConnector_.Call("SendBrushing", std::move(flag), brushing.Duration, brushing.GoalDuration,
                          brushing.Quality, std::int32_t{0}, brushing.Points, brushing.ProcessedData,
                          seconds);
}

// Makes a separate Java call for each field. If one of them throws, the brushings read so far are
// lost with the local list, and the caller gets the error instead of a partial result.
std::vector<Brushing> AndroidBackendServices::GetBrushings() {
    std::vector<Brushing> brushings;
    for (auto& element : NativeConnector_.Call<std::vector<platform::JavaObject>>("GetProfileBrushing")) {
        if (element.IsNull()) {
            continue;
        }
        Brushing brushing;
        brushing.Coins = element.Call<std::int32_t>("getCoins");
        brushing.Duration = element.Call<std::int64_t>("getDuration");
        brushing.GoalDuration = element.Call<std::int32_t>("getGoalDuration");
        brushing.Points = element.Call<std::int32_t>("getPoints");
        // Read as a general value first because it may be null in Java; null becomes an empty
        // string instead of being converted.
        const platform::JavaValue processed = element.Call<platform::JavaValue>("getProcessedData");
        brushing.ProcessedData = processed.IsNull() ? std::string() : processed.As<std::string>();
        brushing.Quality = element.Call<std::int32_t>("getQuality");
        // Stored as Java returns it, with no conversion against the reference date.
        brushing.Timestamp = element.Call<std::int64_t>("getTimestamp");
        // Releases each handle as soon as its fields are read, so handles already used are not
        // held until the whole array goes out of scope.
        element.Dispose();
        brushings.push_back(std::move(brushing));
    }
    return brushings;
}

// ---- app data ----

void AndroidBackendServices::SaveExternalAppData(const std::string& data,
                                                 const std::shared_ptr<Profile>& profile) {
    // Taken before the logging and the call, so a null profile leaves no log line and saves
    // nothing.
    const std::int64_t id = RequireID(profile, "SaveExternalAppData");
    Log(LogLevel::Debug, "Saving data for profile {0}: {1}", {std::to_string(id), data});
    NativeConnector_.Call("saveTovixExternalAppDataV1", id, data);
    // Reached only when the Java call returned without raising, as an error leaves the method
    // before this line.
    Log(LogLevel::Info, "Successfully saved data to backend.");
}

std::string AndroidBackendServices::FetchExternalAppData(const std::shared_ptr<Profile>& profile) {
    const std::int64_t id = RequireID(profile, "FetchExternalAppData");
    Log(LogLevel::Debug, "Fetching data for profile {0}", {std::to_string(id)});
    const platform::JavaValue result =
        NativeConnector_.Call<platform::JavaValue>("fetchTovixExternalAppDataV1", id);
    // Null from Java becomes an empty string, so callers cannot tell a profile without data from
    // one whose saved text is empty.
    std::string data = result.IsNull() ? std::string() : result.As<std::string>();
    Log(LogLevel::Info, "Successfully fetched data from backend.");
    Log(LogLevel::Debug, "Fetched data for profile {0} is {1}", {std::to_string(id), data});
    return data;
}

} // namespace Havlora::Detail
