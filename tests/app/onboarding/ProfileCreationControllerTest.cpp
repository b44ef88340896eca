// The ProfileCreation screen built from its template: the checks of the name and the age, what
// a confirmed profile records, the favourite colour, and where the flow goes next.

#include "app/onboarding/ProfileCreationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ScreenTestKit.h"
#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/GuardianColorSelector.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace {

using onboarding_test::ScreenFixture;
using TovixApp::OnboardingControllerState;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using TovixApp::ProfileCreationController;

// Tests compare the full list of analytics calls with this one entry, so a repeated or additional
// report fails too.
const std::string confirmed = "ScreenEngagement|GoToParentalZonePage";

// The profile creation reached from an adult's birth year, over the real flow table.
class ProfileCreationControllerTest : public ScreenFixture {
protected:
    // Binds the state before the screen is built, so that the object the tests read is the one
    // available to the controller. The three events are the flow's own way from its start to this
    // screen.
    engine::SceneObject& ShowProfile() {
        container.Bind(state);
        return Show(ProfileCreationController::Template(),
                    {OnboardingEvents::InitializeEvent, OnboardingEvents::GoToAgeCheck,
                     OnboardingEvents::GoToProfileCreation});
    }
    engine::SceneObject& Part(const std::string& name) { return Find(profile, name); }
    // Click has to report success, so a tap on a button that refuses it fails the test instead of
    // passing unnoticed. One tick then lets the screen react.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Part(name).GetComponent<engine::Button>()->Click()) << name;
        engine.Tick(kStep);
    }
    // Sets the texts exactly as given, outer blanks included; trimming is left to the controller.
    void Fill(std::string_view name, std::string_view age) {
        Part("NameField").GetComponent<engine::InputField>()->SetText(std::string(name));
        Part("AgeField").GetComponent<engine::InputField>()->SetText(std::string(age));
    }
    bool Shaking(const std::string& field) {
        return Part(field).GetComponent<TovixApp::ErrorFeedback>()->IsShaking();
    }
    void Settle() { engine.Run(40, kStep); } // a shake lasts 0.6 s

    // Has to stay above profile: members are initialised in declaration order, and ShowProfile
    // already binds this object.
    std::shared_ptr<OnboardingControllerState> state = std::make_shared<OnboardingControllerState>();
    engine::SceneObject& profile = ShowProfile();
    ProfileCreationController* controller = profile.GetComponent<ProfileCreationController>();
};

TEST_F(ProfileCreationControllerTest, TheTemplateHoldsTheNamedControlsAndAnArrowPerFavouriteColour) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Screen(), OnboardingScreens::ProfileCreation);
    for (const char* field : {"NameField", "AgeField"}) {
        EXPECT_NE(Part(field).GetComponent<engine::InputField>(), nullptr) << field;
        EXPECT_NE(Part(field).GetComponent<TovixApp::ErrorFeedback>(), nullptr) << field;
    }
    EXPECT_NE(Part("Button").GetComponent<engine::Button>(), nullptr);
    auto& picker = Part("GuardianColor");
    auto* selector = picker.GetComponent<TovixApp::GuardianColorSelector>();
    ASSERT_NE(selector, nullptr);
    // Collected in the selector's own order, so the comparison fixes the sequence of colours as
    // well as their names.
    std::vector<std::string> arrows;
    for (const auto& arrow : selector->Arrows) {
        arrows.push_back(arrow.lock()->Name());
    }
    EXPECT_EQ(arrows, (std::vector<std::string>{"yellow", "blue", "red", "green"}));
    EXPECT_EQ(selector->Colors.size(), arrows.size());
    for (const auto& name : arrows) {
        // A colour's name links its parts: the arrow is called "blue" and the button that picks it
        // "blueChoice".
        EXPECT_NE(picker.FindChild(name + "Choice"), nullptr) << name;
    }
    onboarding_test::ExpectEveryTextTranslated(profile);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ProfileCreationControllerTest, TheGuardianTakesTheTintOfTheChosenColoursAvatar) {
    // Nothing has been tapped yet, so this is the starting tint. The bounds are loose on purpose:
    // strong red and green with little blue reads as yellow without tying the test to exact
    // pixels.
    const engine::Color yellow = Part("Guardian").GetComponent<engine::Image>()->color;
    EXPECT_GT(yellow.r, 0.8f);
    EXPECT_GT(yellow.g, 0.6f);
    EXPECT_LT(yellow.b, 0.4f);
    Tap("blueChoice");
    const engine::Color blue = Part("Guardian").GetComponent<engine::Image>()->color;
    EXPECT_GT(blue.b, blue.r);
    // Only the arrow of the chosen colour is shown, so picking blue must also hide the yellow one.
    EXPECT_TRUE(Part("blue").ActiveSelf());
    EXPECT_FALSE(Part("yellow").ActiveSelf());
}

// Blanks alone count as no name, and 0 lies just below the lowest age. Both fields shake after one
// tap, so a wrong name does not stop the age from being checked.
TEST_F(ProfileCreationControllerTest, BlanksForTheNameAndAgeZeroShakeBothAndRecordNothing) {
    Fill("   ", "0");
    Tap("Button");
    EXPECT_TRUE(Shaking("NameField"));
    EXPECT_TRUE(Shaking("AgeField"));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
    EXPECT_TRUE(state->ProfileName.empty());
    EXPECT_TRUE(state->FavoriteColor.empty());
    EXPECT_EQ(state->Age, 0);
    EXPECT_TRUE(analytics->calls.empty());
}

