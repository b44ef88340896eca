#include "bridge/backend/ConnectionErrorID.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace Havlora {

namespace {

constexpr std::array<std::pair<ConnectionErrorID, std::string_view>, 8> names{{
    {ConnectionErrorID::NoError, "NoError"},
    {ConnectionErrorID::AccountIsNotValid, "AccountIsNotValid"},
    {ConnectionErrorID::WrongOrMissingPassword, "WrongOrMissingPassword"},
    {ConnectionErrorID::NoAccountRegistered, "NoAccountRegistered"},
    {ConnectionErrorID::EmailAlreadyExists, "EmailAlreadyExists"},
    {ConnectionErrorID::SMSAccountAlreadyExists, "SMSAccountAlreadyExists"},
    {ConnectionErrorID::AccountDoesntHaveParentalConsent, "AccountDoesntHaveParentalConsent"},
    {ConnectionErrorID::UnknownError, "UnknownError"},
}};

} // namespace

std::optional<ConnectionErrorID> FindConnectionErrorID(std::int32_t code) {
    for (const auto& [row, name] : names) {
        if (static_cast<std::int32_t>(row) == code) {
            return row;
        }
    }
    return std::nullopt;
}

std::string_view ToString(ConnectionErrorID id) {
    for (const auto& [row, name] : names) {
        if (row == id) {
            return name;
        }
    }
    throw std::out_of_range("not a connection error id: " + std::to_string(static_cast<std::int32_t>(id)));
}

} // namespace Havlora
