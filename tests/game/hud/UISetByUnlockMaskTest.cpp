/*
 * Checks that UISetByUnlockMask puts the large picture of the mask unlocked in GameDataManager on
 * the component chosen by ContainerType, and switches that component off when no mask was
 * unlocked. Both outcomes run with both container types, each on a fresh object whose other
 * component must stay as it was.
 */
#include "game/hud/UISetByUnlockMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/session/GameDataManager.h"
#include "support/ConsoleLog.h"

namespace Havlora {
namespace {

TEST(UISetByUnlockMaskTest, TheWonMasksLargePictureShowsOnTheChosenContainer) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    auto& data = engine.CreateObject("GameDataManager").AddComponent<GameDataManager>(TovixGameConfig{});
    const auto mask = std::make_shared<const ARMasks>(
        ARMasks::Fields{.globalRepresentationBig = "Masks/tiger_big", .maskID = "tiger"});

    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        // Both passes share one GameDataManager, so the mask unlocked in the first must be cleared
        // before the losing one.
        data.ResetValues();
        if (won) {
            data.UnlockMaskObject(mask);
        }
        // Both containers on one object, so the type alone decides which one is written.
        for (const ESpriteContainer type : {ESpriteContainer::Image, ESpriteContainer::SpriteRenderer}) {
            auto& object = engine.CreateObject("Picture");
            // The object stays inactive until ContainerType is set, so activation finds the
            // component already configured.
            object.SetActive(false);
            auto& image = object.AddComponent<engine::Image>();
            auto& sprite = object.AddComponent<engine::SpriteRenderer>();
            // Both components start opposite to the expected result, off for a win and on for a
            // loss, so a component that did nothing would fail either pass.
            image.SetEnabled(!won);
            sprite.SetEnabled(!won);
            object.AddComponent<UISetByUnlockMask>().ContainerType = type;
            object.SetActive(true);

            const bool isImage = type == ESpriteContainer::Image;
            const engine::Component& written = isImage ? static_cast<engine::Component&>(image) : sprite;
            const engine::Component& untouched = isImage ? static_cast<engine::Component&>(sprite) : image;
            const auto& shown = isImage ? image.sprite : sprite.sprite;
            EXPECT_EQ(written.Enabled(), won);
            EXPECT_EQ(untouched.Enabled(), !won);
            ASSERT_EQ(shown != nullptr, won);
            if (won) {
                EXPECT_EQ(shown->Name(), "Masks/tiger_big");
            }
            EXPECT_EQ((isImage ? sprite.sprite : image.sprite), nullptr);
        }
    }
}

} // namespace
} // namespace Havlora
