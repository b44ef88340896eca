/*
 * Checks templates that build a map island from a JSON description. Reading gives either a
 * template or a reason for refusal, and calling the template with a parent creates the island
 * under it. An island described with an unlock child gets that child and an animator, while one
 * without is just a picture. Loading by asset path gives an empty template when there is no file,
 * so a template has to be tested before it is called.
 */
#include "app/map/IslandTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using TovixApp::IslandTemplate;

TEST(IslandTemplateTest, AnIslandWithItsUnlockChildAnimatesItAndOneWithoutIsAPlainPicture) {
    engine::Engine engine;
    auto& contener = engine.CreateObject("Contener");
    // The second argument becomes the name of the object, as the description has none of its own.
    const auto unlocked = IslandTemplate::Read(
        R"({"picture":"isle","width":500,"height":400,"unlockisland":{"picture":"glow","width":50,"height":40}})",
        "Jungle_island");
    ASSERT_TRUE(unlocked) << unlocked.error();
    auto& island = (*unlocked)(contener);
    EXPECT_EQ(island.Name(), "Jungle_island");
    EXPECT_EQ(island.GetComponent<engine::Image>()->sprite->Name(), "isle");
    EXPECT_FALSE(island.GetComponent<engine::Image>()->raycastTarget);
    EXPECT_EQ(island.GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vector2{500, 400}));
    auto* glow = island.FindChild(IslandTemplate::UnlockChildName);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetComponent<engine::Image>()->sprite->Name(), "glow");
    auto* animator = island.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // After 0.5 s the unlock is still playing. Three more steps of 0.5 s bring the total to 2 s,
    // by which time it has ended and moved on to idle by itself.
    animator->Play(IslandTemplate::UnlockState);
    engine.Tick(0.5f);
    EXPECT_EQ(animator->CurrentStateInfo().name, IslandTemplate::UnlockState);
    engine.Run(3, 0.5f);
    EXPECT_EQ(animator->CurrentStateInfo().name, "idle") << "the unlock plays once";

    const auto locked = IslandTemplate::Read(R"({"picture":"isle_lock","width":500,"height":400})", "L");
    ASSERT_TRUE(locked);
    auto& plain = (*locked)(contener);
    EXPECT_TRUE(plain.Children().empty());
    EXPECT_EQ(plain.GetComponent<engine::Animator>(), nullptr);
}

TEST(IslandTemplateTest, FilesThatCannotMakeAnIslandAreRefusedWithTheReason) {
    // In order: no JSON at all, an array instead of an object, a picture that is not text, no
    // picture, a negative width, a negative height inside the unlock child, and an unlock child
    // that is not an object. The child is thus checked as strictly as the island.
    for (const char* text : {"", "[]", R"({"picture":3})", R"({"width":5})", R"({"picture":"p","width":-1})",
                             R"({"picture":"p","unlockisland":{"picture":"g","height":-2}})",
                             R"({"picture":"p","unlockisland":"glow"})"}) {
        const auto read = IslandTemplate::Read(text, "X");
        EXPECT_FALSE(read) << text;
        if (!read) {
            EXPECT_FALSE(read.error().empty());
        }
    }
}

TEST(IslandTemplateTest, AMissingFileGivesAnEmptyTemplate) {
    const engine::Resources assets(engine::Resources::DefaultRoot());
    // Unlike a refused description, an absent file brings no reason, just a template that tests
    // false.
    EXPECT_FALSE(IslandTemplate::Load(assets, "Prefabs/island/Nowhere_island"));
}

TEST(IslandTemplateTest, EveryConfiguredWorldHasBothIslandsInTheAssets) {
    // Reads the real asset folder, so a world's island files cannot be renamed or lose their
    // unlock part without this test failing.
    const engine::Resources assets(engine::Resources::DefaultRoot());
    for (const char* world : {"Jungle", "Ocean", "Space"}) {
        SCOPED_TRACE(world);
        // A new engine for each world keeps the islands of one from standing in the scene of the
        // next.
        engine::Engine engine;
        auto& contener = engine.CreateObject("Contener");
        const auto open = IslandTemplate::Load(assets, std::string("Prefabs/island/") + world + "_island");
        const auto lock =
            IslandTemplate::Load(assets, std::string("Prefabs/island/") + world + "_island_lock");
        // Both have to stop the test on failure, because the templates are called right after.
        ASSERT_TRUE(open);
        ASSERT_TRUE(lock);
        EXPECT_NE(open(contener).FindChild(IslandTemplate::UnlockChildName), nullptr);
        // The locked island must come without the unlock child, since that child is what makes an
        // island animated.
        EXPECT_EQ(lock(contener).FindChild(IslandTemplate::UnlockChildName), nullptr);
    }
}

} // namespace
