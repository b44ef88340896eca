// The dashboard's carousel over the simulated phone's account: the row centred on the current
// child, an empty row, a current child missing from the row, rebuilds, the 12-frame slide driven
// by swipes and arrow keys, and taps.

#include "app/parents/UIProfileCircleParent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "../home/CarouselProbe.h"
#include "../startup/AppFixture.h"
#include "app/home/GestureRecognizer.h"
#include "app/map/UIWorldMapButton.h"
#include "app/parents/UIProfileParent.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::SwipeDirection;
using TovixApp::UIProfileCircleParent;

using carousel_test::kChildren;
using carousel_test::RowCase;

// Holds one carousel, built hidden, with the name label and the parameters screen it depends on. A
// test calls Family first and Show second, because the row is built from the signed-in account
// when the carousel becomes active.
class ParentCarousel : public startup_test::AppFixture {
protected:
    ParentCarousel() {
        AddReceiver();
        auto& object = engine.CreateObject("Carousel");
        object.AddComponent<engine::RectTransform>(engine::Vector2{1080, 400});
        // Kept inactive while the template, label and screen are assigned, so that the first
        // activation, in Show, finds them all in place.
        object.SetActive(false);
        // A child the carousel did not make. It adds one to what Children() returns and shows
        // whether a rebuild removes more than its own items.
        object.CreateChild("Decoration");
        carousel = &object.AddComponent<UIProfileCircleParent>();
        carousel->itemTemplate = UIProfileCircleParent::ProfileItemTemplate();
        carousel->userName =
            engine.CreateObject("UserName").AddComponent<engine::Text>("?").WeakFromThis<engine::Text>();
        settings = &engine.CreateObject("Parameters");
        settings->SetActive(false);
        carousel->screenParameters = settings->Handle();
        chosen = carousel->onProfilChoose.Connect([this] { ++choices; });
    }

    // Signs in the first `count` names of kChildren, so `count` must not exceed that list and
    // `current` must be below `count`. The ids keep the order of the names, which lets tests use
    // one index for name, id and item. A failed ASSERT here marks the test as failed but returns
    // only from this helper.
    void Family(std::size_t count, std::size_t current) {
        ids = SignedInFamily({kChildren.begin(), kChildren.begin() + static_cast<std::ptrdiff_t>(count)},
                             current);
        ASSERT_EQ(connector->CurrentProfile()->ID(), ids[current]);
    }

    void Show() {
        carousel->Object().SetActive(true);
        Frames(1);
    }

    std::vector<float> Xs() const { return carousel_test::Xs(carousel->Items()); }
    std::vector<float> Scales() const { return carousel_test::Scales(carousel->Items()); }
    std::string Shown() const { return carousel->userName.lock()->text; }
    std::int64_t Current() const { return connector->CurrentProfile()->ID(); }
    // Counts the carousel's live direct children. Those marked destroyed are skipped, since they
    // can still be in the list.
    std::size_t Children() const {
        std::size_t alive = 0;
        for (const auto& child : carousel->Object().Children()) {
            alive += child->IsDestroyed() ? 0 : 1;
        }
        return alive;
    }
    // The key is pressed before the frame that lets the carousel react to it, so a slide has
    // already begun when this returns.
    void Press(engine::KeyCode key) {
        engine.GetInput().PressKey(key);
        Frames(1);
    }

    UIProfileCircleParent* carousel = nullptr;
    engine::SceneObject* settings = nullptr;
    std::vector<std::int64_t> ids;
    int choices = 0;
    engine::Subscription chosen;
};

class ParentCarouselRows : public ParentCarousel, public ::testing::WithParamInterface<RowCase> {};

