#pragma once

#include <cstdint>
#include <string>

#include "platform/java/JavaObject.h"

namespace Havlora::Detail {

// Reads one Java profile object of the backend. Disposing it (or letting it go) releases the
// Java reference; reading after that is a mistake.
class AndroidProfileWrapper {
public:
    // A null profile raises std::invalid_argument.
    explicit AndroidProfileWrapper(platform::JavaObject nativeProfile);
    AndroidProfileWrapper(const AndroidProfileWrapper&) = delete;
    AndroidProfileWrapper& operator=(const AndroidProfileWrapper&) = delete;
    ~AndroidProfileWrapper() { Dispose(); }

    void Dispose() { nativeProfile_.Dispose(); }

    std::int64_t GetId() const;
    std::string GetFirstName() const;
    std::int32_t GetAge() const;
    bool HasPicture() const;
    // Empty without a picture, and for the text "null".
    std::string GetPictureUrl() const;
    std::int32_t GetBrushingTime() const;
    std::int32_t GetHavloraIndex() const;
    std::string GetAddressCountry() const;
    std::string GetToothbrushAddress() const;
    std::string GetAddressState() const;
    std::string GetAddressCity() const;
    std::string GetSurveyHandedness() const;
    std::string GetSurveyToothbrushType() const;
    std::string GetAddress() const;
    std::string GetZipCode() const;
    bool IsMale() const;
    bool IsRightHanded() const;
    bool IsDeletable() const;
    bool IsModeManual() const;

private:
    // A Java String field; a null one reads as empty.
    std::string Text(const std::string& field) const;

    platform::JavaObject nativeProfile_;
};

} // namespace Havlora::Detail
