/*
 * Selects the brushing records and calendar dates that fall within seven days of now, and converts
 * between local date-times and Unix times. Records are dated in milliseconds while the clock is
 * read in whole seconds, so the current time is multiplied by 1000 before it is compared. The
 * window has only a lower edge: a date in the future passes both the record filter and the date
 * check. Nothing is cached, so an answer can change between two calls as the clock moves on.
 */
#include "app/parents/UIParentalDashboard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>

#include "bridge/backend/HavloraBackendConnector.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace TovixApp {

namespace {

using namespace std::chrono;

// The shape and the digits are checked first, so the fixed positions can then be turned into
// numbers without further tests.
std::optional<year_month_day> ParseDate(const std::string& text) {
    unsigned day = 0;
    unsigned month = 0;
    int year = 0;
    // Exactly dd/MM/yyyy.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    day = static_cast<unsigned>((text[0] - '0') * 10 + (text[1] - '0'));
    month = static_cast<unsigned>((text[3] - '0') * 10 + (text[4] - '0'));
    year = (text[6] - '0') * 1000 + (text[7] - '0') * 100 + (text[8] - '0') * 10 + (text[9] - '0');
    const year_month_day date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // Refuses dates that are well formed but do not exist, such as 31/02/2024. Year 0000 needs its
    // own test because chrono accepts it as a valid year.
    if (!date.ok() || year < 1) {
        return std::nullopt;
    }
    return date;
}

} // namespace

std::vector<Havlora::Brushing> UIParentalDashboard::Brushings() {
    auto* connector = HavloraBackendConnector::Instance();
    return connector != nullptr ? connector->GetBrushings() : std::vector<Havlora::Brushing>{};
}

std::int64_t UIParentalDashboard::NowSeconds() const {
    return ConvertToUnixTimestamp(GetEngine().GetWallClock().Now());
}

std::vector<Havlora::Brushing> UIParentalDashboard::sortBy7lastDay() const {
    return sortBy7lastDay(Brushings());
}

std::vector<Havlora::Brushing> UIParentalDashboard::sortBy7lastDay(std::vector<Havlora::Brushing> all) const {
    if (all.empty()) {
        return all;
    }
    const std::int64_t nowMs = NowSeconds() * 1000;
    std::vector<Havlora::Brushing> kept;
    for (auto& brushing : all) {
        std::int64_t age = 0;
        // A plain subtraction could overflow on an extreme timestamp, which is undefined for
        // signed integers.
        if (__builtin_sub_overflow(nowMs, brushing.Timestamp, &age)) {
            // So far from now either way that only a record far in the future fits.
            if (brushing.Timestamp > nowMs) {
                kept.push_back(std::move(brushing));
            }
            continue;
        }
        // The edge is included: an age of exactly 604800000 ms is kept, one millisecond more is
        // not. A future record has a negative age and is kept too.
        if (age <= SevenDaysMs) {
            kept.push_back(std::move(brushing));
        }
    }
    return kept;
}

bool UIParentalDashboard::checkIfBrushLast7Days() const {
    return !sortBy7lastDay().empty();
}

bool UIParentalDashboard::checkIfDateIsInLast7day(const std::string& date) const {
    const std::optional<year_month_day> day = ParseDate(date);
    if (!day) {
        Havlora::MobileDebugView::LogError("Cannot read the date \"" + date + "\"");
        return false;
    }
    // Counted from local midnight, not by calendar days. At 15:00 on 10 June, 04/06 is 6 days 15
    // hours back, 572400000 ms, and passes; 03/06 is 658800000 ms back and fails.
    const std::int64_t difference = (NowSeconds() - ConvertToUnixTimestamp(local_days{*day})) * 1000;
    GetEngine().Report(engine::Severity::Info, " date limite 7 days = " + std::to_string(difference) + " < " +
                                                   std::to_string(SevenDaysMs));
    return difference <= SevenDaysMs;
}

std::int64_t UIParentalDashboard::ConvertToUnixTimestamp(engine::WallClock::LocalTime local) {
    // Rounding down matters before 1970: half a second before the epoch gives -1, where a cast
    // would give 0.
    return floor<seconds>(engine::WallClock::ToUtc(local)).time_since_epoch().count();
}

engine::WallClock::LocalTime UIParentalDashboard::UnixTimeStampToDateTime(std::int64_t milliseconds) {
    // The clock's range (years 0 to 9999) holds every date the backend gives.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 1000;
    const std::int64_t clamped = std::clamp(milliseconds, -limit, limit);
    return engine::WallClock::ToLocal(engine::WallClock::UtcTime{
        duration_cast<engine::WallClock::Duration>(std::chrono::milliseconds{clamped})});
}

std::string UIParentalDashboard::FormatTime(std::int64_t seconds) {
    char text[64];
    // Minutes are not carried into hours: 125 gives "02:05 min" and 6000 gives "100:00 min".
    std::snprintf(text, sizeof text, "%02lld:%02lld min", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void UIParentalDashboard::updateScaleScrollView() {
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    const auto rect = scrollViewRect.lock();
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    const float aspect = camera->Aspect();
    if (aspect != 0.75f && aspect > 0.48f && aspect < 0.5f) {
        rect->Object().SetLocalPosition({0, -100, 0});
        rect->sizeDelta = {1040, 1537};
    }
}

} // namespace TovixApp
