// The parental zone as the home scene's panel holds it, driven through frames over the simulated
// backend: the gates, the dashboard of the current child, a slide to the other child, the
// parameters stepped, and a child renamed and one deleted from the profile page.

#include "app/parents/ParentsPanel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ParentsFixture.h"
#include "app/home/GestureRecognizer.h"
#include "app/parents/UIPArentParameters.h"
#include "app/parents/UIProfileParent.h"
#include "app/parents/accesParentsDashboard.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "core/localization/LanguageManager.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using namespace std::chrono;
using TovixApp::ParentsPanel;

// Builds a family of two children with known brushings and the panel that shows them. The helpers
// address objects by their path of names below the panel and turn what is shown into plain
// strings, so a test can compare a whole page at once.
class ParentsZone : public parents_test::ParentsFixture {
protected:
    // The order matters: the children, the connection, the clock and the language are in place
    // before the brushings are dated, and the panel is built last so that it finds all of them.
    ParentsZone() {
        account = PhoneAccount(true);
        ben = Backend().Store().AddProfile(account, "Ben", 5);
        // The account already comes with one profile, which stays in front; Ben is added behind
        // it. The slides and the profile list below rely on this order.
        ada = Backend().Store().Profiles(account).front().id;
        AddReceiver();
        connector->ConnectOnStart();
        Frames(2);
        // Fixes today as Monday 10 June 2024, on which the week in the calendar title, the
        // brushings shown and the age check depend.
        engine.GetWallClock().StartAt(At(2024y / June / 10d, 18, 0));
        languages.SetCurrentLanguage(Havlora::ELanguage::ENG);
        engine.CreateObject(TovixApp::BackendConnectionInitializer::ObjectName)
            .AddComponent<TovixApp::BackendConnectionInitializer>()
            .Inject(engine.Services());

        // Brushed records for whichever child this member names, so it is switched before each
        // child's brushings are added.
        child = ada;
        // 250 of 240 is more than four fifths, so each of the five zones earns a full point and
        // the brushing scores 100%. The 95 seconds are shown as 01:35.
        Brushed(Ms(At(2024y / June / 9d, 9, 5)), 95, AllZones(250));
        child = ben;
        // 150 of 240 lies between half and four fifths, so each zone earns half a point and both
        // of Ben's brushings score 50%. The later one is stored first, which lets the tests see
        // that the rows are sorted.
        Brushed(Ms(At(2024y / June / 8d, 20, 0)), 100, AllZones(150));
        Brushed(Ms(At(2024y / June / 7d, 7, 0)), 131, AllZones(150));

        panel = &engine.CreateObject(ParentsPanel::PanelName);
        ParentsPanel::Build(*panel, engine.Services());
        Frames(1);
    }

    // Follows the path one direct child at a time and throws with the missing name, so a renamed
    // object gives a readable failure instead of a null access. An empty path gives the panel
    // itself.
    engine::SceneObject& Find(const std::vector<std::string>& path) const {
        engine::SceneObject* object = panel;
        for (const auto& name : path) {
            object = object->FindChild(name);
            if (object == nullptr) {
                throw std::runtime_error("no " + name);
            }
        }
        return *object;
    }
    std::string Text(const std::vector<std::string>& path) const {
        return Find(path).GetComponent<engine::Text>()->text;
    }
    // The assertion leaves this helper but not the test that called it. After a successful click
    // one frame runs, so callers that count frames must include it.
    void Click(const std::vector<std::string>& path) {
        ASSERT_TRUE(Find(path).GetComponent<engine::Button>()->Click()) << path.back();
        Frames(1);
    }
    // Reads the object's own flag, so a page can count as shown while the panel above it is
    // inactive.
    bool Shown(const char* name) const { return Find({name}).ActiveSelf(); }

    // The gate's question is drawn after its delay; the right answer is pressed.
    void PassGate() {
        Frames(8);
        const auto* gate = Find({ParentsPanel::GateName}).GetComponent<TovixApp::accesParentsDashboard>();
        // The right answer's place is not assumed: the text of each button is compared with the
        // result held by the gate until one matches.
        for (int i = 0; i < ParentsPanel::Answers; ++i) {
            const std::string answer = ParentsPanel::AnswerPrefix + std::to_string(i);
            if (Text({ParentsPanel::GateName, answer, "Text"}) == std::to_string(gate->result)) {
                Click({ParentsPanel::GateName, answer});
                return;
            }
        }
        // Ends the helper only; the calling test goes on and fails again at its next check of the
        // dashboard.
        FAIL() << "no right answer shown";
    }