// Places are 360 apart and counted from the current child: item i stands at (i - current) * 360.
// With three children and the third current, that gives -720, -360 and 0. The centred item has
// scale 1 and its neighbours 0.5.
TEST_P(ParentCarouselRows, TheCurrentChildStandsCentredAtFullSizeAndIsNamedUnderTheRow) {
    const RowCase& c = GetParam();
    Family(c.profiles, c.current);
    Show();
    EXPECT_EQ(Xs(), c.xs);
    EXPECT_EQ(Scales(), c.scales);
    EXPECT_EQ(carousel->CurrentIndex(), static_cast<std::int32_t>(c.current));
    // -1 means that no slide has left a place yet; a slide from 0 to 1 turns it into 0.
    EXPECT_EQ(carousel->LastIndex(), -1);
    EXPECT_EQ(Shown(), kChildren[c.current]) << "the centred child's name, not the first one's";
    EXPECT_EQ(Current(), ids[c.current]);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, ParentCarouselRows,
    ::testing::Values(RowCase{"One", 1, 0, {0}, {1}}, RowCase{"TwoSecondCurrent", 2, 1, {-360, 0}, {0.5f, 1}},
                      RowCase{"ThreeFirstCurrent", 3, 0, {0, 360, 720}, {1, 0.5f, 0.5f}},
                      RowCase{"ThreeThirdCurrent", 3, 2, {-720, -360, 0}, {0.5f, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(ParentCarousel, OneChildCannotSlide) {
    Family(1, 0);
    Show();
    // With a single item, index 0 is both the first and the last place, so neither direction has a
    // target.
    carousel->Next();
    carousel->Before();
    EXPECT_FALSE(carousel->IsAnimating());
    EXPECT_EQ(Xs(), (std::vector<float>{0}));
}

TEST_F(ParentCarousel, ItemsWithoutAViewAreLeftAsideSoTheRowMayBeEmptyOrLackTheCurrentChild) {
    Family(3, 2);
    int made = 0;
    // Cleo's item, the third made, has no view: the current child is missing from the row.
    carousel->itemTemplate = [&made](engine::SceneObject& parent) -> engine::SceneObject& {
        if (++made == 3) {
            return parent.CreateChild("Bare");
        }
        return UIProfileCircleParent::ProfileItemTemplate()(parent);
    };
    Show();
    // Only Ada and Ben remain. As Cleo, the current child, has no item, the row falls back to
    // index 0, and Ada becomes the current child in the account as well, so the row and the
    // account agree.
    EXPECT_EQ(Xs(), (std::vector<float>{0, 360}));
    EXPECT_EQ(Scales(), (std::vector<float>{1, 0.5f}));
    EXPECT_EQ(carousel->CurrentIndex(), 0);
    EXPECT_EQ(Shown(), "Ada");
    EXPECT_EQ(Current(), ids[0]) << "the centred child is the one the panels show";
    // Destroyed objects leave by the next frame, hence the frame before the children are counted.
    Frames(1);
    EXPECT_EQ(Children(), 3u) << "two items and the decoration; the item aside is gone";

    // No item has a view: nothing to centre, nothing to slide, no name.
    carousel->itemTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return parent.CreateChild("Bare");
    };
    // Hiding and showing again makes the carousel build its row anew, this time with the template
    // that yields no views.
    carousel->Object().SetActive(false);
    Show();
    EXPECT_TRUE(carousel->Items().empty());
    EXPECT_EQ(Shown(), "");
    // Each way of starting a slide is tried on the empty row, where there is no item to index.
    carousel->Next();
    carousel->Before();
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Left);
    Press(engine::KeyCode::LeftArrow);
    EXPECT_FALSE(carousel->IsAnimating());
    EXPECT_EQ(Children(), 1u);
}

TEST_F(ParentCarousel, RebuildsDestroyOnlyTheirOwnItems) {
    Family(3, 1);
    Show();
    carousel->Object().SetActive(false);
    Show();
    // Three new items and the decoration; the three items of the first row are gone.
    EXPECT_EQ(Children(), 4u);
    // Empties the row at once and builds it again only after a delay: one frame later just the
    // decoration is left, and within ten more frames the three items are back around the same
    // current child.
    carousel->clearAndInitializeProfiles();
    Frames(1);
    EXPECT_TRUE(carousel->Items().empty());
    EXPECT_EQ(Children(), 1u);
    EXPECT_NE(carousel->Object().FindChild("Decoration"), nullptr);
    Frames(10); // one second
    EXPECT_EQ(Xs(), (std::vector<float>{-360, 0, 360}));
    EXPECT_EQ(Children(), 4u);
}

TEST_F(ParentCarousel, ASwipeSlidesOnePlaceInTwelveFramesThenMakesThatChildCurrent) {
    Family(3, 0);
    Show();
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Left);
    // The index moves as soon as the slide starts, while the account's current child and the name
    // wait for its end. In between, CurrentIndex() and the current profile differ on purpose.
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_EQ(carousel->LastIndex(), 0);
    EXPECT_TRUE(carousel->IsAnimating());
    // Item buttons are switched off during the slide, so a tap cannot choose a child while the row
    // moves; they are on again once it ends.
    EXPECT_FALSE(carousel->Items()[0]->GetComponent<TovixApp::UIWorldMapButton>()->interactable);
    Frames(5);
    // Halfway: each item has gone 180 of its 360 to the left, and the scales of the leaving and
    // arriving items meet at 0.75, midway between 1 and 0.5.
    EXPECT_EQ(Xs(), (std::vector<float>{-180, 180, 540}));
    EXPECT_FLOAT_EQ(Scales()[0], 0.75f);
    EXPECT_FLOAT_EQ(Scales()[1], 0.75f);
    // After eleven frames the items stand at their final places, yet the slide is not over: the
    // twelfth frame changes the current child and the name.
    Frames(6);
    EXPECT_EQ(Xs(), (std::vector<float>{-360, 0, 360}));
    EXPECT_EQ(Current(), ids[0]) << "the current child changes only when the slide ends";
    EXPECT_EQ(Shown(), "Ada");
    Frames(1);
    EXPECT_FALSE(carousel->IsAnimating());
    EXPECT_EQ(Current(), ids[1]);
    EXPECT_EQ(Shown(), "Ben");
    EXPECT_EQ(Scales(), (std::vector<float>{0.5f, 1, 0.5f}));
    EXPECT_TRUE(carousel->Items()[0]->GetComponent<TovixApp::UIWorldMapButton>()->interactable);

    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Right);
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Right);
    Frames(12);
    EXPECT_EQ(Current(), ids[0]) << "the second swipe came during the slide";
    // Vertical swipes move nothing, and Right asks for the child before the first, which does not
    // exist.
    for (auto direction : {SwipeDirection::Up, SwipeDirection::Down, SwipeDirection::Right}) {
        TovixApp::GestureRecognizer::OnSwipe.Raise(direction);
        EXPECT_FALSE(carousel->IsAnimating());
    }
}

