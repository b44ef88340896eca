/*
 * Opens the age check screen, presses its key buttons by name and checks where the entered birth
 * year sends the onboarding flow and how the field draws the digits. Every test calls Open()
 * first, since it stores the screen that Press, Type, Year and Shown look their objects up in. The
 * flow, the recorded analytics calls, the preferences and the log come from the shared fixture, so
 * a test can change a preference or the clock and see the controller react.
 */
#include "app/onboarding/AgeCheckController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/onboarding/OnboardingFixture.h"
#include "app/onboarding/YearInputField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;

struct AgeCheckControllerTest : ScreenFixture {
    engine::SceneObject* ageCheck = nullptr;

    engine::SceneObject& Open() {
        Restart();
        // Drops calls recorded earlier, so each case of a loop compares only its own.
        analytics->calls.clear();
        ageCheck = &Show(TovixApp::AgeCheckController::Template(),
                         {OnboardingEvents::InitializeEvent, OnboardingEvents::GoToAgeCheck});
        return *ageCheck;
    }
    // Calls the button's Click() directly, without a pointer or a frame. A refused click fails the
    // test and prints the button's name.
    void Press(const std::string& name) {
        EXPECT_TRUE(Find(*ageCheck, name).GetComponent<engine::Button>()->Click()) << name;
    }
    void Type(const std::string& digits) {
        for (const char digit : digits) {
            Press(std::string("Key") + digit);
        }
    }
    TovixApp::YearInputField& Year() const {
        return *Find(*ageCheck, "BirthYearInput").GetComponent<TovixApp::YearInputField>();
    }
    engine::Text& Shown() const { return *Find(*ageCheck, "AgeField").GetComponent<engine::Text>(); }
};

TEST_F(AgeCheckControllerTest, AdultYearsGoToTheProfileAndTheRestToTheGate) {
    // The wall clock reads 15 June 2030.
    struct Case {
        const char* typed;
        OnboardingScreens next;
    };
    // Age is the clock's year minus the typed one, and 18 to 99 pass: 2030 - 2012 = 18 and 2030 -
    // 1931 = 99 do, 17 and 100 do not.
    for (const Case& c : {Case{"2012", OnboardingScreens::ProfileCreation},  // 18
                          Case{"2013", OnboardingScreens::CalculationCheck}, // 17
                          Case{"1931", OnboardingScreens::ProfileCreation},  // 99
                          Case{"1930", OnboardingScreens::CalculationCheck}, // 100
                          Case{"2031", OnboardingScreens::CalculationCheck}, // not born yet
                          Case{"", OnboardingScreens::CalculationCheck},     // nothing typed: age 2030
                          Case{"20121", OnboardingScreens::ProfileCreation}, // the fifth digit is ignored
                          Case{"0", OnboardingScreens::CalculationCheck}}) {
        SCOPED_TRACE(c.typed);
        Open();
        Type(c.typed);
        Press("ValidateAndGoToNextScreen");
        EXPECT_EQ(machine->CurrentScreen(), c.next);
        // Comparing the whole list also proves that one press sends exactly one call.
        EXPECT_EQ(analytics->calls, std::vector<std::string>{c.next == OnboardingScreens::ProfileCreation
                                                                 ? "ScreenEngagement|GoToChildProfileCreation"
                                                                 : "ScreenEngagement|GoToCalculationCheck"});
    }
}

TEST_F(AgeCheckControllerTest, AStoredLocalProfileSkipsProfileCreation) {
    switches.prefs->SetInt("LocalAccount", 1);
    Open();
    // Age 50 is within range, so only the stored account turns ProfileCreation into
    // AccountCreation.
    Type("1980");
    Press("ValidateAndGoToNextScreen");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AccountCreation);
}

TEST_F(AgeCheckControllerTest, TheYearReadsFromTheEngineClock) {
    Open();
    Type("2012");
    auto& controller = *ageCheck->GetComponent<TovixApp::AgeCheckController>();
    EXPECT_TRUE(controller.AgeInRange());
    // The typed year stays; 2029 - 2012 = 17 shows that the age is worked out again on each call.
    engine.GetWallClock().StartAt(At(2029, 12, 31)); // only years count: still 17 here
    EXPECT_FALSE(controller.AgeInRange());
}

TEST_F(AgeCheckControllerTest, DigitsShowWithBlanksUpToFour) {
    Open();
    EXPECT_EQ(Year().placeHolder, "Y Y Y Y");
    EXPECT_EQ(Shown().text, "Y Y Y Y");
    EXPECT_EQ(Shown().color, Year().PlaceHolderColor);
    EXPECT_EQ(Year().Value(), 0);

    Type("1");
    // Each digit is followed by a blank, so four digits make eight characters.
    EXPECT_EQ(Shown().text, "1 ");
    EXPECT_EQ(Shown().color, Year().NormalColor);
    Type("98");
    // The 4 fills the fourth place and the 5 is dropped.
    Type("45");
    EXPECT_EQ(Year().birthdayText, "1 9 8 4 ");
    EXPECT_EQ(Shown().text, "1 9 8 4 ");
    EXPECT_EQ(Year().Value(), 1984);
}

TEST_F(AgeCheckControllerTest, ErasingEverythingBringsThePlaceholderBack) {
    Open();
    Type("19");
    Press("EraseKey");
    EXPECT_EQ(Shown().text, "1 ");
    EXPECT_EQ(Year().Value(), 1);
    Press("EraseKey");
    EXPECT_EQ(Shown().text, "Y Y Y Y");
    EXPECT_EQ(Shown().color, Year().PlaceHolderColor);
    EXPECT_EQ(Year().Value(), 0);
    // An empty field keeps the placeholder in birthdayText itself, so a further erase must not cut
    // into it.
    Press("EraseKey");
    EXPECT_EQ(Year().birthdayText, "Y Y Y Y");
    EXPECT_EQ(Shown().text, "Y Y Y Y");

    // Typing again starts from nothing.
    Type("2");
    EXPECT_EQ(Shown().text, "2 ");
}

TEST_F(AgeCheckControllerTest, ALeftScreenNoLongerMovesTheFlow) {
    Open();
    Press("ValidateAndGoToNextScreen");
    ASSERT_EQ(machine->CurrentScreen(), OnboardingScreens::CalculationCheck);
    // The buttons still accept clicks here. Age 50 would lead to the profile, so an unchanged
    // screen shows that the press was ignored, with no error logged.
    Type("1980");
    Press("ValidateAndGoToNextScreen");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::CalculationCheck);
    EXPECT_FALSE(log.Lines(Havlora::LogLevel::Info).empty());
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
