#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/brushing/Brushing.h"
#include "engine/Forward.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// What the parents' calendar and check-up share: the current child's brushing records of the
// last seven days, the conversions between local date-times and Unix times, and the duration
// text. Records from the backend are dated in milliseconds since 1970 UTC.
class UIParentalDashboard : public engine::Component {
public:
    static constexpr std::int64_t SevenDaysMs = 604'800'000;

    engine::ComponentHandle<engine::RectTransform> scrollViewRect;
    engine::ObjectHandle CheckUp;
    engine::ObjectHandle Calendar;

    // The current child's records dated at most seven days before now (later ones too), in the
    // backend's order.
    std::vector<Havlora::Brushing> sortBy7lastDay() const;
    // The same among records already read.
    std::vector<Havlora::Brushing> sortBy7lastDay(std::vector<Havlora::Brushing> all) const;
    bool checkIfBrushLast7Days() const;
    // A "dd/MM/yyyy" date at local midnight within seven days of now; false for any other text.
    bool checkIfDateIsInLast7day(const std::string& date) const;

    // Whole seconds (rounded down) from 1970 UTC to a local date-time.
    static std::int64_t ConvertToUnixTimestamp(engine::WallClock::LocalTime local);
    // The local date-time of milliseconds since 1970 UTC.
    static engine::WallClock::LocalTime UnixTimeStampToDateTime(std::int64_t milliseconds);
    // "mm:ss min", each with at least two digits.
    static std::string FormatTime(std::int64_t seconds);

    // On the narrow screens between 0.48 and 0.5, the scroll view is moved and resized to fit.
    void updateScaleScrollView();

    // The current child's records, all of them; none without a connector.
    static std::vector<Havlora::Brushing> Brushings();

protected:
    void Start() override { updateScaleScrollView(); }

private:
    std::int64_t NowSeconds() const;
};

} // namespace TovixApp
