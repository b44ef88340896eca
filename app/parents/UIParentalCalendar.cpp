/*
 * Draws the last seven days from the dashboard's records, with a sun or moon mark for the
 * brushings of a day and two averages below. A request to redraw sets canrefresh and calls
 * initScreen, which draws only while the object is active and then clears the flag; a request made
 * while hidden therefore waits for OnEnable. Within a fill the order matters: the marks are first
 * named after the weekday of their column, and setHourTab later finds them by that name.
 */
#include "app/parents/UIParentalCalendar.h"

#include <algorithm>
#include <chrono>

#include "app/parents/ProcessedZones.h"
#include "app/parents/UIParentalDashboard.h"
#include "app/parents/UITextWithDate.h"
#include "core/localization/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

using namespace std::chrono;

// Monday 1 to Sunday 7.
int Weekday(const local_days& day) {
    return static_cast<int>(weekday{day}.iso_encoding());
}

void Show(const engine::ComponentHandle<engine::Text>& label, const std::string& text) {
    if (const auto shown = label.lock()) {
        shown->text = text;
    }
}

void HideAll(const std::vector<engine::ObjectHandle>& marks) {
    for (const auto& handle : marks) {
        if (const auto mark = handle.lock()) {
            mark->SetActive(false);
        }
    }
}

} // namespace

// The flag is left as it is: a calendar already drawn is not drawn again just for being shown,
// while a request that came in when it was hidden is served now.
void UIParentalCalendar::OnEnable() {
    if (auto* languages = Havlora::LanguageManager::Instance()) {
        languageChange_ = languages->OnCurrentLanguageChange().Connect([this] { OnChangeLanguage(); });
    }
    setTab();
    initScreen();
}

void UIParentalCalendar::OnDisable() {
    // The calendar listens only while enabled; OnEnable takes the current language afresh.
    languageChange_.Reset();
}

void UIParentalCalendar::OnChangeLanguage() {
    // The letters are written before the fill's own setTab: take the new ones first.
    setTab();
    canrefresh = true;
    initScreen();
}

void UIParentalCalendar::refreshCalendar() {
    canrefresh = true;
    initScreen();
}

void UIParentalCalendar::initCalendar() {
    canrefresh = true;
    initScreen();
}

// Index 0 is Monday, so a weekday from 1 to 7 is looked up at one less. Languages other than
// French, and the lack of a language manager, give the English letters.
void UIParentalCalendar::setTab() {
    const auto* languages = Havlora::LanguageManager::Instance();
    const bool french = languages != nullptr && languages->CurrentLanguage() == Havlora::ELanguage::FRA;
    for (std::size_t i = 0; i < tabDayID.size(); ++i) {
        tabDayID[i] = french ? FrenchLetters[i] : EnglishLetters[i];
    }
}

void UIParentalCalendar::uncheckAllSun() {
    HideAll(checksSun);
}

void UIParentalCalendar::uncheckAllMoon() {
    HideAll(checkMoon);
}

// Works only after Fill has named the marks. Seven days in a row hold each weekday once, so "Day3"
// fits one column. The local hour picks the list: 16:59 lights the sun and 17:00 the moon, and
// 00:30 lights the sun of the new day. A second brushing in the same half of a day lights the same
// mark again.
void UIParentalCalendar::setHourTab(std::int64_t timestamp) {
    if (timestamp == 0) {
        return;
    }
    const auto local = UIParentalDashboard::UnixTimeStampToDateTime(timestamp);
    const local_days day = floor<days>(local);
    const auto hour = duration_cast<hours>(local - day).count();
    const std::string name = "Day" + std::to_string(Weekday(day));
    for (const auto& handle : hour >= EveningHour ? checkMoon : checksSun) {
        if (const auto mark = handle.lock(); mark && mark->Name() == name) {
            mark->SetActive(true);
            return;
        }
    }
}

// Works in whole numbers by comparing twice the remainder with the count. A sum of 5 over 2 gives
// 2 with 2 equal to 2, and since 2 is even it stays 2; 7 over 2 gives 3, which is odd, and becomes
// 4. The remainder takes the sign of the sum, hence the second branch: -7 over 2 becomes -4. No
// records counts as 0, which also avoids a division by zero.
std::string UIParentalCalendar::AverageText(std::int64_t durationSum, std::int64_t count) {
    if (count <= 0) {
        return UIParentalDashboard::FormatTime(0);
    }
    // The exact quotient rounded halves to even.
    std::int64_t average = durationSum / count;
    const std::int64_t twiceRest = 2 * (durationSum % count);
    if (twiceRest > count || (twiceRest == count && average % 2 != 0)) {
        ++average;
    } else if (twiceRest < -count || (twiceRest == -count && average % 2 != 0)) {
        --average;
    }
    return UIParentalDashboard::FormatTime(average);
}

