// The home carousel over the simulated phone's account: the row laid out and centred on the
// current profile, the 12-frame slide with its button lock, the swipes it ignores, and a tap.

#include "app/home/UIProfilCircle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../startup/AppFixture.h"
#include "CarouselProbe.h"
#include "app/home/GestureRecognizer.h"
#include "app/home/UIProfile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

using TovixApp::SwipeDirection;
using TovixApp::UIProfilCircle;

using carousel_test::kChildren;
using carousel_test::RowCase;

// Gives analytics a fixed id, so the front does not depend on the account under test.
struct NoProfile : TovixCore::Analytics::ICurrentProfileID {
    std::string CurrentProfileIDOrDefault() const override { return "offlinedata"; }
};

// A home canvas holding the carousel (inactive until Show) with its add item, a creation panel
// and a secret menu, both hidden, and the analytics front.
class CarouselTest : public startup_test::AppFixture {
protected:
    CarouselTest() {
        AddReceiver();
        // The front is created under its well-known object name and handed a web client, whose
        // recorded hits the tests count through Sent.
        auto& front =
            engine.CreateObject(::AnalyticsSendEvent::ObjectName).AddComponent<::AnalyticsSendEvent>();
        front.InjectBindings(std::make_shared<platform::ProductAnalyticsClient>(),
                             std::make_shared<NoProfile>());
        web = &engine.CreateObject("GoogleAnalytics").AddComponent<platform::WebAnalyticsClient>();
        front.googleAnalytics = web->WeakFromThis<platform::WebAnalyticsClient>();
        auto& object = engine.CreateObject("Carousel");
        object.AddComponent<engine::RectTransform>(engine::Vector2{1080, 600});
        // Inactive before the carousel is added, so the row is not built until Show, after the
        // test has set up its account.
        object.SetActive(false);
        carousel = &object.AddComponent<UIProfilCircle>();
        carousel->itemTemplate = UIProfilCircle::ProfileItemTemplate();
        // The add item is a child that exists beforehand, not one the carousel builds from its
        // template, so it has to survive every rebuild of the row.
        auto& add = object.CreateChild("AddProfile");
        add.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        add.AddComponent<engine::Button>();
        carousel->addItem = add.Handle();
        creation = &engine.CreateObject("CreateProfilePanel");
        creation->SetActive(false);
        secret = &engine.CreateObject("SecretMenu");
        secret->SetActive(false);
        carousel->creatProfilePanel = creation->Handle();
        carousel->secretMenu = secret->Handle();
        chosen = carousel->onProfilChoose.Connect([this] { ++choices; });
    }

    // The first `count` children on a signed-in account, the one at `current` current.
    void Account(std::size_t count, std::size_t current) {
        // The ids come back in the order of the children, so ids[i] belongs to the item at place i
        // of the row.
        ids = SignedInFamily({kChildren.begin(), kChildren.begin() + static_cast<std::ptrdiff_t>(count)},
                             current);
        ASSERT_EQ(connector->CurrentProfile()->ID(), ids[current]);
    }

    // Enabling builds the row, and one frame passes so that a test sees it settled.
    void Show() {
        carousel->Object().SetActive(true);
        Frames(1);
    }

    std::vector<float> Xs() const { return carousel_test::Xs(carousel->Items()); }
    std::vector<float> Scales() const { return carousel_test::Scales(carousel->Items()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto* item : carousel->Items()) {
            names.push_back(item->Name());
        }
        return names;
    }
    // True only if no item can be pressed, the add item included; one free button is enough for
    // false. An empty row also counts as locked, so it says something only once the row is built.
    bool Locked() const {
        for (auto* item : carousel->Items()) {
            if (item->GetComponent<engine::Button>()->interactable) {
                return false;
            }
        }
        return true;
    }
    int Sent(const std::string& action) const {
        int count = 0;
        for (const auto& hit : web->EventHits()) {
            count += hit.action == action ? 1 : 0;
        }
        return count;
    }

    UIProfilCircle* carousel = nullptr;
    engine::SceneObject* creation = nullptr;
    engine::SceneObject* secret = nullptr;
    platform::WebAnalyticsClient* web = nullptr;
    std::vector<std::int64_t> ids;
    int choices = 0;
    engine::Subscription chosen;
};

