// The avatar framing editor: offsets stored per profile and picture file name, in picture
// pixels through the scroll view's horizontal scale, rounded halves to even.

#include "app/home/UIEditAvatar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/home/IAvatarView.h"
#include "engine/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using TovixApp::IAvatarView;
using TovixApp::UIEditAvatar;

constexpr float frame = 1.0f / 60;
constexpr std::int64_t kProfile = 4242;
// The query after the question mark must not end up in the settings keys, which use only boy.png.
const std::string kBoy = "https://cdn.example.org/avatars/4242/boy.png?v=3";
const std::string kBeach = "https://cdn.example.org/avatars/4242/beach.jpg";

// Serves the profile and address a test sets and counts the reloads the editor asks for.
class AvatarView : public engine::Component, public IAvatarView {
public:
    std::int64_t AvatarProfileID() const override { return id; }
    std::string AvatarPictureAddress() const override { return address; }
    void ReloadAvatar() override { ++reloads; }

    std::int64_t id = kProfile;
    std::string address = kBoy;
    int reloads = 0;
};

// The editor starts closed with one avatar view inside it; two more stand outside, one shown and
// one hidden, to tell which views a validation redraws.
class UIEditAvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        tools = &engine.CreateObject("ToolScreen");
        tools->SetActive(false);
        auto& editorObject = engine.CreateObject("AvatarEditor");
        // Kept inactive while it is built, so the editor's references are all set before Open
        // enables it for the first time.
        editorObject.SetActive(false);
        auto& scrollObject = editorObject.CreateChild("Scroll");
        // Only the horizontal scale counts, on both axes.
        scrollObject.localScale = {2, 3, 1};
        auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
        content = &scrollObject.CreateChild("Content").AddComponent<engine::RectTransform>(
            engine::Vector2{300, 300});
        scroll.content = content->WeakFromThis<engine::RectTransform>();
        auto& avatarObject = editorObject.CreateChild("Avatar");
        auto& image = avatarObject.AddComponent<engine::RawImage>();
        view = &avatarObject.AddComponent<AvatarView>();
        editor = &editorObject.AddComponent<UIEditAvatar>();
        editor->avatar = image.WeakFromThis<engine::RawImage>();
        editor->toolScreen = tools->Handle();
        editor->scoll = scroll.WeakFromThis<engine::ScrollRect>();

        home = &engine.CreateObject("Home").AddComponent<AvatarView>();
        hidden = &engine.CreateObject("HiddenParentZone").AddComponent<AvatarView>();
        hidden->Object().SetActive(false);
        engine.Tick(frame);
    }

    // Shows the editor and runs one frame, after which the tests expect the content to be at its
    // stored offset.
    void Open() {
        editor->Object().SetActive(true);
        engine.Tick(frame);
    }

    engine::Engine engine;
    engine::SceneObject* tools = nullptr;
    engine::RectTransform* content = nullptr;
    AvatarView* view = nullptr;
    AvatarView* home = nullptr;
    AvatarView* hidden = nullptr;
    UIEditAvatar* editor = nullptr;
};

TEST(UIEditAvatarRoundingTest, HalvesGoToTheEvenNumber) {
    struct Case {
        float value;
        int rounded;
    };
    // Exact halves go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4 and
    // -1.5 gives -2. Values beyond the int range stop at its limit and NaN gives 0, because
    // converting either directly to int is undefined behaviour.
    const Case cases[] = {{0.5f, 0},         {1.5f, 2},  {2.5f, 2},
                          {3.5f, 4},         {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2},       {2.49f, 2}, {2.51f, 3},
                          {-7.25f, -7},      {0, 0},     {1e20f, std::numeric_limits<int>::max()},
                          {std::nanf(""), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UIEditAvatar::RoundHalfToEven(c.value), c.rounded) << c.value;
    }
}