// The percentage is cut, not rounded: 20 half points over 3 records give 2000 / 30 = 66. No
// records gives 0%.
std::string UIParentalCalendar::CoverageText(std::int64_t halfPoints, std::int64_t count) {
    // Points over five zones a record, in whole percent: half points keep it exact.
    const std::int64_t percent = count <= 0 ? 0 : halfPoints * 100 / (2 * 5 * count);
    return std::to_string(percent) + "%";
}

void UIParentalCalendar::initScreen() {
    // Leaving here keeps canrefresh set, so the request is not lost.
    if (!canrefresh || !Object().ActiveInHierarchy()) {
        return;
    }
    // Filling can only turn marks on, so last time's marks have to be hidden first.
    uncheckAllSun();
    uncheckAllMoon();
    Fill();
    canrefresh = false;
}

void UIParentalCalendar::Fill() {
    std::vector<Havlora::Brushing> records = UIParentalDashboard::Brushings();
    std::reverse(records.begin(), records.end());

    const auto now = GetEngine().GetWallClock().Now();
    // Column 0 is today and column 6 six days earlier. Days are counted on the local calendar, so
    // a column runs from midnight to midnight.
    const local_days today = floor<days>(now);
    // The pointers lead into records, which must not be changed or reordered from here on.
    std::vector<const Havlora::Brushing*> week;
    std::array<local_days, Days> columns{};
    for (int i = 0; i < Days; ++i) {
        const local_days day = today - days{i};
        columns[static_cast<std::size_t>(i)] = day;
        const int w = Weekday(day);
        // A scene with fewer labels or marks than days is accepted: the columns beyond them are
        // passed over, but their records still count in the averages.
        if (static_cast<std::size_t>(i) < DaysOfTheWeek.size()) {
            Show(DaysOfTheWeek[static_cast<std::size_t>(i)], tabDayID[static_cast<std::size_t>(w - 1)]);
        }
        for (const auto* marks : {&checkMoon, &checksSun}) {
            if (static_cast<std::size_t>(i) < marks->size()) {
                if (const auto mark = (*marks)[static_cast<std::size_t>(i)].lock()) {
                    // The names move with the date. On a Wednesday column 0 is "Day3", column 2 is
                    // "Day1" and column 3, the Sunday before, is "Day7".
                    mark->SetName("Day" + std::to_string(w));
                }
            }
        }
        // The whole date, year included, places a record in its column.
        for (const auto& record : records) {
            if (floor<days>(UIParentalDashboard::UnixTimeStampToDateTime(record.Timestamp)) == day) {
                week.push_back(&record);
            }
        }
    }

    if (const auto title = Title.lock()) {
        if (auto* dates = title->Object().GetComponent<UITextWithDate>()) {
            // The title runs from the oldest column to today, the reverse of the column order.
            const year_month_day first{columns[Days - 1]};
            const year_month_day last{columns[0]};
            dates->InitTextWithDate("", Weekday(columns[Days - 1]), static_cast<int>(unsigned{first.day()}),
                                    static_cast<int>(unsigned{first.month()}), Weekday(columns[0]),
                                    static_cast<int>(unsigned{last.day()}),
                                    static_cast<int>(unsigned{last.month()}));
        }
    }
    setTab();

    std::int64_t durationSum = 0;
    std::int64_t count = 0;
    std::int64_t halfPoints = 0;
    for (const Havlora::Brushing* record : week) {
        // A record without a time is left out of the sums, as setHourTab leaves it out of the
        // marks, so it cannot pull the averages down.
        if (record->Timestamp != 0) {
            durationSum += record->Duration;
            ++count;
            halfPoints += ProcessedZones::HalfPoints(record->ProcessedData);
        }
        setHourTab(record->Timestamp);
    }
    // The week's records are weighed alike: coverage is taken over the total of half points, with
    // ten to a record as the full score.
    Show(DurationText, AverageText(durationSum, count));
    Show(QualityText, CoverageText(halfPoints, count));
}

} // namespace TovixApp