TEST_F(ParentCarousel, TheLeftArrowShowsTheNextChildAndTheRightArrowThePreviousOne) {
    Family(2, 0);
    Show();
    // The arrow acts like a swipe in the same direction: Left pushes the row left and brings in
    // the next child.
    Press(engine::KeyCode::LeftArrow);
    EXPECT_TRUE(carousel->IsAnimating());
    Frames(12);
    EXPECT_EQ(Current(), ids[1]);
    Press(engine::KeyCode::LeftArrow);
    EXPECT_FALSE(carousel->IsAnimating()) << "nothing after the last child";
    Press(engine::KeyCode::RightArrow);
    Frames(12);
    EXPECT_EQ(Current(), ids[0]);
}

TEST_F(ParentCarousel, WhileTheParametersShowKeysAndSwipesDoNothing) {
    Family(2, 0);
    Show();
    settings->SetActive(true);
    Press(engine::KeyCode::LeftArrow);
    // OnSwipe belongs to the recognizer class, not to one object, so the raise reaches whoever
    // listens; the carousel itself has to disregard it while the parameters show.
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Left);
    EXPECT_FALSE(carousel->IsAnimating());
    settings->SetActive(false);
    carousel->Object().SetActive(false);
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Left);
    EXPECT_EQ(carousel->CurrentIndex(), 0) << "a hidden carousel does not listen";
}

TEST_F(ParentCarousel, ATapMakesThatChildCurrentExceptDuringASlide) {
    Family(3, 0);
    Show();
    auto* cleo = carousel->Items()[2];
    // The avatar object takes the profile's name, so the path goes through "Cleo" and not through
    // the template's "Avatar".
    EXPECT_EQ(
        cleo->FindChild("Frame")->FindChild("Cleo")->FindChild("Name")->GetComponent<engine::Text>()->text,
        "Cleo");
    ASSERT_TRUE(cleo->GetComponent<TovixApp::UIWorldMapButton>()->Click());
    EXPECT_EQ(Current(), ids[2]);
    EXPECT_EQ(choices, 1);
    // The tap changed the current child but left the row where it was. Next can therefore still
    // slide; had the row been centred on Cleo, the last item, it would do nothing and the click
    // below would be accepted.
    carousel->Next();
    EXPECT_FALSE(carousel->Items()[0]->GetComponent<TovixApp::UIWorldMapButton>()->Click());
    EXPECT_EQ(choices, 1);
}

} // namespace
