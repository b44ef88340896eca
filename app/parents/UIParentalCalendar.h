#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Component.h"

namespace TovixApp {

class UIParentalDashboard;

// The parents' seven-day calendar of the current child: one column a day, today first, each with
// a morning and an evening mark, under a title giving the range; then the average duration of
// the week's brushings and how well they covered the five zones.
class UIParentalCalendar : public engine::Component {
public:
    static constexpr int Days = 7;
    // From this hour on a brushing counts as the evening's.
    static constexpr int EveningHour = 17;
    static constexpr std::array<const char*, 7> FrenchLetters = {"L", "M", "M", "J", "V", "S", "D"};
    static constexpr std::array<const char*, 7> EnglishLetters = {"M", "T", "W", "T", "F", "S", "S"};

    engine::ComponentHandle<UIParentalDashboard> dashboard;
    std::vector<engine::ObjectHandle> checksSun;
    std::vector<engine::ObjectHandle> checkMoon;
    std::vector<engine::ComponentHandle<engine::Text>> DaysOfTheWeek;
    // Carries a UITextWithDate.
    engine::ComponentHandle<engine::Text> Title;
    engine::ComponentHandle<engine::Text> QualityText;
    engine::ComponentHandle<engine::Text> DurationText;
    bool canrefresh = true;
    std::array<std::string, 7> tabDayID;

    // Fills the calendar when asked to and active.
    void initScreen();
    void refreshCalendar();
    void initCalendar();
    void canRefreshInit() { canrefresh = true; }
    void setTab();
    // Shows the morning or evening mark of a record's weekday; nothing for a timestamp of 0.
    void setHourTab(std::int64_t timestamp);
    void uncheckAllSun();
    void uncheckAllMoon();

    // The texts a week shows, without and with records.
    static std::string AverageText(std::int64_t durationSum, std::int64_t count);
    static std::string CoverageText(std::int64_t halfPoints, std::int64_t count);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeLanguage();
    void Fill();

    engine::Subscription languageChange_;
};

} // namespace TovixApp
