/*
 * Checks the parents' week panel, which turns stored brushings into day letters, sun and moon
 * marks, a title, an average length and a coverage figure. A test signs in at a fixed time and
 * stores its brushings first, then calls Build, because the panel fills itself when it is switched
 * on. The week is the seven days that end today, with today in the first column. The last test
 * fills date templates on their own, without a panel.
 */
#include "app/parents/UIParentalCalendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParentsFixture.h"
#include "app/parents/UIParentalDashboard.h"
#include "app/parents/UITextWithDate.h"
#include "core/localization/LanguageManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

using namespace std::chrono;
using TovixApp::UIParentalCalendar;
using TovixApp::UITextWithDate;

// Filling replaces the placeholders in the label's own text, so a filled title has none left and
// must be given this template again before another fill.
constexpr const char* TitleTemplate = "[DAYWEEK] [DAYNUM] [MONTH] - [DAYWEEK2] [DAYNUM2] [MONTH2]";

// The calendar panel as the parents' scene lays it out: seven columns of a letter and two marks.
class Calendar : public parents_test::ParentsFixture {
public:
    // Monday 10 June 2024, half past seven.
    static engine::WallClock::LocalTime Monday() { return At(2024y / June / 10d, 7, 30); }

    // Links everything while the panel is off and switches it on last. The frame after that lets
    // the title's date text do its part.
    void Build() {
        panel = &engine.CreateObject("Calendar");
        panel->SetActive(false);
        calendar = &panel->AddComponent<UIParentalCalendar>();
        calendar->dashboard = panel->AddComponent<TovixApp::UIParentalDashboard>()
                                  .WeakFromThis<TovixApp::UIParentalDashboard>();
        // The three lists run in parallel, so entry i of each belongs to the same column.
        for (int i = 0; i < UIParentalCalendar::Days; ++i) {
            calendar->checksSun.push_back(panel->CreateChild("Sun" + std::to_string(i)).Handle());
            calendar->checkMoon.push_back(panel->CreateChild("Moon" + std::to_string(i)).Handle());
            calendar->DaysOfTheWeek.push_back(Label("Letter" + std::to_string(i)));
        }
        calendar->Title = Label("Title", TitleTemplate);
        calendar->Title.lock()->Object().AddComponent<UITextWithDate>();
        calendar->DurationText = Label("Duration", "?");
        calendar->QualityText = Label("Quality", "?");
        panel->SetActive(true);
        Frames(1);
    }

    engine::ComponentHandle<engine::Text> Label(const std::string& name, const std::string& text = "") {
        auto& label = panel->CreateChild(name).AddComponent<engine::Text>(text);
        return label.WeakFromThis<engine::Text>();
    }

    // The marks shown, as "Sun:Day1" or "Moon:Day7", columns in order.
    std::vector<std::string> Marks() const {
        std::vector<std::string> shown;
        for (const auto* marks : {&calendar->checksSun, &calendar->checkMoon}) {
            for (const auto& handle : *marks) {
                const auto mark = handle.lock();
                if (mark->ActiveSelf()) {
                    shown.push_back(std::string(marks == &calendar->checksSun ? "Sun:" : "Moon:") +
                                    mark->Name());
                }
            }
        }
        return shown;
    }
    // Joins the column letters in order, today first: on a Monday the English week reads MSSFTWT,
    // from Monday back to Tuesday.
    std::string Letters() const {
        std::string letters;
        for (const auto& label : calendar->DaysOfTheWeek) {
            letters += label.lock()->text;
        }
        return letters;
    }
    std::string Text(const engine::ComponentHandle<engine::Text>& label) const { return label.lock()->text; }

    void Refill() {
        calendar->refreshCalendar();
        Frames(1);
    }

    engine::SceneObject* panel = nullptr;
    UIParentalCalendar* calendar = nullptr;
};

// Places brushings on both sides of the rules: two in one morning give a single mark, 16:59 counts
// as morning and 17:00 as evening. The year-old Friday has a weekday that is in the week, so it
// must be left out by its date.
TEST_F(Calendar, TheWeekShowsTodayFirstWithItsMarksAverageAndCoverage) {
    SignIn(Monday());
    Brushed(Ms(At(2024y / June / 10d, 7, 0)), 100, AllZones(240)); // this morning
    Brushed(Ms(At(2024y / June / 10d, 6, 0)), 131, AllZones(240)); // this morning again
    Brushed(Ms(At(2024y / June / 8d, 16, 59)), 0, "not json");     // Saturday morning
    Brushed(Ms(At(2024y / June / 8d, 17, 0)), 0);                  // Saturday evening
    Brushed(Ms(At(2023y / June / 9d, 8, 0)), 500, AllZones(240));  // Friday, a year ago
    Brushed(Ms(At(2024y / June / 3d, 8, 0)), 500, AllZones(240));  // seven days back: no column
    Build();
    EXPECT_EQ(Letters(), "MSSFTWT");
    EXPECT_EQ(Text(calendar->Title), "Tuesday 04 Jun - Monday 10 Jun");
    EXPECT_EQ(Marks(), (std::vector<std::string>{"Sun:Day1", "Sun:Day6", "Moon:Day6"}));
    // Four records, 231 s: 57.75 rounds to 58; two of them fully brushed: 10 points of 20.
    EXPECT_EQ(Text(calendar->DurationText), "00:58 min");
    EXPECT_EQ(Text(calendar->QualityText), "50%");
    EXPECT_FALSE(calendar->canrefresh);
}

