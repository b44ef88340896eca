#pragma once

#include <stdexcept>

namespace TovixCore {

// A lookup of a key the map does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// An operation a container declares but does not support.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace TovixCore
