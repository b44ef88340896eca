// A row of the parents' profile list over the simulated backend: the options and validation
// states, a confirmed deletion that waits for the backend's answer (accepted or refused) with one
// request, and the edit popup opened on the row's child.

#include "app/parents/UIParentParamProfile.h"

#include <gtest/gtest.h>

#include <string>

#include "../startup/AppFixture.h"
#include "app/home/ProfileEditValidate.h"
#include "app/parents/ParentsPanel.h"
#include "app/parents/UIProfileParent.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/profiles/TovixProfile.h"

namespace {

using TovixApp::UIParentParamProfile;

// Puts one row for Ben, the account's second child, on a page beside a closed edit popup. Tests
// press the row's buttons, let frames pass for the backend's answer and read the outcome as a
// string of digits from State.
class ProfileRow : public startup_test::AppFixture {
protected:
    ProfileRow() {
        const std::int64_t account = PhoneAccount(true);
        ben = Backend().Store().AddProfile(account, "Ben", 5);
        AddReceiver();
        connector->ConnectOnStart();
        Frames(2);
        auto& initializer = engine.CreateObject(TovixApp::BackendConnectionInitializer::ObjectName)
                                .AddComponent<TovixApp::BackendConnectionInitializer>();
        initializer.Inject(engine.Services());
        page = &engine.CreateObject("ProfilesMenu");
        popup = &engine.CreateObject("Popup");
        popup->SetActive(false);
        // The row finds the popup's parts by these names, so the children have to carry the
        // constants the row itself uses.
        popup->CreateChild(UIParentParamProfile::PopupNameText).AddComponent<engine::Text>();
        auto& avatar = popup->CreateChild(UIParentParamProfile::PopupMask).CreateChild("Avatar");
        avatar.AddComponent<engine::RawImage>();
        avatar.AddComponent<TovixApp::UIProfileParent>();
        popup->CreateChild(UIParentParamProfile::PopupOk).AddComponent<TovixApp::ProfileEditValidate>();
        // The row comes from the panel's own template, so its buttons and groups are the ones the
        // parents' page uses, not a copy made for the test.
        auto& object = TovixApp::ParentsPanel::ProfileRowTemplate()(*page);
        row = object.GetComponent<UIParentParamProfile>();
        // Ben was added after the account's first child, Ada, and so stands at index 1.
        row->initProfil(connector->Profiles()->at(1), popup->Handle(), page->Handle());
        // Counts the confirmed deletions. The subscription is declared after the counter and so is
        // destroyed before it.
        confirmed = row->deleteProfil.Connect([this] { ++raised; });
        Frames(1);
    }

    // Looks the name up among the three groups first and asks whether that group is really
    // visible. Other names have to be children of validation_buttons and are judged by their own
    // flag, because a hidden group would make both buttons look off.
    bool Shown(const char* name) const {
        for (const auto& found :
             {row->options_buttons.lock(), row->validation_buttons.lock(), row->loadingAnim.lock()}) {
            if (found->Name() == name) {
                return found->ActiveInHierarchy();
            }
        }
        // Yes and no as set, whatever their group shows.
        return row->Object().FindChild("validation_buttons")->FindChild(name)->ActiveSelf();
    }
    // Options, validation, loading, yes, no.
    std::string State() const {
        std::string state;
        for (const char* name :
             {"options_buttons", "validation_buttons", "loadingAnim", "yes_button", "no_button"}) {
            state += Shown(name) ? "1" : "0";
        }
        return state;
    }
    // The assertion ends only this helper, so a test goes on after a button that refused the click
    // and its later checks fail as well.
    void Click(const engine::ComponentHandle<engine::Button>& button) { ASSERT_TRUE(button.lock()->Click()); }

