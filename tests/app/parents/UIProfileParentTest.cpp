// The parents' profile picture: its name, the avatar at its stored framing (not for built-in
// avatars), an avatar that changes or is reframed by the avatar editor, and a tap.

#include "app/parents/UIProfileParent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../startup/AppFixture.h"
#include "app/home/UIEditAvatar.h"
#include "app/home/UIRatioByDevice.h"
#include "app/parents/UIProfileCircleParent.h"
#include "bridge/pictures/Picture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/profiles/TovixProfile.h"

namespace {

using TovixApp::UIProfileParent;

// The query is part of the address but not of the stored key: the framing is found under
// "beach.png", without "?v=2".
const std::string kBeach = "https://cdn.example.org/avatars/1001/beach.png?v=2";

std::shared_ptr<engine::Texture2D> Texture() {
    return std::make_shared<engine::Texture2D>(4, 4);
}

// Takes one item from the carousel's own template, so the view is tested with the objects and
// components it has in the row. No account is needed until the tap test; the other tests make
// their profiles directly.
class ParentPicture : public startup_test::AppFixture {
protected:
    ParentPicture() {
        AddReceiver();
        auto& item = TovixApp::UIProfileCircleParent::ProfileItemTemplate()(engine.CreateObject("Row"));
        // Found by its template name now, because SetProfile renames this object to the child's
        // name; the pointers kept here go on working after that.
        avatar = item.FindChild("Frame")->FindChild("Avatar");
        view = avatar->GetComponent<UIProfileParent>();
        rect = avatar->GetComponent<engine::RectTransform>();
    }
    // Each call makes a new picture with a new texture, so comparing texture pointers tells which
    // profile is shown.
    std::shared_ptr<Havlora::TovixProfile> Child(std::int64_t id, const std::string& address) const {
        return std::make_shared<Havlora::TovixProfile>(
            id, 6, "Lia", std::make_shared<Picture>(Texture(), PictureType::Avatar, Uri(address)), "yellow");
    }
    // Writes the framing as two integers under keys made of the profile id and the picture's name,
    // such as positionX_1001_beach.png.
    void Offset(std::int64_t id, const std::string& picture, int x, int y) {
        engine.Settings().SetInt("positionX_" + std::to_string(id) + "_" + picture, x);
        engine.Settings().SetInt("positionY_" + std::to_string(id) + "_" + picture, y);
    }

    engine::SceneObject* avatar = nullptr;
    UIProfileParent* view = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(ParentPicture, AGalleryAvatarStandsAtItsStoredFramingABuiltInOneDoesNot) {
    Offset(1001, "beach.png", 12, -8);
    const auto lia = Child(1001, kBeach);
    view->SetProfile(lia);
    EXPECT_EQ(avatar->Name(), "Lia");
    EXPECT_EQ(avatar->FindChild("Name")->GetComponent<engine::Text>()->text, "Lia");
    EXPECT_EQ(avatar->GetComponent<engine::RawImage>()->texture, lia->Avatar()->PicTexture);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{12, -8}));
    auto* fitter = avatar->GetComponent<TovixApp::UIRatioByDevice>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->aspectMode, engine::AspectRatioFitter::AspectMode::WidthControlsHeight);

    // A fresh item, since the first one already carries the fitter and the offset of its gallery
    // avatar.
    auto& other = TovixApp::UIProfileCircleParent::ProfileItemTemplate()(engine.CreateObject("Other"));
    auto* builtIn = other.FindChild("Frame")->FindChild("Avatar");
    builtIn->GetComponent<engine::RectTransform>()->anchoredPosition = {3, 4};
    // An offset is stored for the built-in avatar too, so a position that stays at {3, 4} proves
    // that it is ignored and not merely absent.
    Offset(7, "avatar_3", 50, 50);
    builtIn->GetComponent<UIProfileParent>()->SetProfile(Child(7, "Avatars/Default/avatar_3"));
    EXPECT_EQ(builtIn->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{3, 4}));
    EXPECT_EQ(builtIn->GetComponent<TovixApp::UIRatioByDevice>(), nullptr);
}

TEST_F(ParentPicture, FollowsItsAvatarAndTheEditorsFraming) {
    const auto lia = Child(1001, kBeach);
    view->SetProfile(lia);
    const auto park = Texture();
    // The picture gets its new texture first, and then the event tells the view, which shows it
    // without another SetProfile.
    lia->Avatar()->UpdatePicture(Uri("https://cdn.example.org/avatars/1001/park.png"), park);
    lia->Avatar()->PictureUpdated.Raise(park);
    EXPECT_EQ(avatar->GetComponent<engine::RawImage>()->texture, park);

    view->SetProfile(Child(7, kBeach));
    lia->Avatar()->PictureUpdated.Raise(Texture());
    EXPECT_NE(avatar->GetComponent<engine::RawImage>()->texture, lia->Avatar()->PicTexture)
        << "the profile shown before is no longer followed";

    // The avatar editor finds this view among the avatar views and reloads it.
    view->SetProfile(lia);
    auto& editorObject = engine.CreateObject("AvatarEditor");
    // Inactive until its avatar and scroll handles are set, so the editor does not start without
    // them.
    editorObject.SetActive(false);
    auto& scroll = editorObject.CreateChild("Scroll").AddComponent<engine::ScrollRect>();
    auto& content = scroll.Object().CreateChild("Content").AddComponent<engine::RectTransform>();
    scroll.content = content.WeakFromThis<engine::RectTransform>();
    auto& edited = editorObject.CreateChild("Edited");
    edited.AddComponent<engine::RectTransform>();
    auto& editedView = edited.AddComponent<engine::RawImage>();
    // The editor's own picture shows the same profile as `view`, which lies outside the editor.
    // Only a reload of the other views can therefore move `rect`.
    edited.AddComponent<UIProfileParent>().SetProfile(lia);
    auto& editor = editorObject.AddComponent<TovixApp::UIEditAvatar>();
    editor.avatar = editedView.WeakFromThis<engine::RawImage>();
    editor.scoll = scroll.WeakFromThis<engine::ScrollRect>();
    editorObject.SetActive(true);
    content.anchoredPosition = {-14, 9};
    // Confirms the framing: the content's position {-14, 9} becomes the avatar's offset, and the
    // view in the row takes it over.
    editor.ValidEdition();
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-14, 9}));
}

TEST_F(ParentPicture, ATapMakesItsChildCurrentUnlessTheLocalProfileIs) {
    const std::int64_t account = PhoneAccount(true);
    // Ben is added before the connection so that he is in the list it loads, at index 1 behind the
    // account's first child.
    const std::int64_t ben = Backend().Store().AddProfile(account, "Ben", 5);
    connector->ConnectOnStart();
    Frames(2);
    avatar->AddComponent<engine::Button>();
    view->SetProfile(connector->Profiles()->at(1));
    ASSERT_TRUE(avatar->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(connector->CurrentProfile()->ID(), ben);

    // With a local profile in use, a tap must neither replace it nor reach the Java side: the
    // count stays at the one call made by the tap on Ben.
    connector->CreateLocalProfile("Lou", "5");
    view->OnClick();
    EXPECT_TRUE(connector->IsProfileLocal());
    EXPECT_EQ(JavaCalls("SetCurrentProfile"), 1);
}

} // namespace
