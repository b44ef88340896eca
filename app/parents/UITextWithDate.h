#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace TovixApp {

// Fills the date placeholders of the text on its object, "[DAYWEEK] [DAYNUM] [MONTH]" for a
// first date with "[HOUR]", and "[DAYWEEK2] [DAYNUM2] [MONTH2]" for a second, with day and
// month names in French or, for every other language, English. A placeholder still in the
// text (a template rewritten by localization) is filled again on the next frame.
class UITextWithDate : public engine::Component {
public:
    static constexpr std::array<const char*, 7> FrenchDays = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                                              "Vendredi", "Samedi", "Dimanche"};
    static constexpr std::array<const char*, 7> EnglishDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                               "Friday", "Saturday", "Sunday"};
    static constexpr std::array<const char*, 12> FrenchMonths = {
        "Jan", "Fev", "Mar", "Avril", "Mai", "Juin", "Juillet", "Aout", "Sept", "Oct", "Nov", "Déc"};
    static constexpr std::array<const char*, 12> EnglishMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    // Unset until the first InitTextWithDate.
    std::optional<std::string> dayWeekString;
    std::optional<std::string> dayNumString;
    std::optional<std::string> monthString;
    std::string hourString;
    std::optional<std::string> dayWeekString2;
    std::optional<std::string> dayNumString2;
    std::optional<std::string> monthString2;
    std::array<std::string, 7> tabDayWeek;
    std::array<std::string, 12> tabMonth;

    void SetTab();
    // Weekdays 1 (Monday) to 7, months 1 to 12; a second weekday of -1 leaves the second date
    // as it was. Numbers out of range give an empty name.
    void InitTextWithDate(const std::string& hour, std::int32_t numDayWeek, std::int32_t dayNum,
                          std::int32_t month, std::int32_t numDayWeek2, std::int32_t dayNum2,
                          std::int32_t month2);

    // The placeholders of `text` replaced as far as what is set allows.
    std::string Filled(std::string text) const;

protected:
    void Awake() override { SetTab(); }
    void Update() override;
};

} // namespace TovixApp
