// Profile pictures: the avatar framed by the offset stored for its picture's file name, the name
// labels, the avatar followed as it changes, the tap (never switching away from the local
// profile), the avatar-dependent button events, and the game-selection picture.

#include "app/home/UIProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../startup/AppFixture.h"
#include "app/home/UIButtonEventByAvatar.h"
#include "app/home/UIEditAvatar.h"
#include "app/home/UIProfilCircle.h"
#include "app/home/UIRatioByDevice.h"
#include "app/home/UIprofileGameSelection.h"
#include "bridge/pictures/Picture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/profiles/TovixProfile.h"

namespace {

using TovixApp::UIProfilCircle;
using TovixApp::UIProfile;

constexpr std::int64_t kLia = 1001;
// The address carries a query that belongs to no stored key: the tests store Lia's offset under
// "beach.png", so the view has to cut both the folders before the name and the "?v=2" after it.
const std::string kBeach = "https://cdn.example.org/avatars/1001/beach.png?v=2";

// Each call gives a new object, so the tests can tell one picture from another by pointer although
// all of them are 4 x 4.
std::shared_ptr<engine::Texture2D> Texture() {
    return std::make_shared<engine::Texture2D>(4, 4);
}

std::shared_ptr<Havlora::TovixProfile> Child(std::int64_t id, const std::string& name,
                                             const std::string& address) {
    return std::make_shared<Havlora::TovixProfile>(
        id, 6, name, std::make_shared<Picture>(Texture(), PictureType::Avatar, Uri(address)), "yellow");
}

// A profile item as the carousel makes it, under a parent, on the app's 1080 x 1920 screen.
class ProfileViewTest : public startup_test::AppFixture {
protected:
    ProfileViewTest() {
        AddReceiver();
        auto& parent = engine.CreateObject("Row");
        item = &UIProfilCircle::ProfileItemTemplate()(parent);
        // Found before any profile is shown, because showing one renames this object after the
        // child and a later search for "Avatar" would fail.
        avatar = item->FindChild("Frame")->FindChild("Avatar");
        view = avatar->GetComponent<UIProfile>();
        rect = avatar->GetComponent<engine::RectTransform>();
        // A resting place other than zero separates "left where it stood", {3, 4}, from "framed
        // with no stored offset", {0, 0}.
        rect->anchoredPosition = {3, 4};
        option = &engine.CreateObject("Gallery").AddComponent<engine::Button>();
        options = option->onClick.Connect([this] { ++optionClicks; });
        label = &engine.CreateObject("Label").AddComponent<engine::Text>();
    }

    // Passes the option button and the label as weak handles. With edition true the view shows the
    // picture for the editor, without the stored framing.
    void Show(const std::shared_ptr<Havlora::TovixProfile>& profile, bool edition = false) {
        view->SetProfile(profile, option->WeakFromThis<engine::Button>(), label->WeakFromThis<engine::Text>(),
                         edition);
    }
    // Writes the two integers a framing is read from, keyed by child and file name: for Lia's
    // beach picture they are positionX_1001_beach.png and positionY_1001_beach.png.
    void Offset(std::int64_t id, const std::string& picture, int x, int y) {
        engine.Settings().SetInt("positionX_" + std::to_string(id) + "_" + picture, x);
        engine.Settings().SetInt("positionY_" + std::to_string(id) + "_" + picture, y);
    }

    engine::SceneObject* item = nullptr;
    engine::SceneObject* avatar = nullptr;
    UIProfile* view = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Button* option = nullptr;
    engine::Text* label = nullptr;
    int optionClicks = 0;
    engine::Subscription options;
};

TEST_F(ProfileViewTest, AGalleryAvatarStandsAtTheOffsetStoredForItsFileName) {
    Offset(kLia, "beach.png", 12, -8);
    struct Case {
        std::string address;
        engine::Vector2 position;
    };
    // The second case has another host and folder but the same file name, so it shares the first
    // one's offset. The third has no stored keys and goes to zero instead of staying at {3, 4}.
    const Case cases[] = {
        {kBeach, {12, -8}},
        {"https://other.example.org/x/beach.png", {12, -8}},
        {"https://cdn.example.org/avatars/1001/park.png", {0, 0}},
    };
    for (const Case& c : cases) {
        // Without this the second case would start at the {12, -8} left by the first and pass even
        // if the view did nothing.
        rect->anchoredPosition = {3, 4};
        const auto lia = Child(kLia, "Lia", c.address);
        Show(lia);
        EXPECT_EQ(rect->anchoredPosition, c.position) << c.address;
        EXPECT_EQ(avatar->GetComponent<engine::RawImage>()->texture, lia->Avatar()->PicTexture);
    }
    // Another child with the same picture has a framing of its own.
    Show(Child(7, "Max", kBeach));
    // Id 7 has no keys of its own, so the {12, -8} stored for 1001 must not show here.
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{0, 0}));

    auto* fitter = avatar->GetComponent<TovixApp::UIRatioByDevice>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->aspectMode, engine::AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The ratio is width over height, 0.5625. With the width in control, a width of 300 gives a
    // height of 300 / 0.5625, about 533.3, so the avatar has the proportions of the screen.
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 300 * 1920.0f / 1080.0f);
    // Four profiles have been shown by now, so the fitter must be reused and not added with each
    // one.
    EXPECT_EQ(avatar->GetComponents<TovixApp::UIRatioByDevice>().size(), 1u);
}

