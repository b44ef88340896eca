#include "bridge/backend/ConnectionRequestType.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace Havlora {

namespace {

constexpr std::array<std::pair<ConnectionRequestType, std::string_view>, 11> names{{
    {ConnectionRequestType::Connection, "Connection"},
    {ConnectionRequestType::LoginWithSMS, "LoginWithSMS"},
    {ConnectionRequestType::AccountCreation, "AccountCreation"},
    {ConnectionRequestType::AccountCreationWithSMS, "AccountCreationWithSMS"},
    {ConnectionRequestType::AccountDeletion, "AccountDeletion"},
    {ConnectionRequestType::ProfileCreation, "ProfileCreation"},
    {ConnectionRequestType::ProfileRename, "ProfileRename"},
    {ConnectionRequestType::ProfileDeletion, "ProfileDeletion"},
    {ConnectionRequestType::MagicLinkConnection, "MagicLinkConnection"},
    {ConnectionRequestType::PictureUpload, "PictureUpload"},
    {ConnectionRequestType::Logout, "Logout"},
}};

} // namespace

std::string_view ToString(ConnectionRequestType type) {
    for (const auto& [row, name] : names) {
        if (row == type) {
            return name;
        }
    }
    throw std::out_of_range("not a connection request type: " +
                            std::to_string(static_cast<std::int32_t>(type)));
}

std::optional<ConnectionRequestType> ParseConnectionRequestType(std::string_view name) {
    for (const auto& [row, text] : names) {
        if (text == name) {
            return row;
        }
    }
    return std::nullopt;
}

} // namespace Havlora