    // The dashboard's texts: name, duration, coverage, then each check-up row's hour and quality.
    std::vector<std::string> Dashboard() const {
        using P = ParentsPanel;
        std::vector<std::string> texts{Text({P::DashboardName, P::UserNameName}),
                                       Text({P::DashboardName, P::CalendarName, "DurationText"}),
                                       Text({P::DashboardName, P::CalendarName, "QualityText"})};
        for (const auto& row : Find({P::DashboardName, P::CheckUpName, "Scroll", "CheckUpZone"}).Children()) {
            // Destroyed rows can still be listed among the children for a while, so they are
            // skipped to get what the page really holds.
            if (!row->IsDestroyed()) {
                texts.push_back(
                    row->FindChild("iconesTimes")->FindChild("Hour")->GetComponent<engine::Text>()->text +
                    " " + row->FindChild("QualityText")->GetComponent<engine::Text>()->text);
            }
        }
        return texts;
    }
    // Joins the name shown in the row with the name of its picture object, as in "Ada/Ada". A
    // rename that reached just one of the two would show up here.
    std::vector<std::string> ProfileRows() const {
        std::vector<std::string> names;
        for (const auto& row :
             Find({ParentsPanel::ParametersName, "ProfilesMenu", "ProfilItemDestination"}).Children()) {
            if (!row->IsDestroyed()) {
                names.push_back(row->FindChild("Name")->GetComponent<engine::Text>()->text + "/" +
                                row->GetComponentInChildren<TovixApp::UIProfileParent>()->Object().Name());
            }
        }
        return names;
    }
    // Counts children as they are listed, without skipping destroyed rows as ProfileRows does, so
    // call it once the list has settled. An index past the end throws.
    engine::SceneObject& Row(std::size_t index) const {
        return *Find({ParentsPanel::ParametersName, "ProfilesMenu", "ProfilItemDestination"})
                    .Children()
                    .at(index);
    }
    // The order is fixed as duration, language, sound and spit, and the expected lists follow it.
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const char* name : {"brushTimeLabel", "languageLabel", "soundLabel", "spitLabel"}) {
            labels.push_back(Text({ParentsPanel::ParametersName, "MainMenu", name}));
        }
        return labels;
    }

    // Member initialisers run before the constructor's body, so the manager exists when the body
    // sets the language and builds the panel.
    Havlora::LanguageManager& languages =
        engine.CreateObject("LanguageManager")
            .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{});
    std::int64_t ada = 0;
    std::int64_t ben = 0;
    engine::SceneObject* panel = nullptr;
};

TEST_F(ParentsZone, TheGateOpensTheDashboardOfTheCurrentChildOnlyOnTheRightAnswer) {
    EXPECT_TRUE(Shown(ParentsPanel::GateName));
    EXPECT_FALSE(Shown(ParentsPanel::DashboardName));
    Frames(8);
    const auto* gate = Find({ParentsPanel::GateName}).GetComponent<TovixApp::accesParentsDashboard>();
    EXPECT_NE(Text({ParentsPanel::GateName, ParentsPanel::QuestionName}), "");
    // Presses the first answer that differs from the result and stops there, because that click
    // already draws a new question and the other buttons no longer belong to the old one.
    for (int i = 0; i < ParentsPanel::Answers; ++i) {
        const std::string answer = ParentsPanel::AnswerPrefix + std::to_string(i);
        if (Text({ParentsPanel::GateName, answer, "Text"}) != std::to_string(gate->result)) {
            Click({ParentsPanel::GateName, answer});
            break;
        }
    }
    EXPECT_FALSE(Shown(ParentsPanel::DashboardName)) << "a wrong answer draws a new question";
    // Waits for the new question to be drawn and answers that one, which shows that a wrong answer
    // does not lock the gate.
    PassGate();
    EXPECT_FALSE(Shown(ParentsPanel::GateName));
    ASSERT_TRUE(Shown(ParentsPanel::DashboardName));
    EXPECT_EQ(Dashboard(), (std::vector<std::string>{"Ada", "01:35 min", "100%", "09:05 100%"}));
    // The period is seven days ending today: with the clock at 10 June it begins on 4 June.
    EXPECT_EQ(Text({ParentsPanel::DashboardName, ParentsPanel::CalendarName, "Title"}),
              "Tuesday 04 Jun - Monday 10 Jun");
    auto& row = *Find({ParentsPanel::DashboardName, ParentsPanel::CheckUpName, "Scroll", "CheckUpZone"})
                     .Children()
                     .at(0);
    EXPECT_EQ(row.FindChild("Day")->GetComponent<engine::Text>()->text, "Sunday 09 Jun 09:05");
    EXPECT_EQ(row.GetComponentInChildren<TovixApp::UIProfileParent>()->ProfileID(), ada)
        << "each row shows the child's picture";
}

