/*
 * Checks a component that puts a French or English picture into the image and the sprite renderer
 * of its object. It reads the language each time it is enabled, including when it is added, and
 * does not listen for changes in between. A language other than those two leaves the pictures
 * alone, and a missing target is logged while the other one is still updated.
 */
#include "core/localization/UISpriteLocalisation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

using Havlora::ELanguage;
using Havlora::UISpriteLocalisation;

struct UISpriteLocalisationTest : test_support::LocalizationFixture {
    // The tests compare pointers, so each sprite is a separate object and a match means that very
    // picture was assigned.
    std::shared_ptr<const engine::Sprite> fr = std::make_shared<engine::Sprite>("fr");
    std::shared_ptr<const engine::Sprite> eng = std::make_shared<engine::Sprite>("eng");
    std::shared_ptr<const engine::Sprite> editor = std::make_shared<engine::Sprite>("editor");
};

TEST_F(UISpriteLocalisationTest, EachEnableShowsThePictureOfFrenchOrEnglishAndOtherLanguagesKeepIt) {
    StartManager(ELanguage::ENG);
    engine::SceneObject& object = engine.CreateObject("Flag");
    auto& image = object.AddComponent<engine::Image>(editor);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(editor);
    // Added last because it writes its pictures at once and needs both targets to be there.
    auto& switcher = object.AddComponent<UISpriteLocalisation>(fr, eng);
    EXPECT_EQ(image.sprite, eng);
    EXPECT_EQ(renderer.sprite, eng);

    SetLanguage(ELanguage::FRA);
    EXPECT_EQ(image.sprite, eng); // changes are not followed
    // Switching off and on again is what makes it read the language set above.
    switcher.SetEnabled(false);
    switcher.SetEnabled(true);
    EXPECT_EQ(image.sprite, fr);
    EXPECT_EQ(renderer.sprite, fr);

    SetLanguage(ELanguage::SPA);
    // With SPA neither picture is chosen, so the toggle must leave the French one in both places.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.sprite, fr);
    EXPECT_EQ(renderer.sprite, fr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UISpriteLocalisationTest, AnObjectWithOnlyAnImageLogsTheMissingRendererOnEachEnable) {
    StartManager(ELanguage::FRA);
    engine::SceneObject& object = engine.CreateObject("Flag");
    auto& image = object.AddComponent<engine::Image>(editor);
    auto& switcher = object.AddComponent<UISpriteLocalisation>(fr, eng);
    EXPECT_EQ(image.sprite, fr);
    switcher.SetEnabled(false);
    switcher.SetEnabled(true);
    const std::string missing = "Flag is trying to access a null component of type SpriteRenderer";
    // One line comes from adding the component and one from enabling it again; disabling logs
    // nothing.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{missing, missing}));
}

} // namespace
