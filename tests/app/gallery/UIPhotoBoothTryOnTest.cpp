// The photo booth opened from the shop over the real project and the simulated phone: the
// child's camera picture, and the mask tried in the shop worn again there until it is taken off.

#include "app/gallery/UIPhotoBoothTryOn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gallery/GalleryFixture.h"
#include "app/gallery/PhotoBoothPanel.h"
#include "app/game/GameScene.h"
#include "app/shop/ShopPanel.h"
#include "app/shop/UIShopPhotoBooth.h"
#include "bridge/ar/ARMasks.h"
#include "bridge/ar/ARObject.h"
#include "engine/ui/RawImage.h"

namespace {

using gallery_test::GalleryFixture;

class UIPhotoBoothTryOnTest : public GalleryFixture {
protected:
    UIPhotoBoothTryOnTest() {
        TovixApp::GameScene::PlaceBank(engine);
        shopPanel = &engine.CreateObject("Shop_new");
        shop = &Havlora::ShopPanel::Build(*shopPanel, engine.Services());
        boothPanel = &engine.CreateObject("PicturePanel");
        boothPanel->SetActive(false);
        Havlora::PhotoBoothPanel::Build(*boothPanel, engine.Services());
        tryOn = boothPanel->GetComponent<Havlora::UIPhotoBoothTryOn>();
        tryOn->shop = shop->WeakFromThis<Havlora::UIShopPhotoBooth>();
        tryOn->camera = {"", 64, 36};
        Frames(1);
    }

    // From the shop to the booth, as the navigator moves: one panel shown at a time.
    void OpenBooth() {
        shopPanel->SetActive(false);
        boothPanel->SetActive(true);
        Frames(3);
    }
    void BackToShop() {
        boothPanel->SetActive(false);
        shopPanel->SetActive(true);
        Frames(1);
    }

    // The masks shown under the booth's face, by id.
    std::vector<std::string> BoothMasks() {
        std::vector<std::string> ids;
        for (const auto* mask : boothPanel->FindChild(Havlora::UIPhotoBoothTryOn::MaskParentName)
                                    ->GetComponentsInChildren<Havlora::ARMasks>(false)) {
            ids.push_back(mask->ID());
        }
        return ids;
    }

    const std::shared_ptr<const Havlora::ARMasks> cat = std::make_shared<Havlora::ARMasks>(
        Havlora::ARMasks::Fields{"", "", "cat", 30, "", "", {{"Hat", "HatObject"}, {"Nose", "NoseObject"}}});
    engine::SceneObject* shopPanel = nullptr;
    engine::SceneObject* boothPanel = nullptr;
    Havlora::UIShopPhotoBooth* shop = nullptr;
    Havlora::UIPhotoBoothTryOn* tryOn = nullptr;
};

TEST_F(UIPhotoBoothTryOnTest, TheBoothShowsTheCameraPictureWithTheMaskTriedInTheShopUntilItIsTakenOff) {
    shop->DisplayMask(cat, nullptr, false);
    OpenBooth();
    EXPECT_EQ(BoothMasks(), std::vector<std::string>{"cat"});
    const auto worn = tryOn->WornMask().lock();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetComponentsInChildren<Havlora::ARObject>().size(), 2u) << "each face object";
    EXPECT_FLOAT_EQ(worn->localScale.x, Havlora::UIShopPhotoBooth::TriedMaskScale) << "as big as in the shop";
    auto* picture = boothPanel->FindChild(Havlora::UIPhotoBoothTryOn::CameraPictureName);
    ASSERT_TRUE(picture->ActiveInHierarchy()) << "the camera is ready";
    EXPECT_EQ(picture->Tag(), Havlora::ARObject::CameraRendererTag);
    EXPECT_NE(picture->GetComponent<engine::RawImage>()->texture, nullptr) << "fed by the phone's camera";

    // Another mask tried: the booth wears that one alone.
    BackToShop();
    EXPECT_EQ(tryOn->WornMask().lock(), nullptr) << "the booth's copy goes as it hides";
    const auto dog = std::make_shared<Havlora::ARMasks>(
        Havlora::ARMasks::Fields{"", "", "dog", 30, "", "", {{"Hat", "HatObject"}}});
    shop->DisplayMask(dog, nullptr, true);
    OpenBooth();
    EXPECT_EQ(BoothMasks(), std::vector<std::string>{"dog"});

    // Taken off in the shop, gone from the booth.
    BackToShop();
    shop->ResetMask();
    OpenBooth();
    EXPECT_TRUE(BoothMasks().empty());
    EXPECT_EQ(tryOn->WornMask().lock(), nullptr);
}

} // namespace