TEST(UIEditAvatarKeysTest, TheFramingIsKeyedByTheProfileAndThePicturesFileName) {
    struct Case {
        std::string address;
        std::string name;
    };
    // The name is what follows the last slash, cut at a query or fragment. An address without a
    // slash is its own name, and an empty one gives an empty name rather than failing.
    const std::vector<Case> cases{
        {kBoy, "boy.png"},
        {"https://cdn.example.org/a/b/girl.png#top", "girl.png"},
        {"Avatars/Default/avatar_3", "avatar_3"},
        {"Avatars/Default/avatar_3?x", "avatar_3"},
        {"avatar_1", "avatar_1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIEditAvatar::PictureName(c.address), c.name) << c.address;
    }
    EXPECT_EQ(UIEditAvatar::PositionXKey(kProfile, kBoy), "positionX_4242_boy.png");
    EXPECT_EQ(UIEditAvatar::PositionYKey(kProfile, kBoy), "positionY_4242_boy.png");
}

TEST_F(UIEditAvatarTest, ValidatingStoresTheOffsetInPicturePixelsAndRedrawsEveryShownAvatar) {
    Open();
    // The horizontal scale of 2 applies to both axes: 10.25 becomes 20.5 and rounds to the even
    // 20, -3.75 becomes -7.5 and rounds to -8. Using the vertical scale of 3 would give -11 for y.
    content->anchoredPosition = {10.25f, -3.75f};

    editor->ValidEdition();

    // The default of 99 is returned when the key is absent, so a missing write can't pass for a
    // stored value.
    EXPECT_EQ(engine.Settings().GetInt("positionX_4242_boy.png", 99), 20); // 20.5
    EXPECT_EQ(engine.Settings().GetInt("positionY_4242_boy.png", 99), -8); // -7.5
    EXPECT_TRUE(tools->ActiveSelf());
    EXPECT_FALSE(editor->Object().ActiveSelf());
    // Only views active at the time of the validation are reloaded, and each just once.
    EXPECT_EQ(home->reloads, 1);
    EXPECT_EQ(hidden->reloads, 0);
    // The editor's own view went away with it.
    EXPECT_EQ(view->reloads, 0);
}

TEST_F(UIEditAvatarTest, OpeningPlacesThePictureAtItsOwnStoredOffsetOnly) {
    engine.Settings().SetInt("positionX_4242_boy.png", 30);
    engine.Settings().SetInt("positionY_4242_boy.png", -12);
    Open();
    // Opening divides by the same scale that storing multiplies by: 30 / 2 = 15 and -12 / 2 = -6.
    EXPECT_EQ(content->anchoredPosition, (engine::Vector2{15, -6}));

    // Another picture of the same profile, then another profile with the same picture.
    struct Case {
        std::int64_t id;
        std::string address;
        engine::Vector2 position;
    };
    // A picture or profile without stored values goes to zero. The last case finds the first
    // offset again because the folder is not part of the key: two pictures with the same file name
    // share their framing within a profile.
    const std::vector<Case> cases{
        {kProfile, kBeach, {0, 0}},
        {7, kBoy, {0, 0}},
        {kProfile, "https://cdn.example.org/elsewhere/boy.png", {15, -6}},
    };
    for (const auto& c : cases) {
        editor->Object().SetActive(false);
        // Neither expected position is {1, 1}, so the zero cases prove that opening writes the
        // position instead of leaving it alone.
        content->anchoredPosition = {1, 1};
        view->id = c.id;
        view->address = c.address;
        Open();
        EXPECT_EQ(content->anchoredPosition, c.position) << c.id << " " << c.address;
    }
}

TEST_F(UIEditAvatarTest, AStoredFramingComesBackAsItWasLeft) {
    Open();
    // Doubled, these are the whole numbers -82 and 35, so rounding loses nothing and the exact
    // comparison below holds. An offset such as 10.25 would come back as 10.
    content->anchoredPosition = {-41, 17.5f};
    editor->ValidEdition();
    engine.Tick(frame);
    // Moved away so that the final position can only come from the settings.
    content->anchoredPosition = {0, 0};

    Open();

    EXPECT_EQ(content->anchoredPosition, (engine::Vector2{-41, 17.5f}));
}

// With a zero scale, opening would divide by zero and validating would store 0 for any offset, so
// both leave the values alone. Validating must still close the editor and bring back the tool
// screen, or the user would be stuck in it.
TEST_F(UIEditAvatarTest, AScrollViewScaledToNothingStoresAndMovesNothing) {
    // Only x is zero, which is enough because the other scales are not used.
    editor->scoll.lock()->Object().localScale = {0, 1, 1};
    engine.Settings().SetInt("positionX_4242_boy.png", 30);
    content->anchoredPosition = {5, 5};
    Open();
    EXPECT_EQ(content->anchoredPosition, (engine::Vector2{5, 5}));

    editor->ValidEdition();

    // The earlier 30 must survive; 5 * 0 would have replaced it with 0.
    EXPECT_EQ(engine.Settings().GetInt("positionX_4242_boy.png"), 30);
    EXPECT_FALSE(engine.Settings().HasKey("positionY_4242_boy.png"));
    EXPECT_TRUE(tools->ActiveSelf());
    EXPECT_FALSE(editor->Object().ActiveSelf());
    // With nothing stored there is nothing to redraw, so even the shown view is not reloaded.
    EXPECT_EQ(home->reloads, 0);
}

} // namespace
