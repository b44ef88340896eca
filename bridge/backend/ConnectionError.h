#pragma once

#include <cstdint>
#include <string>

#include "bridge/backend/ConnectionErrorID.h"
#include "engine/json/Json.h"

namespace Havlora {

// The JSON record of a failure answer.
struct ConnectionError {
    std::string Message;
    std::string Details; // read, not used
    // An answer without a code is an unknown error, not a success.
    std::int32_t ErrorCode = static_cast<std::int32_t>(ConnectionErrorID::UnknownError);

    // ErrorCode when the app names it, else UnknownError.
    ConnectionErrorID ErrorID() const {
        return FindConnectionErrorID(ErrorCode).value_or(ConnectionErrorID::UnknownError);
    }
};

TOVIX_JSON_RECORD(ConnectionError, Message, Details, ErrorCode)

} // namespace Havlora
