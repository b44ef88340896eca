/*
 * Turns a Java profile object into plain C++ values by looking up a field or method by its Java
 * name at the moment of the call. No value is cached here, so each getter goes back through the
 * Java reference. String fields pass through Text, which absorbs nulls, while numbers and flags
 * are requested directly in their C++ type. The quoted names must match the members of the Java
 * class.
 */
#include "bridge/backend/android/AndroidProfileWrapper.h"

#include <stdexcept>
#include <utility>

namespace Havlora::Detail {

AndroidProfileWrapper::AndroidProfileWrapper(platform::JavaObject nativeProfile)
    : nativeProfile_(std::move(nativeProfile)) {
    // The member is tested, not the parameter, which has already been moved from.
    if (nativeProfile_.IsNull()) {
        throw std::invalid_argument("AndroidProfileWrapper: nativeProfile is null");
    }
}

std::string AndroidProfileWrapper::Text(const std::string& field) const {
    // Fetched as a generic value first because a Java String may be null; only a non-null one is
    // converted.
    const platform::JavaValue value = nativeProfile_.Get<platform::JavaValue>(field);
    return value.IsNull() ? std::string() : value.As<std::string>();
}

std::int64_t AndroidProfileWrapper::GetId() const {
    return nativeProfile_.Get<std::int64_t>("id");
}
std::string AndroidProfileWrapper::GetFirstName() const {
    return Text("firstName");
}
std::int32_t AndroidProfileWrapper::GetAge() const {
    return nativeProfile_.Get<std::int32_t>("age");
}
bool AndroidProfileWrapper::HasPicture() const {
    return nativeProfile_.Call<bool>("hasPicture");
}

std::string AndroidProfileWrapper::GetPictureUrl() const {
    // Java decides whether there is a picture, so the URL field is not read at all when the answer
    // is no.
    if (!HasPicture()) {
        return std::string();
    }
    std::string url = Text("pictureUrl");
    // A Java null has already become empty in Text; this handles the four-letter text, which is an
    // ordinary non-null string.
    return url == "null" ? std::string() : url;
}

std::int32_t AndroidProfileWrapper::GetBrushingTime() const {
    return nativeProfile_.Get<std::int32_t>("brushingGoalTime");
}
std::int32_t AndroidProfileWrapper::GetHavloraIndex() const {
    return nativeProfile_.Get<std::int32_t>("havloraIndex");
}
std::string AndroidProfileWrapper::GetAddressCountry() const {
    return Text("addressCountry");
}
std::string AndroidProfileWrapper::GetToothbrushAddress() const {
    return Text("toothbrushAddress");
}
std::string AndroidProfileWrapper::GetAddressState() const {
    return Text("addressState");
}
std::string AndroidProfileWrapper::GetAddressCity() const {
    return Text("addressCity");
}
std::string AndroidProfileWrapper::GetSurveyHandedness() const {
    return Text("surveyHandedness");
}
std::string AndroidProfileWrapper::GetSurveyToothbrushType() const {
    return Text("surveyToothbrushType");
}
std::string AndroidProfileWrapper::GetAddress() const {
    return Text("address");
}
std::string AndroidProfileWrapper::GetZipCode() const {
    return Text("zipCode");
}
bool AndroidProfileWrapper::IsMale() const {
    return nativeProfile_.Get<bool>("isMale");
}
bool AndroidProfileWrapper::IsRightHanded() const {
    return nativeProfile_.Get<bool>("isRightHanded");
}
bool AndroidProfileWrapper::IsDeletable() const {
    return nativeProfile_.Get<bool>("deletable");
}
bool AndroidProfileWrapper::IsModeManual() const {
    return nativeProfile_.Get<bool>("manualMode");
}

} // namespace Havlora::Detail
