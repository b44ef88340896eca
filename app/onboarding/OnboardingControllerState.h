#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace TovixApp {

// What the parent typed on one onboarding screen for the screens after it; one per onboarding
// scene, so a screen entered again finds what was stored before.
class OnboardingControllerState {
public:
    std::string ProfileName;
    std::string FavoriteColor;
    std::int32_t Age = 0;
    std::string Email;
    std::string PhoneNumber;

    void RecordProfile(std::string name, std::string favoriteColor, std::int32_t age) {
        ProfileName = std::move(name);
        FavoriteColor = std::move(favoriteColor);
        Age = age;
    }
    void RecordEmail(std::string email) { Email = std::move(email); }
    void RecordPhoneNumber(std::string phoneNumber) { PhoneNumber = std::move(phoneNumber); }
};

} // namespace TovixApp
