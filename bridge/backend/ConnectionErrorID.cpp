/*
 * Looks up the backend's error codes by number and by name, and names them for the log, all from
 * one compile-time table.
 */
#include "bridge/backend/ConnectionErrorID.h"

#include "core/utils/EnumNames.h"

namespace Havlora {

namespace {

using ID = ConnectionErrorID;

// A code needs a row here to be found: 153 gives NoAccountRegistered, while 7 gives none, which
// ConnectionError::ErrorID turns into UnknownError.
constexpr auto names = TovixCore::MakeEnumNames<ID>(
    {
        {ID::NoError, "NoError"},
        {ID::AccountIsNotValid, "AccountIsNotValid"},
        {ID::WrongOrMissingPassword, "WrongOrMissingPassword"},
        {ID::NoAccountRegistered, "NoAccountRegistered"},
        {ID::EmailAlreadyExists, "EmailAlreadyExists"},
        {ID::SMSAccountAlreadyExists, "SMSAccountAlreadyExists"},
        {ID::AccountDoesntHaveParentalConsent, "AccountDoesntHaveParentalConsent"},
        {ID::UnknownError, "UnknownError"},
    },
    "connection error id");

} // namespace

std::optional<ConnectionErrorID> FindConnectionErrorID(std::int32_t code) {
    return names.FromNumber(code);
}

std::optional<ConnectionErrorID> FindConnectionErrorID(std::string_view name) {
    return names.FromName(name);
}

std::string_view ToString(ConnectionErrorID id) {
    return names.RequireName(id);
}

} // namespace Havlora
