/*
 * Checks the birth-date gate at two levels: the adult rule as a plain function of typed strings
 * and a clock reading, and the form that applies it inside a running engine. The form tests fill
 * three text fields, call the form's handlers themselves, and read the outcome from the raised
 * event names, the field texts, the focus flags and the error animation. The form's clock is
 * started at a fixed moment, so the results do not depend on the day the tests run.
 */
#include "app/parents/checkAge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../home/FormsFixture.h"
#include "app/parents/accesParentsDashboard.h"

namespace {

using namespace std::chrono;
using TovixApp::checkAge;

// The date becomes midnight in local time and the hours and minutes are added to it, so no time
// zone takes part.
engine::WallClock::LocalTime At(year_month_day day, int hour, int minute) {
    return local_days{day} + hours{hour} + minutes{minute};
}

struct BirthCase {
    const char* day;
    const char* month;
    const char* year;
    engine::WallClock::LocalTime now;
    bool adult;
};

TEST(checkAgeRule, AdultsPassFromNoonOfTheEighteenthBirthday) {
    // Born on 15/06/2006, a person turns eighteen on 15/06/2024, and the first two rows put the
    // change between 11:59 and 12:00. The year 199 is refused although as a number it is long
    // past, so an unfinished year cannot pass. 9981 + 18 = 9999 can still be reached, while 9982 +
    // 18 = 10000 no longer fits four digits. Letters, an empty day, month 00 and a twenty-digit
    // year must give false and not an exception.
    const std::vector<BirthCase> cases = {
        {"15", "06", "2006", At(2024y / June / 15d, 11, 59), false},
        {"15", "06", "2006", At(2024y / June / 15d, 12, 0), true},
        {"15", "06", "1980", At(2024y / June / 15d, 9, 0), true},
        {"15", "06", "199", At(2024y / June / 15d, 9, 0), false},
        {"15", "00", "1980", At(2024y / June / 15d, 9, 0), false},
        {"15", "06", "9982", At(2024y / June / 15d, 9, 0), false},
        {"15", "06", "9981", At(9999y / June / 15d, 12, 0), true},
        {"1a", "06", "1980", At(2024y / June / 15d, 9, 0), false},
        {"", "06", "1980", At(2024y / June / 15d, 9, 0), false},
        {"15", "06", "99999999999999999999", At(2024y / June / 15d, 9, 0), false},
    };
    for (const BirthCase& c : cases) {
        EXPECT_EQ(checkAge::IsAdult(c.day, c.month, c.year, c.now), c.adult)
            << c.day << "/" << c.month << "/" << c.year;
    }
}

class BirthDateForm : public forms_test::FormsFixture {
public:
    // The handlers reach the fields, the animator and the gate through weak handles, so these are
    // set before the first frame runs.
    BirthDateForm() {
        auto& object = Control("BirthDate");
        form = &object.AddComponent<checkAge>();
        form->dayText = Field("Day");
        form->monthText = Field("Month");
        form->yearText = Field("Year");
        form->errorAnim = object.GetComponent<engine::Animator>()->WeakFromThis<engine::Animator>();
        gate = &engine.CreateObject("Gate").AddComponent<TovixApp::accesParentsDashboard>();
        form->accessParent = gate->WeakFromThis<TovixApp::accesParentsDashboard>();
        // The four events write to one list, so a test checks their order as well as which of them
        // were raised.
        form->OnCheckOk.Add([this] { raised.push_back("Ok"); });
        form->OnCheckWrong.Add([this] { raised.push_back("Wrong"); });
        form->GoWithAddProfile.Add([this] { raised.push_back("WithAddProfile"); });
        form->GoWithoutAddProfile.Add([this] { raised.push_back("WithoutAddProfile"); });
        // Noon on this day is the first moment at which a birth date of 15/06/2006 passes;
        // 16/06/2006 is still a day short.
        engine.GetWallClock().StartAt(At(2024y / June / 15d, 12, 0));
        Frames(1);
    }

    void Type(const std::string& day, const std::string& month, const std::string& year) {
        form->dayText.lock()->SetText(day);
        form->monthText.lock()->SetText(month);
        form->yearText.lock()->SetText(year);
    }

    checkAge* form = nullptr;
    TovixApp::accesParentsDashboard* gate = nullptr;
    std::vector<std::string> raised;
};

TEST_F(BirthDateForm, APassFollowsTheGatesModeAndAFailPlaysTheError) {
    Type("15", "06", "2006");
    // The same date is checked twice with the mode flipped in between, which shows that the mode
    // is read at each check and not kept from the first.
    gate->setAddProfileMode(true);
    form->checking();
    gate->setAddProfileMode(false);
    form->checking();
    EXPECT_EQ(raised, (std::vector<std::string>{"Ok", "WithAddProfile", "Ok", "WithoutAddProfile"}));
    EXPECT_EQ(InError(*engine.Find("BirthDate")), "");

    raised.clear();
    Type("16", "06", "2006");
    form->checking();
    EXPECT_EQ(raised, std::vector<std::string>{"Wrong"});
    EXPECT_EQ(InError(*engine.Find("BirthDate")), "BirthDate");
}

TEST_F(BirthDateForm, MonthsAndDaysPastTheirEndBecomeTheFirst) {
    struct Case {
        const char* day;
        const char* month;
        const char* year;
        const char* dayAfter;
        const char* monthAfter;
    };
    // A month over 12 becomes 01, and a day past the end of its month becomes 01. The month is put
    // right first: 31/13 turns into month 01, where day 31 exists and stays. 1900 is not a leap
    // year but 2000 is. With the unfinished year 199 even month 13 is left alone.
    for (const Case& c : {Case{"10", "13", "1990", "10", "01"}, Case{"31", "04", "1990", "01", "04"},
                          Case{"29", "02", "2000", "29", "02"}, Case{"29", "02", "1900", "01", "02"},
                          Case{"31", "13", "1990", "31", "01"}, Case{"10", "13", "199", "10", "13"}}) {
        Type(c.day, c.month, c.year);
        form->checkMonthMax();
        EXPECT_EQ(form->dayText.lock()->Text(), c.dayAfter) << c.day << "/" << c.month << "/" << c.year;
        EXPECT_EQ(form->monthText.lock()->Text(), c.monthAfter) << c.day << "/" << c.month << "/" << c.year;
    }
}

TEST_F(BirthDateForm, FullFieldsMoveTheTypingOn) {
    // One digit leaves the focus where it is; the second digit moves it on, and the fourth digit
    // of the year takes it off the last field.
    Type("1", "", "");
    form->checkNumCharInDay();
    EXPECT_FALSE(form->monthText.lock()->isFocused);
    Type("12", "", "");
    form->checkNumCharInDay();
    EXPECT_TRUE(form->monthText.lock()->isFocused);
    Type("12", "05", "");
    form->checkNumCharInMonth();
    EXPECT_TRUE(form->yearText.lock()->isFocused);
    Type("12", "05", "1990");
    form->checkNumCharInYear();
    EXPECT_FALSE(form->yearText.lock()->isFocused);
}

} // namespace
