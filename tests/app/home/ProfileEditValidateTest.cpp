/*
 * Checks what confirming a profile edit changes, using a ProfileEditValidate wired to a name
 * field, a colour picker and the backend initializer. Each test sets SelectedProfile, fills in
 * some of the inputs and calls UpdateProfile. Colour changes are read straight from the profile
 * object, while a rename is read back through the connector after connecting again. Every path
 * must raise the completion event once.
 */
#include "app/home/ProfileEditValidate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormsFixture.h"
#include "bridge/pictures/Picture.h"
#include "game/profiles/TovixProfile.h"

namespace {

using TovixApp::ProfileEditValidate;

class ProfileEdit : public forms_test::FormsFixture {
public:
    ProfileEdit() {
        edit = &engine.CreateObject("Ok").AddComponent<ProfileEditValidate>();
        edit->NewProfileName = Field("NewName");
        picker = &Picker("Colors", {"yellow", "green"});
        edit->NewFavoriteColor = picker->WeakFromThis<TovixApp::UISelectColor>();
        edit->Backend = initializer->WeakFromThis<TovixApp::BackendConnectionInitializer>();
        // Counts completions rather than setting a flag, so a second raise for one edit would
        // show.
        edit->OnEditComplet.Add([this] { ++completes; });
    }

    ProfileEditValidate* edit = nullptr;
    TovixApp::UISelectColor* picker = nullptr;
    int completes = 0;
};

TEST_F(ProfileEdit, NothingGivenOnlyCompletes) {
    auto profile = std::make_shared<Havlora::TovixProfile>(
        1001, 6, "Ben", std::make_shared<Picture>(nullptr, PictureType::Avatar, Uri("avatars/yellow")),
        "yellow");
    // The fields are left untouched, so the profile must keep both its name and its colour.
    edit->SelectedProfile = profile;
    edit->UpdateProfile();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(profile->FavoriteColor(), "yellow");
    EXPECT_EQ(profile->Name(), "Ben");
}

TEST_F(ProfileEdit, AColourGivenChangesTheSelectedProfile) {
    auto profile = std::make_shared<Havlora::TovixProfile>(
        1001, 6, "Ben", std::make_shared<Picture>(nullptr, PictureType::Avatar, Uri("avatars/yellow")),
        "yellow");
    edit->SelectedProfile = profile;
    Choose(*picker, "green");
    edit->UpdateProfile();
    EXPECT_EQ(profile->FavoriteColor(), "green");
    EXPECT_EQ(completes, 1);
}

TEST_F(ProfileEdit, ANameGivenRenamesTheProfileOnTheBackend) {
    PhoneAccount(true, "Ada");
    connector->ConnectOnStart();
    Frames(2);
    // The cast gives null when there is no current profile or it is of another type, so the
    // assertion below stops the test before the edit uses it.
    edit->SelectedProfile = std::dynamic_pointer_cast<Havlora::TovixProfile>(connector->CurrentProfile());
    ASSERT_NE(edit->SelectedProfile, nullptr);
    edit->NewProfileName.lock()->SetText("Bea");
    edit->UpdateProfile();
    // Lets the rename reach the backend before connecting again. The name is then taken from the
    // connector's current profile, not from the edited pointer.
    Frames(3);
    connector->ConnectOnStart();
    Frames(2);
    EXPECT_EQ(connector->CurrentProfile()->Name(), "Bea");
    EXPECT_EQ(completes, 1);
}

} // namespace