TEST_F(ParentsZone, AnAdultsBirthDateAlsoOpensTheDashboard) {
    Click({ParentsPanel::GateName, ParentsPanel::BirthButtonName});
    ASSERT_TRUE(Shown(ParentsPanel::BirthGateName));
    const char* fields[] = {"dayText", "monthText", "yearText"};
    // With the clock at 10 June 2024, someone born on 11 June 2006 is still 17, while a birth date
    // of 10 June gives exactly 18 and is accepted.
    const char* typed[] = {"11", "06", "2006"};
    for (int i = 0; i < 3; ++i) {
        Find({ParentsPanel::BirthGateName, fields[i]}).GetComponent<engine::InputField>()->SetText(typed[i]);
    }
    Click({ParentsPanel::BirthGateName, ParentsPanel::CheckButtonName});
    EXPECT_FALSE(Shown(ParentsPanel::DashboardName)) << "eighteen only tomorrow";
    // Replaces the day alone, so the month and year must still be in their fields after the
    // refusal.
    Find({ParentsPanel::BirthGateName, "dayText"}).GetComponent<engine::InputField>()->SetText("10");
    Click({ParentsPanel::BirthGateName, ParentsPanel::CheckButtonName});
    EXPECT_TRUE(Shown(ParentsPanel::DashboardName));
}

TEST_F(ParentsZone, SlidingToTheOtherChildRefillsBothPanelsForIt) {
    PassGate();
    TovixApp::GestureRecognizer::OnSwipe.Raise(TovixApp::SwipeDirection::Left);
    Frames(1);
    // After one frame the name, duration and coverage are still Ada's, but her rows are gone.
    EXPECT_EQ(Dashboard(), (std::vector<std::string>{"Ada", "01:35 min", "100%"})) << "the rows go at once";
    Frames(10);
    // The current child changes at the end of the slide: Ada is still current 11 frames after the
    // swipe, and Ben takes over on the 12th.
    EXPECT_EQ(connector->CurrentProfile()->ID(), ada);
    Frames(1);
    EXPECT_EQ(connector->CurrentProfile()->ID(), ben);
    // Ben's brushings of 100 and 131 seconds average 115.5, shown rounded up as 116 seconds, or
    // 01:56. The rows run from the oldest, 7 June at 07:00, to 8 June at 20:00.
    EXPECT_EQ(Dashboard(), (std::vector<std::string>{"Ben", "01:56 min", "50%", "07:00 50%", "20:00 50%"}));

    // The arrow key starts the same kind of slide as a swipe; the 13 frames are one more than the
    // swipe needed.
    engine.GetInput().PressKey(engine::KeyCode::RightArrow);
    Frames(13);
    EXPECT_EQ(Dashboard(), (std::vector<std::string>{"Ada", "01:35 min", "100%", "09:05 100%"}));
}

TEST_F(ParentsZone, AChildWithoutBrushingsShowsNoneOfThePreviousChildsTexts) {
    Backend().Store().AddProfile(account, "Cleo", 4);
    // Cleo is added after the fixture has connected, so the connector has to connect again to
    // learn about her before the gate opens.
    connector->ConnectOnStart();
    Frames(2);
    PassGate();
    // Two slides lead from Ada over Ben to Cleo, so any text left over would be that of a child
    // who has brushings.
    for (int slide = 0; slide < 2; ++slide) {
        TovixApp::GestureRecognizer::OnSwipe.Raise(TovixApp::SwipeDirection::Left);
        Frames(12);
    }
    // No brushings means there is nothing to average, and the duration and coverage must come out
    // as zero.
    EXPECT_EQ(Dashboard(), (std::vector<std::string>{"Cleo", "00:00 min", "0%"}));
    EXPECT_TRUE(Find({ParentsPanel::DashboardName, ParentsPanel::CheckUpName, "NoBrush"}).ActiveSelf());
}

