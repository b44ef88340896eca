#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/collections/CollectionErrors.h"

namespace TovixCore {

// A key added a second time where each key may appear once.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An event the current screen does not list, or none of whose conditions holds.
class NoValidTransitionError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

namespace Detail {

// A navigation key as error texts show it: enums by their number.
template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return std::to_string(+static_cast<std::underlying_type_t<Key>>(key));
    } else if constexpr (std::is_arithmetic_v<Key>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
        return std::string(std::string_view(key));
    } else {
        return "?";
    }
}

} // namespace Detail

} // namespace TovixCore
