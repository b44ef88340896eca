/*
 * Replaces placeholders such as [DAYWEEK] in a label with French or English date words.
 * InitTextWithDate stores the values and Update puts them into the label whenever it holds a
 * bracket, so a text set again later is filled again. Call InitTextWithDate before an Update sees
 * the label: an unset hour erases [HOUR] for good, while the other placeholders wait for their
 * values.
 */
#include "app/parents/UITextWithDate.h"

#include "core/localization/LanguageManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

template <std::size_t N>
std::string NameAt(const std::array<std::string, N>& names, std::int32_t number) {
    // Numbers count from 1: 1 gives the first name, while 0 or a number past the end gives an
    // empty string.
    return number >= 1 && number <= static_cast<std::int32_t>(N) ? names[static_cast<std::size_t>(number - 1)]
                                                                 : std::string{};
}

} // namespace

void UITextWithDate::SetTab() {
    const auto* languages = Havlora::LanguageManager::Instance();
    // English serves every other language, and also when there is no language manager.
    const bool french = languages != nullptr && languages->CurrentLanguage() == Havlora::ELanguage::FRA;
    for (std::size_t i = 0; i < tabDayWeek.size(); ++i) {
        tabDayWeek[i] = french ? FrenchDays[i] : EnglishDays[i];
    }
    for (std::size_t i = 0; i < tabMonth.size(); ++i) {
        tabMonth[i] = french ? FrenchMonths[i] : EnglishMonths[i];
    }
}

void UITextWithDate::InitTextWithDate(const std::string& hour, std::int32_t numDayWeek, std::int32_t dayNum,
                                      std::int32_t month, std::int32_t numDayWeek2, std::int32_t dayNum2,
                                      std::int32_t month2) {
    SetTab();
    dayWeekString = NameAt(tabDayWeek, numDayWeek);
    // Padded to two digits: 5 becomes "05" and 12 stays "12".
    dayNumString = (dayNum <= 9 ? "0" : "") + std::to_string(dayNum);
    hourString = hour;
    monthString = NameAt(tabMonth, month);
    // -1 means there is no second date, and its strings are left as they were.
    if (numDayWeek2 == -1) {
        return;
    }
    dayWeekString2 = NameAt(tabDayWeek, numDayWeek2);
    dayNumString2 = std::to_string(dayNum2);
    monthString2 = NameAt(tabMonth, month2);
}

std::string UITextWithDate::Filled(std::string text) const {
    // An unset hour takes its placeholder away rather than leave it showing.
    ReplaceAll(text, "[HOUR]", hourString);
    // The closing bracket is part of each placeholder, so [DAYWEEK] does not match inside
    // [DAYWEEK2].
    const std::pair<const char*, const std::optional<std::string>*> rest[] = {
        {"[DAYWEEK]", &dayWeekString},   {"[DAYNUM]", &dayNumString},   {"[MONTH]", &monthString},
        {"[DAYWEEK2]", &dayWeekString2}, {"[DAYNUM2]", &dayNumString2}, {"[MONTH2]", &monthString2},
    };
    for (const auto& [placeholder, value] : rest) {
        if (value->has_value()) {
            ReplaceAll(text, placeholder, **value);
        }
    }
    return text;
}

void UITextWithDate::Update() {
    auto* label = Object().GetComponent<engine::Text>();
    if (label == nullptr || label->text.find('[') == std::string::npos) {
        return;
    }
    std::string filled = Filled(label->text);
    // A label whose placeholders still lack values comes through here on every update, and is
    // written only when something changed.
    if (filled != label->text) {
        label->text = std::move(filled);
    }
}

} // namespace TovixApp