TEST_F(ParentsZone, TheParametersStepTheChildsDurationAndLanguageAndTheAppsSwitches) {
    PassGate();
    Click({ParentsPanel::DashboardName, ParentsPanel::ParametersButtonName});
    ASSERT_TRUE(Shown(ParentsPanel::ParametersName));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"120 sec", "ENG", "ON", "ON"}));
    // Going from 120 to 210 seconds is a change of 90, which seven equal steps of whole seconds
    // cannot make, so the presses do not all add the same amount.
    for (int press = 0; press < 7; ++press) {
        Click({ParentsPanel::ParametersName, "MainMenu", ParentsPanel::TimerPlusName});
    }
    Click({ParentsPanel::ParametersName, "MainMenu", ParentsPanel::LanguagePlusName});
    Click({ParentsPanel::ParametersName, "MainMenu", ParentsPanel::SpitButtonName});
    Click({ParentsPanel::ParametersName, "MainMenu", ParentsPanel::SoundButtonName});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"210 sec", "FRA", "OFF", "OFF"}));
    // The key ends with the child's id, so the duration is kept for Ada and not for the whole app.
    EXPECT_EQ(engine.Settings().GetInt("brushingTime" + std::to_string(ada)), 210);

    engine.GetInput().PressKey(engine::KeyCode::LeftArrow);
    // On the dashboard 13 frames were enough to complete a slide, so an unchanged child here means
    // the key was ignored and not that the slide is still running.
    Frames(13);
    EXPECT_EQ(connector->CurrentProfile()->ID(), ada) << "the carousel stands still under the parameters";

    Click({ParentsPanel::ParametersName, ParentsPanel::BackButtonName});
    EXPECT_FALSE(Shown(ParentsPanel::ParametersName));
    EXPECT_TRUE(Shown(ParentsPanel::DashboardName));

    // Stands for leaving the zone and coming back. No frame runs in between, so the return to the
    // gate has to happen within these two calls.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(Shown(ParentsPanel::GateName)) << "the next visit starts at the gate";
    EXPECT_FALSE(Shown(ParentsPanel::DashboardName));
}

TEST_F(ParentsZone, AChildIsRenamedAndOneDeletedThroughTheBackend) {
    PassGate();
    Click({ParentsPanel::DashboardName, ParentsPanel::ParametersButtonName});
    Click({ParentsPanel::ParametersName, "MainMenu", ParentsPanel::ProfilesButtonName});
    Frames(10);
    EXPECT_EQ(ProfileRows(), (std::vector<std::string>{"Ada/Ada", "Ben/Ben"}));

    // The click is made without the helper's extra frame, so the popup must open during the click
    // itself.
    ASSERT_TRUE(Row(1)
                    .FindChild("options_buttons")
                    ->FindChild("edit_button")
                    ->GetComponent<engine::Button>()
                    ->Click());
    ASSERT_TRUE(Shown(ParentsPanel::PopupName));
    // The popup starts with the current name of the chosen row, which also proves that the edit
    // button belongs to Ben.
    EXPECT_EQ(Text({ParentsPanel::PopupName, "profilName"}), "Ben");
    Find({ParentsPanel::PopupName, "NewProfileName"}).GetComponent<engine::InputField>()->SetText("Benji");
    Click({ParentsPanel::PopupName, "Ok"});
    EXPECT_FALSE(Shown(ParentsPanel::PopupName));
    // With the frame inside Click this makes 12 frames, enough for the rename to go through the
    // backend and for the list to be filled again.
    Frames(11);
    EXPECT_EQ(ProfileRows(), (std::vector<std::string>{"Ada/Ada", "Benji/Benji"}));
    // Looks in the store as well, since the list alone could show a new name that was never saved.
    EXPECT_EQ(Backend().Store().Profiles(account).at(1).firstName, "Benji");

    int confirmed = 0;
    // Listens to the panel's own event next to the backend call counted below, so the test sees
    // that listeners are told once per deletion.
    const auto heard = Find({ParentsPanel::ParametersName})
                           .GetComponent<TovixApp::UIPArentParameters>()
                           ->DeleteProfile.Connect([&confirmed] { ++confirmed; });
    // The row is looked up again after the rename instead of being kept from before, as the list
    // may have replaced its rows.
    auto& row = Row(1);
    ASSERT_TRUE(row.FindChild("options_buttons")
                    ->FindChild("delete_button")
                    ->GetComponent<engine::Button>()
                    ->Click());
    // The deletion takes two clicks in the same row: the first asks for it and the second
    // confirms.
    ASSERT_TRUE(row.FindChild("validation_buttons")
                    ->FindChild("yes_button")
                    ->GetComponent<engine::Button>()
                    ->Click());
    Frames(12);
    // Exactly one call must reach the platform side, so a repeated request would fail the test
    // even though the child is gone either way.
    EXPECT_EQ(JavaCalls("DeleteProfile"), 1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(ProfileRows(), (std::vector<std::string>{"Ada/Ada"}));
    EXPECT_EQ(Backend().Store().Profiles(account).size(), 1u);

    Click({ParentsPanel::ParametersName, ParentsPanel::BackButtonName});
    // The profile page and the dashboard keep their own lists of children, so the carousel is
    // checked separately once the dashboard is back.
    EXPECT_EQ(Find({ParentsPanel::DashboardName, ParentsPanel::CarouselName}).Children().size(), 1u)
        << "the carousel lost the deleted child";
}

} // namespace