TEST_F(ProfileCreationControllerTest, OnlyTheWrongFieldShakes) {
    Fill("Lea", "108");
    Tap("Button");
    EXPECT_FALSE(Shaking("NameField"));
    EXPECT_TRUE(Shaking("AgeField"));
    // Lets the age field's shake end; otherwise it could still be running when the second half
    // expects that field to be still.
    Settle();
    Fill("", "8");
    Tap("Button");
    EXPECT_TRUE(Shaking("NameField"));
    EXPECT_FALSE(Shaking("AgeField"));
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::ProfileCreation);
}

TEST_F(ProfileCreationControllerTest, TheAgeIsAWholeNumberFromOneToOneHundredAndSeven) {
    struct Case {
        const char* typed;
        bool right;
    };
    // Outer blanks and a plus sign are accepted, while an inner blank, a fraction or a trailing
    // letter spoils the entry. The last value exceeds a 32-bit int, whose maximum is 2147483647,
    // and must be refused rather than wrap into range.
    const Case cases[] = {
        {"107", true},          {"108", false}, {"1", true},   {"0", false},  {" 7 ", true},  {"+7", true},
        {"-5", false},          {"", false},    {"  ", false}, {"7a", false}, {"7.5", false}, {"7 8", false},
        {"99999999999", false},
    };
    Fill("Lea", "");
    for (const Case& c : cases) {
        // The shake of the previous wrong case must be over, or a right age after it would seem to
        // shake.
        Settle();
        Part("AgeField").GetComponent<engine::InputField>()->SetText(c.typed);
        // CheckAge returns true when the age is wrong, hence the negation; CheckNameField below
        // follows the same sense.
        EXPECT_EQ(controller->CheckAge(), !c.right) << "'" << c.typed << "'";
        EXPECT_EQ(Shaking("AgeField"), !c.right) << "'" << c.typed << "'";
    }
    EXPECT_FALSE(controller->CheckNameField());
}

TEST_F(ProfileCreationControllerTest, AConfirmedProfileIsRecordedTrimmedInYellowAndTheFlowMovesOn) {
    // The blanks and the tab around the name are dropped, but the one between its words stays.
    Fill("  Lea Martin \t", " 7 ");
    Tap("Button");
    EXPECT_EQ(state->ProfileName, "Lea Martin");
    // No colour was tapped, so yellow is the one recorded by default.
    EXPECT_EQ(state->FavoriteColor, "yellow");
    EXPECT_EQ(state->Age, 7);
    EXPECT_EQ(analytics->calls, std::vector<std::string>{confirmed});
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::AccountCreation);
    EXPECT_FALSE(Shaking("NameField"));
    EXPECT_FALSE(Shaking("AgeField"));

    // A second tap while the screen slides away records and reports nothing more.
    Fill("Tom", "9");
    // Tom and 9 would pass both checks, so it is the earlier confirmation that keeps them out. Tap
    // still expects the click itself to be accepted.
    Tap("Button");
    EXPECT_EQ(state->ProfileName, "Lea Martin");
    EXPECT_EQ(analytics->calls, std::vector<std::string>{confirmed});
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ProfileCreationControllerTest, TheTappedColourIsRecorded) {
    Tap("redChoice");
    Fill("Lea", "107");
    Tap("Button");
    EXPECT_EQ(state->FavoriteColor, "red");
    EXPECT_EQ(state->Age, 107);
}

TEST_F(ProfileCreationControllerTest, InTheChinaBuildTheSmsAccountCreationFollows) {
    // Flipped with the screen already open: the build is read when the flow moves on, not when the
    // screen is made.
    switches.china->china = true;
    Fill("Lea", "6");
    Tap("Button");
    EXPECT_EQ(machine->CurrentScreen(), OnboardingScreens::SMSAccountCreation);
}

// Of the four colours only yellow has a picture. Purple has no file, the third name points out of
// the avatars folder to a file that does not exist, and broken.png holds plain text.
TEST_F(ProfileCreationControllerTest, AColourWithoutAReadableAvatarGetsAGreyChoiceAndALoggedError) {
    test_support::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "config");
    std::filesystem::create_directories(assets.Path() / "avatars");
    // The temporary stream is destroyed at the end of the statement, so the file is complete
    // before the engine reads it.
    std::ofstream(assets.Path() / "config" / "FavoriteColors.json")
        << R"({"colorNames": ["yellow", "purple", "../config/x", "broken"]})";
    // Resolved through the engine's current assets, so the copy has to be made before SetAssets
    // replaces them.
    std::filesystem::copy_file(engine.Assets().Resolve("avatars/yellow.png"),
                               assets.Path() / "avatars" / "yellow.png");
    std::ofstream(assets.Path() / "avatars" / "broken.png") << "not a picture";
    engine.SetAssets(engine::Resources(assets.Path()));

    // The fixture's own screen was built from the usual assets, so a second one is needed to read
    // the new folder.
    auto* other = container.InstantiatePrefab(ProfileCreationController::Template(), canvas);
    ASSERT_NE(other, nullptr);
    engine.Tick(kStep);
    const engine::Color grey{0.75f, 0.75f, 0.75f, 1};
    const engine::Color yellow = Find(*other, "yellowChoice").GetComponent<engine::Image>()->color;
    EXPECT_NE(yellow, grey);
    for (const char* name : {"purple", "../config/x", "broken"}) {
        EXPECT_EQ(Find(*other, std::string(name) + "Choice").GetComponent<engine::Image>()->color, grey)
            << name;
    }
    // One error for each unusable avatar, and none for yellow.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(Find(*other, "Guardian").GetComponent<engine::Image>()->color, yellow);
}

} // namespace