TEST_F(Calendar, AveragesRoundHalvesToEvenAndCoverageIsExact) {
    // 11.5 points over five brushings: 46%, not the 45% of single precision.
    EXPECT_EQ(UIParentalCalendar::CoverageText(23, 5), "46%");
    // Without a brushing the divisor is zero, and both texts have to show zeros instead.
    EXPECT_EQ(UIParentalCalendar::CoverageText(0, 0), "0%");
    EXPECT_EQ(UIParentalCalendar::AverageText(0, 0), "00:00 min");
    // Half seconds go to the even neighbour: 231 over 2 is 115.5 and becomes 116, while 233 over 2
    // is 116.5 and also becomes 116. In the same way 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(UIParentalCalendar::AverageText(231, 2), "01:56 min");
    EXPECT_EQ(UIParentalCalendar::AverageText(233, 2), "01:56 min");
    EXPECT_EQ(UIParentalCalendar::AverageText(5, 2), "00:02 min");
    EXPECT_EQ(UIParentalCalendar::AverageText(7, 2), "00:04 min");

    // The same 231 seconds over two brushings, this time through the whole panel.
    SignIn(Monday());
    Brushed(Ms(At(2024y / June / 9d, 9, 0)), 100, AllZones(240));
    Brushed(Ms(At(2024y / June / 9d, 20, 0)), 131, AllZones(240));
    Build();
    EXPECT_EQ(Text(calendar->DurationText), "01:56 min");
    EXPECT_EQ(Text(calendar->QualityText), "100%");
}

// The only brushing is more than a month old. Letters and title depend on today's date and not on
// the records, so they must look as they do in a full week.
TEST_F(Calendar, AWeekWithoutBrushingShowsNoMarkAndZerosUnderThisWeeksTitle) {
    SignIn(Monday());
    Brushed(Ms(At(2024y / May / 1d, 9, 0)), 100, AllZones(240));
    Build();
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(Letters(), "MSSFTWT");
    EXPECT_EQ(Text(calendar->Title), "Tuesday 04 Jun - Monday 10 Jun");
    EXPECT_EQ(Text(calendar->DurationText), "00:00 min");
    EXPECT_EQ(Text(calendar->QualityText), "0%");
}

TEST_F(Calendar, TheLettersAndTitleFollowTheLanguage) {
    auto& languages = engine.CreateObject("LanguageManager")
                          .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
    languages.SetCurrentLanguage(Havlora::ELanguage::FRA);
    SignIn(Monday());
    Build();
    // Lundi, Dimanche, Samedi, Vendredi, Jeudi, Mercredi, Mardi.
    EXPECT_EQ(Letters(), "LDSVJMM");
    EXPECT_EQ(Text(calendar->Title), "Mardi 04 Juin - Lundi 10 Juin");

    // A new language refills, once the title's template is back.
    calendar->Title.lock()->text = TitleTemplate;
    languages.SetCurrentLanguage(Havlora::ELanguage::GER);
    // No refresh is asked for here: the change of language alone makes the panel fill again.
    Frames(1);
    // For German the panel shows the English letters and names. German initials would read
    // MSSFDMD.
    EXPECT_EQ(Letters(), "MSSFTWT");
    EXPECT_EQ(Text(calendar->Title), "Tuesday 04 Jun - Monday 10 Jun");
}

TEST(UITextWithDateFill, PlaceholdersTakeWhatIsSetAndAnEmptyHourGoes) {
    UITextWithDate dates;
    dates.SetTab();
    // Before a date is set the hour is empty and vanishes, while the day placeholders stay as they
    // are.
    EXPECT_EQ(dates.Filled("[HOUR][DAYWEEK] [DAYNUM2]"), "[DAYWEEK] [DAYNUM2]");
    // Weekdays count from 1 for Monday to 7 for Sunday and months from 1. The first day number is
    // padded to 05, whereas the second stays a plain 7.
    dates.InitTextWithDate("08:15", 4, 5, 12, 7, 7, 1);
    EXPECT_EQ(dates.Filled("[DAYWEEK] [DAYNUM] [MONTH] [HOUR] / [DAYWEEK2] [DAYNUM2] [MONTH2] [DAYNUM]"),
              "Thursday 05 Dec 08:15 / Sunday 7 Jan 05");
    // The -1 marks the second date as not given, so the Sunday of the call before is kept. The
    // empty hour replaces 08:15 and its placeholder disappears.
    dates.InitTextWithDate("", 1, 10, 6, -1, 0, 0);
    EXPECT_EQ(dates.Filled("[DAYWEEK] [DAYNUM] [HOUR]- [DAYWEEK2]"), "Monday 10 - Sunday")
        << "the second date stays";
}

} // namespace