class CarouselRows : public CarouselTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CarouselRows, TheCurrentProfileStandsCentredAndLarger) {
    const RowCase& c = GetParam();
    Account(c.profiles, c.current);
    Show();
    // An item's x is its distance in places from the current one times 360: with the second of two
    // profiles current, the places 0, 1 and 2 give -360, 0 and 360. The add item takes the place
    // after the last profile.
    EXPECT_EQ(Xs(), c.xs);
    EXPECT_EQ(Scales(), c.scales);
    EXPECT_EQ(carousel->CurrentIndex(), static_cast<std::int32_t>(c.current));
    // There is no previous index until the first move, whatever profile the row opens on.
    EXPECT_EQ(carousel->LastIndex(), -1);
    std::vector<std::string> names(kChildren.begin(), kChildren.begin() + static_cast<long>(c.profiles));
    names.push_back("AddProfile");
    EXPECT_EQ(Names(), names);
}

// Each case lists one more position and scale than it has profiles, because the add item closes
// the row. The centred item has scale 0.85, the others 0.5, and the add item is never centred on
// opening.
INSTANTIATE_TEST_SUITE_P(
    Home, CarouselRows,
    ::testing::Values(RowCase{"One", 1, 0, {0, 360}, {0.85f, 0.5f}},
                      RowCase{"TwoFirstCurrent", 2, 0, {0, 360, 720}, {0.85f, 0.5f, 0.5f}},
                      RowCase{"TwoSecondCurrent", 2, 1, {-360, 0, 360}, {0.5f, 0.85f, 0.5f}},
                      RowCase{"ThreeFirstCurrent", 3, 0, {0, 360, 720, 1080}, {0.85f, 0.5f, 0.5f, 0.5f}},
                      RowCase{"ThreeSecondCurrent", 3, 1, {-360, 0, 360, 720}, {0.5f, 0.85f, 0.5f, 0.5f}},
                      RowCase{"ThreeThirdCurrent", 3, 2, {-720, -360, 0, 360}, {0.5f, 0.5f, 0.85f, 0.5f}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(CarouselTest, NotConnectedShowsOnlyTheAddItemAsItWas) {
    auto& add = *carousel->addItem.lock();
    // An odd position that no layout would give, so any attempt to place the add item without an
    // account would show.
    add.GetComponent<engine::RectTransform>()->anchoredPosition = {5, 7};
    Show();
    EXPECT_TRUE(carousel->Items().empty());
    EXPECT_EQ(add.GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vector2{5, 7}));
    EXPECT_EQ(carousel->Object().Children().size(), 1u);
}

TEST_F(CarouselTest, ShowingAgainRebuildsTheRowAroundTheNewCurrentProfileKeepingTheAddItem) {
    Account(3, 0);
    Show();
    // The current profile is changed behind the carousel's back while it is visible; hiding and
    // showing makes it read the account again.
    connector->SetCurrentProfile(ids[2]);
    carousel->Object().SetActive(false);
    Show();
    EXPECT_EQ(Xs(), (std::vector<float>{-720, -360, 0, 360}));
    EXPECT_EQ(carousel->CurrentIndex(), 2);
    // Three profiles and the add item. If the first build were left standing, its three items
    // would come on top and make seven.
    EXPECT_EQ(carousel->Object().Children().size(), 4u) << "the first build's items are gone";
    EXPECT_EQ(Names().back(), "AddProfile");
}

TEST_F(CarouselTest, WithoutAddItemTheRowEndsOnTheLastProfile) {
    // Set before Show, since the row is laid out at that moment. With no add item the second
    // profile is the last place, so Next has nowhere to go and starts no slide.
    carousel->canAddProfile = false;
    Account(2, 1);
    Show();
    EXPECT_EQ(Xs(), (std::vector<float>{-360, 0}));
    carousel->Next();
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_FALSE(carousel->IsAnimating());
}

TEST_F(CarouselTest, NextSlidesOnePlaceInTwelveFramesWithTheButtonsLocked) {
    Account(3, 0);
    Show();
    carousel->Next();
    EXPECT_EQ(carousel->CurrentIndex(), 1);
    EXPECT_EQ(carousel->LastIndex(), 0);
    EXPECT_TRUE(carousel->IsAnimating());
    EXPECT_TRUE(Locked());
    // The slide covers 360 units in twelve steps of 30, and Next takes the first step itself,
    // before any frame has passed.
    EXPECT_EQ(Xs(), (std::vector<float>{-30, 330, 690, 1050}));
    EXPECT_EQ(Sent("HomeProfile_Change"), 1);

    Frames(5); // half way: 6 steps of 30
    EXPECT_EQ(Xs(), (std::vector<float>{-180, 180, 540, 900}));
    // After six of twelve steps the scales meet half way between 0.5 and 0.85, one item growing
    // while the other shrinks.
    EXPECT_FLOAT_EQ(Scales()[1], 0.675f);
    EXPECT_FLOAT_EQ(Scales()[0], 0.675f);
    carousel->Next();
    carousel->Before();
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "moves during a slide are ignored";

    // Six more steps complete the twelve and the row stands in place, but the lock is still on; it
    // takes one further step to notice the arrival and free the buttons.
    Frames(6);
    EXPECT_EQ(Xs(), (std::vector<float>{-360, 0, 360, 720}));
    EXPECT_EQ(Scales(), (std::vector<float>{0.5f, 0.85f, 0.5f, 0.5f}));
    EXPECT_TRUE(Locked()) << "released on the step that finds the item centred";
    Frames(1);
    EXPECT_FALSE(carousel->IsAnimating());
    for (auto* item : carousel->Items()) {
        EXPECT_TRUE(item->GetComponent<engine::Button>()->interactable) << item->Name();
    }

    // The step taken by the call and the twelve frames make thirteen, so the row has arrived and
    // the lock is already off at the checks below.
    carousel->Before();
    Frames(12);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 360, 720, 1080}));
    EXPECT_EQ(Scales(), (std::vector<float>{0.85f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(carousel->LastIndex(), 1);
    EXPECT_FALSE(Locked());
    // One hit for each move that took place; the two calls ignored during the slide sent none.
    EXPECT_EQ(Sent("HomeProfile_Change"), 2);
}

TEST_F(CarouselTest, HidingMidSlideLeavesNoLockBehind) {
    Account(2, 0);
    Show();
    carousel->Next();
    Frames(3);
    carousel->Object().SetActive(false);
    EXPECT_FALSE(carousel->IsAnimating());
    Show();
    // The move is forgotten: sliding changes only the view, not the current profile, so the
    // rebuilt row is centred on the first child again.
    EXPECT_EQ(Xs(), (std::vector<float>{0, 360, 720}));
    carousel->Next();
    EXPECT_EQ(carousel->CurrentIndex(), 1);
}

TEST_F(CarouselTest, SwipesMoveTheRowExceptAtItsEndsDuringASlideOrUnderAPanel) {
    Account(2, 0);
    Show();
    // Raises the shared swipe event and then runs thirteen frames, enough for a slide to finish
    // and release its lock, so that each swipe meets a resting row.
    const auto swipe = [this](SwipeDirection direction) {
        TovixApp::GestureRecognizer::OnSwipe.Raise(direction);
        Frames(13);
        return carousel->CurrentIndex();
    };
    EXPECT_EQ(swipe(SwipeDirection::Right), 0) << "nothing before the first";
    EXPECT_EQ(swipe(SwipeDirection::Up), 0);
    EXPECT_EQ(swipe(SwipeDirection::Down), 0);
    EXPECT_EQ(swipe(SwipeDirection::Left), 1);
    // Index 2 is the add item: with two profiles it comes after 0 and 1, and it can be centred
    // like any profile.
    EXPECT_EQ(swipe(SwipeDirection::Left), 2);
    EXPECT_EQ(swipe(SwipeDirection::Left), 2) << "nothing after the add item";
    EXPECT_EQ(Xs(), (std::vector<float>{-720, -360, 0}));

    // The swipe to the right would be possible from index 2, so staying there is due to the
    // visible panel alone.
    for (engine::SceneObject* panel : {creation, secret}) {
        panel->SetActive(true);
        EXPECT_EQ(swipe(SwipeDirection::Right), 2) << panel->Name();
        panel->SetActive(false);
    }
    // Raised without a frame in between, so the second swipe finds the slide of the first still
    // running: 2 goes to 1 and not to 0.
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Right);
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Right);
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "the second swipe came during the slide";
    Frames(13);

    carousel->Object().SetActive(false);
    TovixApp::GestureRecognizer::OnSwipe.Raise(SwipeDirection::Left);
    EXPECT_EQ(carousel->CurrentIndex(), 1) << "a hidden carousel does not listen";
    // Three swipes moved the row, 0 to 1, 1 to 2 and 2 to 1. Those at an end, up or down, under a
    // panel, during a slide or while hidden sent nothing.
    EXPECT_EQ(Sent("HomeProfile_Change"), 3);
}

TEST_F(CarouselTest, ATapMakesThatProfileCurrentOnce) {
    Account(3, 0);
    Show();
    // Ben stands beside the centre, not in it: a tap chooses an item without sliding to it first.
    auto* ben = carousel->Items()[1];
    EXPECT_EQ(ben->FindChild("Name")->GetComponent<engine::Text>()->text, "Ben");
    ASSERT_TRUE(ben->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(connector->CurrentProfile()->ID(), ids[1]);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(Sent("HomeProfile_GoGame"), 1);

    carousel->Next();
    // A locked button refuses the click and returns false, so the number of choices stays at 1.
    EXPECT_FALSE(carousel->Items()[0]->GetComponent<engine::Button>()->Click()) << "locked by the slide";
    EXPECT_EQ(choices, 1);
}

} // namespace