    std::int64_t ben = 0;
    engine::SceneObject* page = nullptr;
    engine::SceneObject* popup = nullptr;
    UIParentParamProfile* row = nullptr;
    int raised = 0;
    engine::Subscription confirmed;
};

// Delete swaps the options for the validation group and no swaps them back, with no request sent
// and no event raised on the way.
TEST_F(ProfileRow, StartsWithItsOptionsAndNoGoesBackToThem) {
    EXPECT_EQ(row->ID(), std::to_string(ben));
    EXPECT_EQ(State(), "10011") << "validation hidden";
    Click(row->delete_button);
    EXPECT_EQ(State(), "01011");
    Click(row->no_button);
    EXPECT_EQ(State(), "10011");
    EXPECT_EQ(JavaCalls("DeleteProfile"), 0);
    EXPECT_EQ(raised, 0);
}

// Confirms once, tries to confirm again during the wait, then lets the answer arrive and checks
// that Ben has left the connector's list.
TEST_F(ProfileRow, AConfirmedDeletionSendsOneRequestAndHidesYesAndNoUntilTheBackendAnswers) {
    Click(row->delete_button);
    Click(row->yes_button);
    EXPECT_EQ(State(), "01100");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(row->WaitsForBackend());
    // The yes button is switched off during the wait, so the method is called directly. It must
    // neither send a second request nor raise the event again.
    row->deleteValid();
    EXPECT_EQ(JavaCalls("DeleteProfile"), 1) << "one request per deletion";
    EXPECT_EQ(raised, 1);

    // The answer comes within these frames. Until then the row has to keep waiting, so the checks
    // above must come first.
    Frames(3);
    EXPECT_FALSE(row->WaitsForBackend());
    EXPECT_EQ(State(), "01011") << "the answer gives yes and no back; the row stays until rebuilt";
    ASSERT_EQ(connector->Profiles()->size(), 1u);
    EXPECT_EQ(connector->Profiles()->front()->Name(), "Ada");
}

TEST_F(ProfileRow, ARefusedDeletionAlsoEndsTheWait) {
    // Taken out of the store behind the connector's back: the row still shows Ben, so the deletion
    // can be asked for and is then turned down.
    Backend().Store().DeleteProfile(ben); // gone already: the backend refuses
    Click(row->delete_button);
    Click(row->yes_button);
    EXPECT_EQ(State(), "01100");
    Frames(3);
    EXPECT_EQ(State(), "01011");
    // Yes can be pressed again only because the refusal ended the wait. Had the row kept waiting,
    // the count would stay at 1.
    Click(row->yes_button);
    EXPECT_EQ(JavaCalls("DeleteProfile"), 2) << "a new confirmation after the answer is a new request";
}

// Edit shows the popup and hides the page, then the name, the picture's profile view and the ok
// button must all refer to Ben. A part left out would let the popup show one child and save
// another.
TEST_F(ProfileRow, EditOpensThePopupOnTheRowsChild) {
    Click(row->edit_button);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FALSE(page->ActiveSelf());
    EXPECT_EQ(popup->FindChild(UIParentParamProfile::PopupNameText)->GetComponent<engine::Text>()->text,
              "Ben");
    auto* view = popup->FindChild(UIParentParamProfile::PopupMask)
                     ->GetComponentInChildren<TovixApp::UIProfileParent>();
    EXPECT_EQ(view->ProfileID(), ben);
    auto* validate =
        popup->FindChild(UIParentParamProfile::PopupOk)->GetComponent<TovixApp::ProfileEditValidate>();
    // Ends the test here if no profile was handed over, as the next line goes through the pointer.
    ASSERT_NE(validate->SelectedProfile, nullptr);
    EXPECT_EQ(validate->SelectedProfile->ID(), ben);
}

TEST_F(ProfileRow, WithoutAPopupEditDoesNothing) {
    // A second call replaces the popup given in the fixture with an empty handle. Edit then has to
    // leave the page open, since hiding it would leave nothing to show.
    row->initProfil(connector->Profiles()->at(1), {}, page->Handle());
    Click(row->edit_button);
    EXPECT_TRUE(page->ActiveSelf());
}

} // namespace
