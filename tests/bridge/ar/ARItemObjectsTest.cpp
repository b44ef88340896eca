/*
 * Builds masks, effects and backgrounds from their plain field data and checks the scene objects
 * and values that come out. Instantiate turns a template into an object with one child per known
 * face object, and Initialize then collects the active children and hides them. The display calls
 * work on that collection, not on the children, so which children are active when Initialize runs
 * decides what can be shown later.
 */
#include "bridge/ar/ARItemObjects.h"

#include <gtest/gtest.h>

#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ARMasks;
using Havlora::ARObject;

// Each pair is a child's name and the name of its kind. The three kinds here are known, so three
// children are built.
ARMasks::Fields Crown() {
    return {.maskID = "crown",
            .maskPrice = 40,
            .arObjects = {{"Hat", "HatObject"}, {"Glasses", "GlassesObject"}, {"Nose", "NoseObject"}}};
}

TEST(ARItemObjectsTest, InstantiateBuildsTheTemplateUnderTheParent) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    // The template is const and stays separate from the scene: Instantiate returns a new component
    // on a new child of the given parent.
    const ARMasks asTemplate(Crown());

    ARMasks& mask = asTemplate.Instantiate(root);

    EXPECT_EQ(mask.Object().Name(), "crown");
    EXPECT_EQ(mask.ID(), "crown");
    EXPECT_EQ(mask.price(), 40);
    ASSERT_EQ(mask.Object().Children().size(), 3u);
    EXPECT_EQ(mask.Object().FindChild("Glasses")->GetComponent<ARObject>()->objectType,
              ARObject::ARType::GlassesObject);
    EXPECT_TRUE(mask.Visibility());
}

TEST(ARItemObjectsTest, InitializeCollectsActiveObjectsAndHidesThem) {
    engine::Engine engine;
    auto& root = engine.CreateObject("root");
    ARMasks& mask = ARMasks(Crown()).Instantiate(root);
    auto* nose = mask.Object().FindChild("Nose");
    // Switched off before Initialize, so it is left out: the collection holds Hat at index 0 and
    // Glasses at index 1.
    nose->SetActive(false);

    EXPECT_TRUE(mask.Initialize());
    EXPECT_EQ(mask.NbElements(), 2);
    EXPECT_FALSE(mask.Visibility());
    EXPECT_FALSE(mask.Object().FindChild("Hat")->ActiveSelf());

    mask.DisplayElement(1);
    EXPECT_TRUE(mask.Object().FindChild("Glasses")->ActiveSelf());
    EXPECT_FALSE(mask.Object().FindChild("Hat")->ActiveSelf());
    // Valid indexes are 0 and 1 here. 2 would be Nose if the index ran over the children, and -1
    // lies below the range; neither shows it.
    mask.DisplayElement(2);
    mask.DisplayElement(-1);
    EXPECT_FALSE(nose->ActiveSelf());

    mask.DisplayAllMask();
    EXPECT_TRUE(mask.Object().FindChild("Hat")->ActiveSelf());
    EXPECT_FALSE(nose->ActiveSelf()) << "an object left out of the collection stays as it was";

    // Everything is hidden now, so a second collection finds nothing, and is still a success.
    mask.SetVisibility(false);
    // Collecting again replaces the earlier list instead of adding to it, so the count drops from
    // 2 to 0. Children must be active again before a repeated Initialize can find them.
    EXPECT_TRUE(mask.Initialize());
    EXPECT_EQ(mask.NbElements(), 0);
}

// "Sparkle" is no known kind, so its child is skipped with one error that names it, while the next
// entry is still built.
TEST(ARItemObjectsTest, UnknownFaceObjectKindIsReportedAndLeftOut) {
    engine::Engine engine;
    // Made before Instantiate so that it catches the error logged there.
    test_support::ConsoleLog log(engine);
    auto& root = engine.CreateObject("root");
    Havlora::ARFX::Fields fields{.FXID = "snow", .arObjects = {{"Flake", "Sparkle"}, {"Cap", "Custom"}}};

    auto& fx = Havlora::ARFX(fields).Instantiate(root);

    ASSERT_EQ(fx.Object().Children().size(), 1u);
    EXPECT_EQ(fx.Object().Children().front()->Name(), "Cap");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("Sparkle"), std::string::npos);
}

TEST(ARItemObjectsTest, BackgroundReadsItsEffectColourFromItsFile) {
    const auto fields = engine::json::FromJson<Havlora::ARBackground::Fields>(
        R"({"bgID":"beach","bgPrice":12,"effectColor":{"r":1,"g":0.5,"b":0,"a":1}})");
    const Havlora::ARBackground background(fields);
    EXPECT_EQ(background.ID(), "beach");
    EXPECT_EQ(background.price(), 12);
    // 0.5 and the whole numbers are exact as floats, so the colour can be compared for equality.
    EXPECT_EQ(background.effect_color(), (engine::Color{1, 0.5f, 0, 1}));
}

} // namespace
