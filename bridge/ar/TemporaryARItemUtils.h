#pragma once

#include <chrono>
#include <string_view>

#include "engine/Forward.h"

namespace Havlora {

class ARItem;

// Whether a seasonal item's "dd/MM" window holds a day. Both ends are in the window; a window
// whose end comes before its begin runs over New Year.
class TemporaryARItemUtils {
public:
    // On the local date of the engine's wall clock.
    static bool IsTemporaryARItemAvailable(const ARItem& item, const engine::WallClock& clock);
    static bool IsCurrentDateInRange(std::string_view dBegin, std::string_view dEnd,
                                     const engine::WallClock& clock);
    // On the system's local date, for a caller with no engine at hand.
    static bool IsTemporaryARItemAvailable(const ARItem& item);
    static bool IsCurrentDateInRange(std::string_view dBegin, std::string_view dEnd);
    // An empty text means no window (false); a text that names no day of that year is reported
    // and gives false.
    static bool IsDateInRange(std::string_view dBegin, std::string_view dEnd,
                              std::chrono::year_month_day day);
};

} // namespace Havlora
