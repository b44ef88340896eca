/*
 * Converts request kinds to and from their names through one compile-time table, so both
 * directions use the same spelling.
 */
#include "bridge/backend/ConnectionRequestType.h"

#include "core/utils/EnumNames.h"

namespace Havlora {

namespace {

using Type = ConnectionRequestType;

// These spellings are matched against the success answers, so changing one makes the connector
// ignore that answer. A new kind needs its row here and a case in the connector's OnConnect.
constexpr auto names = TovixCore::MakeEnumNames<Type>(
    {
        {Type::Connection, "Connection"},
        {Type::LoginWithSMS, "LoginWithSMS"},
        {Type::AccountCreation, "AccountCreation"},
        {Type::AccountCreationWithSMS, "AccountCreationWithSMS"},
        {Type::AccountDeletion, "AccountDeletion"},
        {Type::ProfileCreation, "ProfileCreation"},
        {Type::ProfileRename, "ProfileRename"},
        {Type::ProfileDeletion, "ProfileDeletion"},
        {Type::MagicLinkConnection, "MagicLinkConnection"},
        {Type::PictureUpload, "PictureUpload"},
        {Type::Logout, "Logout"},
    },
    "connection request type");

} // namespace

std::string_view ToString(ConnectionRequestType type) {
    return names.RequireName(type);
}

std::optional<ConnectionRequestType> ParseConnectionRequestType(std::string_view name) {
    return names.FromName(name);
}

} // namespace Havlora