TEST_F(ProfileViewTest, BuiltInAvatarsAndTheEditorKeepThePicturesPlace) {
    Offset(kLia, "beach.png", 12, -8);
    // An offset is stored for this very picture, so only the edition flag can be what keeps the
    // avatar at {3, 4} and without a fitter.
    Show(Child(kLia, "Lia", kBeach), true);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{3, 4}));
    EXPECT_EQ(avatar->GetComponent<TovixApp::UIRatioByDevice>(), nullptr);

    // Stored on purpose: a built-in avatar must ignore even an existing offset, which shows that
    // the kind of address decides and not the lack of a key.
    Offset(kLia, "avatar_3", 50, 50);
    Show(Child(kLia, "Lia", "Avatars/Default/avatar_3"));
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{3, 4}));
    EXPECT_EQ(avatar->GetComponent<TovixApp::UIRatioByDevice>(), nullptr);
}

TEST_F(ProfileViewTest, TheShownAvatarIsFollowedAsItChanges) {
    Offset(kLia, "beach.png", 12, -8);
    Offset(kLia, "park.png", -20, 6);
    const auto lia = Child(kLia, "Lia", kBeach);
    const auto max = Child(7, "Max", kBeach);
    Show(lia);

    // A new gallery picture arrives, then the child goes back to a built-in avatar.
    auto park = Texture();
    // The picture gets its new address and texture before the event is raised, since the view
    // works out the offset from the address: read too early, it would still be that of beach.png,
    // {12, -8}.
    lia->Avatar()->UpdatePicture(Uri("https://cdn.example.org/avatars/1001/park.png"), park);
    lia->Avatar()->PictureUpdated.Raise(park);
    EXPECT_EQ(avatar->GetComponent<engine::RawImage>()->texture, park);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-20, 6}));
    lia->Avatar()->UpdatePicture(Uri("Avatars/Default/avatar_1"), Texture());
    lia->Avatar()->PictureUpdated.Raise(lia->Avatar()->PicTexture);
    // The avatar stood at {-20, 6} just before, so the view has to remember the place it had
    // before the first framing in order to return to {3, 4}.
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{3, 4})) << "a built-in avatar stands unframed";

    // The editor stored a new framing: a reload shows it.
    lia->Avatar()->UpdatePicture(Uri(kBeach), Texture());
    // No event is raised for this change, so the new offset shows only through the reload that
    // follows.
    Offset(kLia, "beach.png", 30, 30);
    view->ReloadAvatar();
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{30, 30}));

    // Only the profile shown last is followed, and nothing once the view is gone.
    Show(max);
    const auto stale = Texture();
    lia->Avatar()->PictureUpdated.Raise(stale);
    EXPECT_NE(avatar->GetComponent<engine::RawImage>()->texture, stale);
    engine.Destroy(*item);
    // Lets the engine carry out the destruction. The raise after it has no expectation: the test
    // passes if the event no longer reaches the destroyed view.
    Frames(1);
    max->Avatar()->PictureUpdated.Raise(Texture());
}

// Two views show one profile here, the fixture's and the editor's. Validating in the editor must
// store the framing and also move the fixture's avatar, without the test asking for a reload.
TEST_F(ProfileViewTest, TheAvatarEditorsFramingReachesTheShownPicture) {
    const auto lia = Child(kLia, "Lia", kBeach);
    Show(lia);
    auto& editorObject = engine.CreateObject("AvatarEditor");
    // Kept hidden until the editor has its avatar and scroll area, so that it is first enabled
    // with both in place.
    editorObject.SetActive(false);
    auto& scroll = editorObject.CreateChild("Scroll").AddComponent<engine::ScrollRect>();
    auto& content = scroll.Object().CreateChild("Content").AddComponent<engine::RectTransform>();
    scroll.content = content.WeakFromThis<engine::RectTransform>();
    auto& edited = UIProfilCircle::ProfileItemTemplate()(editorObject);
    auto* editedView = edited.FindChild("Frame")->FindChild("Avatar")->GetComponent<UIProfile>();
    // Empty handles mean that no option button and no label go with this view.
    editedView->SetProfile(lia, {}, {}, true);
    auto& editor = editorObject.AddComponent<TovixApp::UIEditAvatar>();
    editor.avatar = editedView->Object().GetComponent<engine::RawImage>()->WeakFromThis<engine::RawImage>();
    editor.scoll = scroll.WeakFromThis<engine::ScrollRect>();
    editorObject.SetActive(true);

    // The place of the scrolled content is what becomes the offset, so {-14, 9} here is expected
    // unchanged on the other view's avatar.
    content.anchoredPosition = {-14, 9};
    editor.ValidEdition();
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-14, 9}));
}

