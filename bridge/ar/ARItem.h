#pragma once

#include <cstdint>
#include <string>

namespace Havlora {

// What the shop, the progress and the notifications read of a mask, background or effect.
// Dates are "dd/MM" texts; an empty text means no seasonal window.
class ARItem {
public:
    virtual ~ARItem() = default;

    virtual const std::string& ID() const = 0;
    virtual std::int32_t price() const = 0;
    virtual const std::string& date_begin() const = 0;
    virtual const std::string& date_end() const = 0;
};

} // namespace Havlora
