// The shop screen as the home scene builds it, driven through frames: its grid, a purchase with
// its buy button, and the seen marks when its panel is hidden.

#include "app/shop/ShopPanel.h"

#include <gtest/gtest.h>

#include "app/shop/ShopFixture.h"
#include "app/shop/UIDisplayFirstShoptItem.h"
#include "engine/container/Container.h"
#include "engine/ui/Canvas.h"
#include "game/session/GameDataManager.h"

namespace {

using namespace Havlora;
using namespace Havlora::ShopFixture;

class ShopPanelTest : public ShopTest {};

// The built screen on a canvas of the app's size, one unit a pixel, so a finger reaches the grid:
// its view spans x 60..1020 and y 40..660 from the bottom; three columns of 340-high cells
// and 20 between make nine masks 1060 high, 440 more than the view.
class ShopPanelScrollTest : public ShopTest {
protected:
    // With `firstPurchase`, the child owns no shop mask yet, as when the first item guide runs.
    UIShopPhotoBooth& Build(bool firstPurchase = false) {
        if (firstPurchase) {
            Win(Make(worlds, shop), {1, 0});
            SetDiamonds(startDiamonds);
        } else {
            MakeBank();
        }
        camera->SetAspect(0.6f);
        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
        auto& panel = canvas.CreateChild("Shop_new");
        auto& rect = panel.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        engine::Container container;
        container.Bind<ProfilePersistentDataManager>(profileData);
        UIShopPhotoBooth& booth = ShopPanel::Build(panel, container);
        shopObject = &booth.Object();
        // The cogs stand still between moves, so what a move set can be read.
        booth.left_cog.lock()->speed = 0;
        booth.right_cog.lock()->speed = 0;
        engine.Tick(frame);
        return booth;
    }

    engine::RectTransform& Content() { return *Shop().ScollItem.lock()->content.lock(); }
    void Press(engine::Vector2 at) {
        engine.GetInput().PressPointer(at);
        engine.Tick(frame);
    }
    void MoveTo(engine::Vector2 at) {
        engine.GetInput().MovePointer(at);
        engine.Tick(frame);
    }
    void Release(engine::Vector2 at) {
        engine.GetInput().ReleasePointer(at);
        engine.Tick(frame);
    }
    // Both cogs in "anim_cogs" at that normalized time.
    void ExpectCogsAt(float time, const std::string& when) {
        for (const auto* cog : {&Shop().left_cog, &Shop().right_cog}) {
            const auto state = cog->lock()->CurrentStateInfo();
            EXPECT_EQ(state.name, "anim_cogs") << when;
            EXPECT_NEAR(state.normalizedTime, time, 1e-4) << when;
        }
    }
};

TEST_F(ShopPanelScrollTest, AFingerDraggingTheGridTurnsTheCogsAndStartsOneWheelSoundAtATime) {
    UIShopPhotoBooth& booth = Build();
    auto wheel = booth.WheelAudioSource.lock();
    EXPECT_FLOAT_EQ(Content().RectSize().y, 1060);

    // As built, the screen has no wheel sounds: the cogs turn, nothing plays.
    Press({540, 200});
    MoveTo({540, 310});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 110) << "the grid moved up with the finger";
    ExpectCogsAt(0.75f, "a quarter of the way down");
    EXPECT_FALSE(wheel->IsPlaying());
    MoveTo({540, 200});
    Release({540, 200});
    ExpectCogsAt(1, "back at the top");
    EXPECT_FALSE(BuyScreenShown()) << "the drag took the press from the cell under the finger";

    booth.WheelSounds = {std::make_shared<const engine::AudioClip>("wheel", 4 * frame)};
    Press({540, 200});
    MoveTo({540, 310});
    ASSERT_TRUE(wheel->IsPlaying());
    EXPECT_FLOAT_EQ(wheel->PlaybackTime(), frame);
    MoveTo({540, 420});
    ExpectCogsAt(0.5f, "half way");
    EXPECT_FLOAT_EQ(wheel->PlaybackTime(), 2 * frame) << "not started again while it plays";
    engine.Run(2, frame);
    EXPECT_FALSE(wheel->IsPlaying()) << "the clip ended";