TEST_F(ProfileViewTest, NamesItsObjectsAndLabelsAndAnswersAsAnAvatarView) {
    Show(Child(kLia, "Lia", kBeach));
    EXPECT_EQ(avatar->Name(), "Lia");
    EXPECT_EQ(item->Name(), "Lia");
    // The avatar and the item's root take the child's name, but the frame between them must not,
    // as it is looked up by name.
    EXPECT_EQ(item->FindChild("Frame")->Name(), "Frame");
    EXPECT_EQ(label->text, "Lia");
    EXPECT_EQ(item->FindChild("Name")->GetComponent<engine::Text>()->text, "Lia");
    const TovixApp::IAvatarView& asView = *view;
    EXPECT_EQ(asView.AvatarProfileID(), kLia);
    EXPECT_EQ(asView.AvatarPictureAddress(), kBeach);
}

TEST_F(ProfileViewTest, ATapUnderTheLocalProfileKeepsItCurrentAndStillRunsTheOptionButton) {
    connector->CreateLocalProfile("Lou", "6");
    Show(Child(kLia, "Lia", kBeach));
    ASSERT_TRUE(item->GetComponent<engine::Button>()->Click());
    // The shown child is Lia, yet the current profile is still the local one after the tap: only
    // the option button's click went through.
    EXPECT_TRUE(connector->CurrentProfile()->IsLocal());
    EXPECT_EQ(optionClicks, 1);
    // A second SetProfile moves the tap, it does not add one.
    Show(Child(kLia, "Lia", kBeach));
    item->GetComponent<engine::Button>()->Click();
    // One click for each tap gives 2. A handler left over from the first SetProfile would have
    // made it 3.
    EXPECT_EQ(optionClicks, 2);
}

TEST_F(ProfileViewTest, ATapMakesTheProfileCurrent) {
    PhoneAccount(true, "Ada");
    auto& store = Backend().Store();
    // Ben is added before the connection, so that the account already holds him when its profiles
    // are loaded.
    const std::int64_t ben = store.AddProfile(*store.FindAccountByEmail(email), "Ben", 8);
    connector->ConnectOnStart();
    Frames(2);
    ASSERT_EQ(connector->CurrentProfile()->Name(), "Ada");
    // The shown profile is an object built by the test with the id from the store, so the switch
    // can only go by id.
    view->SetProfile(Child(ben, "Ben", kBeach), {}, {}, false);
    item->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(connector->CurrentProfile()->ID(), ben);
}

// The event follows the current profile's avatar and not the shown one: Lia's picture comes from
// the gallery throughout, while the answers go from nothing to "default" to "gallery".
TEST_F(ProfileViewTest, TheOptionButtonTellsTheCurrentAvatarsKind) {
    auto& byAvatar = option->Object().AddComponent<TovixApp::UIButtonEventByAvatar>();
    std::string heard;
    byAvatar.OnclickWithDefautAvatar.Add([&heard] { heard += "default "; });
    byAvatar.OnclickWithGalleryAvatar.Add([&heard] { heard += "gallery "; });
    Show(Child(kLia, "Lia", kBeach));
    // Taps the item and not the option button itself. The text is cleared first, so each answer
    // holds just the events of that tap.
    const auto tap = [&] {
        heard.clear();
        item->GetComponent<engine::Button>()->Click();
        return heard;
    };
    EXPECT_EQ(tap(), "") << "no current profile";
    connector->CreateLocalProfile("Lou", "6");
    EXPECT_EQ(tap(), "default ");
    // Changing the address alone turns the answer, with no event raised, so the kind is read at
    // the time of the tap.
    connector->CurrentProfile()->Avatar()->PicUri = Uri(kBeach);
    EXPECT_EQ(tap(), "gallery ");
    EXPECT_EQ(optionClicks, 0) << "the events replace the button's own click";
}

TEST_F(ProfileViewTest, GameSelectionShowsAFreshPictureOfTheCurrentProfileWhenConnected) {
    auto& screen = engine.CreateObject("GameSelection");
    // Hidden while its fields are filled, because the picture is made on enabling and needs the
    // template, the button and the label by then.
    screen.SetActive(false);
    auto& selection = screen.AddComponent<TovixApp::UIprofileGameSelection>();
    selection.pictureTemplate = UIProfilCircle::ProfileItemTemplate();
    selection.galleryButton = option->WeakFromThis<engine::Button>();
    selection.ProfileName = label->WeakFromThis<engine::Text>();
    screen.SetActive(true);
    EXPECT_TRUE(selection.Picture().expired()) << "not connected";

    screen.SetActive(false);
    connector->CreateLocalProfile("Lou", "6");
    screen.SetActive(true);
    // A weak handle, so it can show later that the first picture was really destroyed.
    const auto first = selection.Picture();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(label->text, "Lou");
    screen.SetActive(false);
    screen.SetActive(true);
    // The old picture goes away with this frame. The single child checked below shows that
    // pictures do not pile up with each enabling.
    Frames(1);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(screen.Children().size(), 1u);
    // The replacement must be wired like the first one, so its tap still reaches the gallery
    // button.
    selection.Picture().lock()->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(optionClicks, 1);
}

} // namespace
