/*
 * Runs the profile form's checks on name, age and colour, and its closing animation. The fixture
 * builds the popup with its fields, and Check fills them in, submits the form and returns the name
 * of the control shown in error, or an empty string. OnCheckOk is counted separately, because a
 * check can show no error and still not pass. Tests that need existing profiles connect a phone
 * account first.
 */
#include "app/home/ProfileInformationValidation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FormsFixture.h"
#include "engine/ui/Button.h"

namespace {

using TovixApp::ProfileInformationValidation;

class ProfileForm : public forms_test::FormsFixture {
public:
    ProfileForm() {
        auto& object = engine.CreateObject("ProfilePopup");
        form = &object.AddComponent<ProfileInformationValidation>();
        form->FirstName = Field("FirstName");
        form->Age = Field("Age");
        picker = &Picker("Colors", {"red", "green"});
        form->selectColorFav = picker->WeakFromThis<TovixApp::UISelectColor>();
        form->errorField = Label("ErrorField");
        auto& next = engine.CreateObject("Next");
        form->nextStepButton = next.AddComponent<engine::Button>().WeakFromThis<engine::Button>();
        // Hidden before the form is enabled, so finding it active later shows that the form turned
        // it on.
        next.SetActive(false);
        nextButton = next.Handle();
        object.SetActive(false); // enabled again once its fields are set, as a popup opens
        object.SetActive(true);
        form->OnCheckOk.Add([this] { ++oks; });
        Frames(1);
    }

    // Submits one set of inputs. An empty chosen value stands for no colour, as in the NoColour
    // case.
    std::string Check(const std::string& name, const std::string& age, const std::string& chosen) {
        form->FirstName.lock()->SetText(name);
        form->Age.lock()->SetText(age);
        Choose(*picker, chosen);
        // Puts the animators back to Idle, so an error shown by an earlier Check in the same test
        // is not reported again for this one.
        for (const char* control : {"Age", "FirstName", "Colors"}) {
            engine.Find(control)->GetComponent<engine::Animator>()->Play("Idle");
        }
        form->Check();
        return InError(*engine.Find("Age"), *engine.Find("FirstName"), *engine.Find("Colors"));
    }

    ProfileInformationValidation* form = nullptr;
    TovixApp::UISelectColor* picker = nullptr;
    engine::ObjectHandle nextButton;
    int oks = 0;
};

struct ProfileCase {
    std::string name;
    std::string firstName;
    std::string age;
    std::string color;
    // Names a single control, since the checks stop at the first failure: AgeEmpty leaves all
    // three inputs empty and still expects just Age.
    std::string inError; // empty: OnCheckOk raised
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileChecks : public ProfileForm, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileChecks, AgeThenNameThenColour) {
    const ProfileCase& c = GetParam();
    EXPECT_EQ(Check(c.firstName, c.age, c.color), c.inError);
    EXPECT_EQ(oks, c.inError.empty() ? 1 : 0);
    // None of these refusals writes a text; the control's error state is the whole message.
    EXPECT_EQ(form->errorField.lock()->text, "");
}

// The accepted ages run from 1 to 100 inclusive, with 0 and 101 just outside. 99999999999 does not
// fit a 32-bit int and must be refused rather than wrapped into range, while " +7 " shows that
// surrounding spaces and a plus sign are accepted.
INSTANTIATE_TEST_SUITE_P(Forms, ProfileChecks,
                         ::testing::Values(ProfileCase{"AgeEmpty", "", "", "", "Age"},
                                           ProfileCase{"Age0", "Lou", "0", "red", "Age"},
                                           ProfileCase{"Age1", "Lou", "1", "red", ""},
                                           ProfileCase{"Age100", "Lou", "100", "red", ""},
                                           ProfileCase{"Age101", "Lou", "101", "red", "Age"},
                                           ProfileCase{"AgeNegative", "Lou", "-1", "red", "Age"},
                                           ProfileCase{"AgeNotWhole", "Lou", "7.5", "red", "Age"},
                                           ProfileCase{"AgeNotANumber", "Lou", "seven", "red", "Age"},
                                           ProfileCase{"AgeTooBigForAnInt", "Lou", "99999999999", "red",
                                                       "Age"},
                                           ProfileCase{"AgeAsTyped", "Lou", " +7 ", "red", ""},
                                           ProfileCase{"NameEmpty", "", "7", "red", "FirstName"},
                                           ProfileCase{"NoColour", "Lou", "7", "", "Colors"}),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return info.param.name; });

TEST_F(ProfileForm, ANameAnotherProfileHasIsRefusedWithItsText) {
    PhoneAccount(true, "Ada");
    connector->ConnectOnStart();
    Frames(2);
    // Without a loaded profile list there would be no name to clash with, so the test stops here
    // if the connection gave none.
    ASSERT_TRUE(connector->Profiles().has_value());
    EXPECT_EQ(Check("Ada", "7", "red"), "FirstName");
    EXPECT_EQ(form->errorField.lock()->text, "This name already exist");
    EXPECT_EQ(oks, 0);
    EXPECT_EQ(Check("ada", "7", "red"), "") << "names match exactly";
    EXPECT_EQ(oks, 1);
}

TEST_F(ProfileForm, ShowsItsButtonAndPassesOnlyWhileTheAgeFieldKeepsItsSelectionColour) {
    EXPECT_TRUE(nextButton.lock()->ActiveInHierarchy());
    // Any selection colour other than the one the field had at setup holds back OnCheckOk, though
    // no control is put in error. That is why oks is checked beside the empty result.
    form->Age.lock()->selectionColor = engine::Color::Red();
    EXPECT_EQ(Check("Lou", "7", "red"), "");
    EXPECT_EQ(oks, 0);
}

TEST_F(ProfileForm, ClosingAnimatesOutThenDeactivatesAfterThreeQuarterSeconds) {
    auto& animator = form->Object().AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The flags start opposite to what closing must leave, in true and out false, so both
    // expectations below need a real change.
    controller->parameters = {{"in", engine::AnimatorParameterType::Bool, 0, true},
                              {"out", engine::AnimatorParameterType::Bool, 0, false}};
    controller->states.push_back({"Shown", engine::AnimationClip{"Shown", 1.0f, true, {}}});
    animator.SetController(controller);
    form->closePopup();
    EXPECT_TRUE(animator.GetBool("out"));
    EXPECT_FALSE(animator.GetBool("in"));
    // Seven frames fall short of the closing delay and nine go past it, so the object must still
    // be active here and inactive after two more.
    Frames(7);
    EXPECT_TRUE(form->Object().ActiveInHierarchy());
    Frames(2);
    EXPECT_FALSE(form->Object().ActiveInHierarchy());
}

} // namespace