    // 2 pixels are 0.0045 of the way: no sound; 3 more, 0.0068 past the last move: a sound.
    MoveTo({540, 422});
    ExpectCogsAt(0.5f - 2.0f / 440, "a small move still turns the cogs");
    EXPECT_FALSE(wheel->IsPlaying());
    MoveTo({540, 425});
    EXPECT_TRUE(wheel->IsPlaying());
    EXPECT_NEAR(booth.lastMove, 0.5f - 5.0f / 440, 1e-5);

    // Past the bottom: the grid's end stays at the view's.
    MoveTo({540, 1200});
    Release({540, 1200});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 440);
    ExpectCogsAt(0, "at the bottom");
}

TEST_F(ShopPanelScrollTest, TheFirstItemGuideStopsTheGridUntilItSwitchesTheButtonsBackOn) {
    UIShopPhotoBooth& booth = Build(true);
    engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{10, 120, 50});
    auto& guideObject = engine.CreateObject("ShopGuide");
    guideObject.SetActive(false);
    auto& guide = guideObject.AddComponent<UIDisplayFirstShoptItem>();
    guide.panel = guideObject.CreateChild("Panel").Handle();
    guide.highlightTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
        return parent.CreateChild("Highlight");
    };
    guide.Shop = booth.WeakFromThis<UIShopPhotoBooth>();
    guideObject.SetActive(true);
    // Due in the shop, as the home step leaves it.
    guide.profilePrefs().SetMustDisplayFirstItemInShop(guide.profileID, 1);
    guide.OpenTutoInShop();
    engine.Tick(frame);
    ASSERT_FALSE(booth.ScollItem.lock()->Enabled());

    std::vector<engine::Vector2> moves;
    auto heard =
        booth.ScollItem.lock()->onValueChanged.Connect([&moves](engine::Vector2 at) { moves.push_back(at); });
    Press({540, 200});
    MoveTo({540, 420});
    Release({540, 420});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 0) << "the guided grid does not move";
    EXPECT_TRUE(moves.empty());

    guide.InteractableAllButtons(true);
    Press({540, 200});
    MoveTo({540, 420});
    Release({540, 420});
    EXPECT_FLOAT_EQ(Content().anchoredPosition.y, 220);
    ExpectCogsAt(0.5f, "scrolled again");
}

TEST_F(ShopPanelTest, TheBuiltScreenListsBuysAndMarksWhatWasShown) {
    MakeBank();
    camera->SetAspect(0.75f);
    engine::Container container;
    container.Bind<ProfilePersistentDataManager>(profileData);
    auto& panel = engine.CreateObject("Shop_new");
    UIShopPhotoBooth& booth = ShopPanel::Build(panel, container);
    shopObject = &booth.Object();
    engine.Tick(frame);

    EXPECT_EQ(Grid().size(), 9u);
    EXPECT_EQ(Cells().at(4)->Object().GetComponent<engine::RectTransform>()->anchoredPosition,
              (engine::Vector2{150, -530}))
        << "four columns: the fifth cell starts the second row";
    EXPECT_EQ(BadgeText(booth.notifNewMasks), "5");
    EXPECT_FALSE(BuyScreenShown());

    ClickCell("card");
    ASSERT_TRUE(BuyScreenShown());
    EXPECT_EQ(booth.priceScreenBuy.lock()->text, "60");
    ASSERT_TRUE(booth.btBuyScreenBuy.lock()->Click());
    EXPECT_EQ(SavedDiamonds(), startDiamonds - 60);
    EXPECT_EQ(booth.scoreDiamond.lock()->textComponent.lock()->text, "40");
    engine.Run(10, frame);
    EXPECT_FALSE(BuyScreenShown());

    panel.SetActive(false);
    EXPECT_EQ(Seen("card"), NotifStatus::ItemViewed);
    EXPECT_EQ(Seen("castle"), NotifStatus::NewItem);
}

} // namespace
