// The shop screen as the home scene builds it, driven through frames: its grid, a purchase with
// its buy button, and the seen marks when its panel is hidden.

#include "app/shop/ShopPanel.h"

#include <gtest/gtest.h>

#include "app/shop/ShopFixture.h"
#include "engine/container/Container.h"

namespace {

using namespace Havlora;
using namespace Havlora::ShopFixture;

class ShopPanelTest : public ShopTest {};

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
