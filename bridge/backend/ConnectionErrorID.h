#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Havlora {

// The backend's error codes that the app names.
enum class ConnectionErrorID : std::int32_t {
    NoError = 0,
    AccountIsNotValid = 4,
    WrongOrMissingPassword = 25,
    NoAccountRegistered = 153,
    EmailAlreadyExists = 316,
    SMSAccountAlreadyExists = 425,
    AccountDoesntHaveParentalConsent = 2147483646,
    UnknownError = 2147483647,
};

// The row of that code, or none when the app does not name it.
std::optional<ConnectionErrorID> FindConnectionErrorID(std::int32_t code);
// By the exact name of its row.
std::optional<ConnectionErrorID> FindConnectionErrorID(std::string_view name);
std::string_view ToString(ConnectionErrorID id);

} // namespace Havlora
