#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Havlora {

// The backend requests whose answers come back; a success answer carries the row's name.
enum class ConnectionRequestType : std::int32_t {
    Connection = 0,
    LoginWithSMS = 1,
    AccountCreation = 2,
    AccountCreationWithSMS = 3,
    AccountDeletion = 4,
    ProfileCreation = 5,
    ProfileRename = 6,
    ProfileDeletion = 7,
    MagicLinkConnection = 8,
    PictureUpload = 9,
    Logout = 10,
};

// The name as the answers spell it.
std::string_view ToString(ConnectionRequestType type);
// Exact, case-sensitive; none for any other text.
std::optional<ConnectionRequestType> ParseConnectionRequestType(std::string_view name);

} // namespace Havlora
