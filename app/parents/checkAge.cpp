/*
 * Decides from three typed fields whether a birth date belongs to an adult, and helps with the
 * typing. The field checks move the focus along and replace a month or day that is too large,
 * while checking reads the texts and hands them to IsAdult with the engine's clock. IsAdult parses
 * them, has Eighteenth compute the due date and compares it with the given time. A failure at any
 * step counts as not adult.
 */
#include "app/parents/checkAge.h"

#include <charconv>
#include <cmath>

#include "app/parents/accesParentsDashboard.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"

namespace TovixApp {

namespace {

using namespace std::chrono;

// The calendar's range: 1 January of year 1 to 31 December 9999.
constexpr int LastYear = 9999;

// The whole text has to be a number that fits, so "1x" and an empty text give nothing. The wide
// type lets long input parse here and be turned down by the range checks of the callers.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A day beyond the end of the reached month becomes that month's last day.
year_month_day Clamped(year_month_day date) {
    // Adding months or years keeps the day number, so 31 January plus one month is 31 February,
    // which is not ok() and becomes 28 or 29 February.
    if (!date.ok() && date.month().ok()) {
        return date.year() / date.month() / last;
    }
    return date;
}

bool InRange(const year_month_day& date) {
    return date.year() >= year{1} && date.year() <= year{LastYear};
}

// 1 January of year 1, plus the days, the months less one, the years and 17 years.
std::optional<local_days> Eighteenth(long long day, long long month, long long yearCount) {
    // The counts are bounded before any calendar arithmetic, so that the sums below stay within
    // what the date types can hold. A day beyond its month is not refused here; it runs on into
    // the following days.
    if (month < 1 || day < 0 || day > 366L * LastYear || month > 12L * LastYear || yearCount < 0 ||
        yearCount > LastYear) {
        return std::nullopt;
    }
    // The day is added whole to a 1 January, which lands one day late on purpose of the rounding
    // in IsAdult. For 15, 6, 2000: 16 January of year 1, then 16 June of year 1, 16 June 2001 and
    // finally 16 June 2018, the day after the 18th birthday.
    year_month_day date{local_days{year{1} / January / 1} + days{day}};
    if (!InRange(date)) {
        return std::nullopt;
    }
    date = Clamped(date + months{month - 1});
    if (!InRange(date)) {
        return std::nullopt;
    }
    date = Clamped(date + years{yearCount});
    if (!InRange(date)) {
        return std::nullopt;
    }
    date = Clamped(date + years{17});
    if (!InRange(date)) {
        return std::nullopt;
    }
    return local_days{date};
}

} // namespace

bool checkAge::IsAdult(const std::string& day, const std::string& month, const std::string& year,
                       engine::WallClock::LocalTime now) {
    // A year of fewer than four characters is taken as unfinished typing, not as an early year.
    if (day.empty() || month.empty() || year.size() < 4) {
        return false;
    }
    const auto d = WholeNumber(day);
    const auto m = WholeNumber(month);
    const auto y = WholeNumber(year);
    if (!d || !m || !y) {
        return false;
    }
    const std::optional<local_days> due = Eighteenth(*d, *m, *y);
    if (!due) {
        return false;
    }
    // With a due date of 16 June 2018, noon on 15 June is -0.5 days away; that rounds to zero and
    // passes, while a minute earlier rounds to -1 and fails.
    const duration<double, days::period> apart = now - *due;
    // Halves to even, as the date difference is rounded.
    return std::nearbyint(apart.count()) >= 0;
}

// The general event comes before the one that leads on. The gate's mode is read after OnCheckOk,
// so a change made by its listeners counts, and a gate that is gone counts as no add-profile mode.
void checkAge::checking() {
    const bool adult =
        IsAdult(TextOf(dayText), TextOf(monthText), TextOf(yearText), GetEngine().GetWallClock().Now());
    if (!adult) {
        if (const auto animator = errorAnim.lock()) {
            animator->Play(ErrorState);
        }
        OnCheckWrong.Raise();
        return;
    }
    OnCheckOk.Raise();
    const auto gate = accessParent.lock();
    ((gate && gate->addProfileMode) ? GoWithAddProfile : GoWithoutAddProfile).Raise();
}

// Only the length is looked at: "3" waits for more, "03" moves on, and so does "99", which is left
// to checkDayMax.
void checkAge::checkNumCharInDay() {
    if (TextOf(dayText).size() == 2) {
        if (const auto next = monthText.lock()) {
            next->ActivateInputField();
            next->Select();
        }
    }
}

void checkAge::checkNumCharInMonth() {
    if (TextOf(monthText).size() == 2) {
        if (const auto next = yearText.lock()) {
            next->ActivateInputField();
            next->Select();
        }
    }
}

void checkAge::checkNumCharInYear() {
    if (TextOf(yearText).size() == 4) {
        if (const auto field = yearText.lock()) {
            field->DeactivateInputField();
        }
    }
}

// The month is corrected first because checkDayMax gives up on a month above 12. It reads the
// fields anew: 31 and 13 become month "01", against which day 31 is then measured.
void checkAge::checkMonthMax() {
    const std::string day = TextOf(dayText);
    const std::string month = TextOf(monthText);
    const std::string year = TextOf(yearText);
    if (day.empty() || month.empty() || year.size() < 4) {
        return;
    }
    const auto m = WholeNumber(month);
    if (m && *m > 12) {
        if (const auto field = monthText.lock()) {
            field->SetText("01");
        }
    }
    checkDayMax();
}

// The year limits are those of std::chrono::year, tested before the narrowing casts. Day 29 in
// month 2 stays for 2024 and becomes "01" for 2023; a day of 0 is left as typed.
void checkAge::checkDayMax() {
    const auto d = WholeNumber(TextOf(dayText));
    const auto m = WholeNumber(TextOf(monthText));
    const auto y = WholeNumber(TextOf(yearText));
    if (!d || !m || !y || *m < 1 || *m > 12 || *y < -32767 || *y > 32767) {
        return;
    }
    const year_month_day end{year{static_cast<int>(*y)} / month{static_cast<unsigned>(*m)} / last};
    if (*d > static_cast<long long>(static_cast<unsigned>(end.day()))) {
        if (const auto field = dayText.lock()) {
            field->SetText("01");
        }
    }
}

// A field that is gone reads as empty, which the checks treat as not filled in.
std::string checkAge::TextOf(const engine::ComponentHandle<engine::InputField>& field) {
    const auto shown = field.lock();
    return shown ? shown->Text() : std::string{};
}

} // namespace TovixApp
