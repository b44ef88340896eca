#pragma once

#include <chrono>
#include <string_view>

namespace Havlora {

class ARItem;

// Whether a seasonal item's "dd/MM" window holds a day. Both ends are in the window; a window
// whose end comes before its begin runs over New Year.
class TemporaryARItemUtils {
public:
    static bool IsTemporaryARItemAvailable(const ARItem& item);
    static bool IsCurrentDateInRange(std::string_view dBegin, std::string_view dEnd);
    // An empty text means no window (false); a text that names no day of that year is reported
    // and gives false.
    static bool IsDateInRange(std::string_view dBegin, std::string_view dEnd,
                              std::chrono::year_month_day day);
};

} // namespace Havlora
