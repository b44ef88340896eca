// The monster icon row: one icon per monster of the world, bosses left out, centred on 0.

#include "app/home/UIMonsterIconGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/EnemiesFeedback.h"
#include "game/progress/MapLevelConfig.h"

namespace {

using Havlora::MapLevelConfig;
using Havlora::TovixEnemy;
using EnemyType = TovixEnemy::EnemyType;
using TovixApp::UIMonsterIconGenerator;

constexpr float frame = 1.0f / 60;

// Builds a world whose enemy list holds one template per given type, in the given order. Each
// template gets a sprite named "icon" plus the number of its enum value, so a test can tell from
// the sprite's name which monster an icon stands for: MonsterType1 gives "icon0", MonsterType2
// "icon1".
MapLevelConfig World(const std::vector<EnemyType>& types) {
    auto enemies = std::make_shared<Havlora::EnemiesFeedback>();
    for (const EnemyType type : types) {
        auto icon = std::make_shared<const engine::Sprite>("icon" + std::to_string(static_cast<int>(type)));
        enemies->EnemiesPrefab.push_back(TovixEnemy::Template{type, {}, icon});
    }
    MapLevelConfig world;
    world.levelName = "Jungle";
    world.levelConfig.SetFeedbackTemplates(enemies, {}, {});
    return world;
}

class UIMonsterIconGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& row = engine.CreateObject("Monsters");
        generator = &row.AddComponent<UIMonsterIconGenerator>();
        // Stands in for the icon prefab: it hangs a new icon under the parent it is given and
        // returns it. The y of 25 differs from the default on purpose, so a generator that
        // overwrote the whole position instead of x alone would be caught.
        generator->iconTemplate = [](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& icon = parent.CreateChild("Icon");
            auto& rect = icon.AddComponent<engine::RectTransform>(engine::Vector2{100, 100});
            rect.anchoredPosition.y = 25;
            icon.AddComponent<engine::Image>();
            return icon;
        };
        engine.Tick(frame);
    }

    // Locks each handle without checking it, so it may be called only while the listed icons are
    // alive.
    std::vector<float> IconXs() const {
        std::vector<float> xs;
        for (const auto& icon : generator->icons) {
            xs.push_back(icon.lock()->GetComponent<engine::RectTransform>()->anchoredPosition.x);
        }
        return xs;
    }

    engine::Engine engine;
    UIMonsterIconGenerator* generator = nullptr;
};

TEST_F(UIMonsterIconGeneratorTest, TheRowIsCentredForOddAndEvenCountsAndBossesGetNoIcon) {
    struct Case {
        std::vector<EnemyType> enemies;
        std::vector<float> xs;
    };
    // Neighbours stand 230 apart and the row's middle is 0: two icons give -115 and 115, three
    // give -230, 0 and 230. A boss takes no slot, so the first case centres its one monster as if
    // it were alone, and a world of bosses only gives an empty row.
    const std::vector<Case> cases{
        {{EnemyType::MonsterType1, EnemyType::BossType1}, {0}},
        {{EnemyType::MonsterType1, EnemyType::MonsterType2}, {-115, 115}},
        {{EnemyType::MonsterType1, EnemyType::MonsterType2, EnemyType::MonsterType3, EnemyType::BossType1},
         {-230, 0, 230}},
        {{EnemyType::BossType1}, {}},
    };
    // One generator serves all cases, so each call must also drop the row of the case before it;
    // the last case goes from three icons to none.
    for (const auto& c : cases) {
        generator->GenerateIcons(World(c.enemies));
        const auto xs = IconXs();
        // A wrong count has to stop the test here, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_FLOAT_EQ(xs[i], c.xs[i]) << "icon " << i << " of " << xs.size();
        }
    }
}

TEST_F(UIMonsterIconGeneratorTest, IconsShowTheirMonstersInListOrderAndKeepTheirHeight) {
    generator->GenerateIcons(World({EnemyType::MonsterType2, EnemyType::BossType1, EnemyType::MonsterType1}));

    ASSERT_EQ(generator->icons.size(), 2u);
    const auto first = generator->icons[0].lock();
    const auto second = generator->icons[1].lock();
    EXPECT_EQ(first->GetComponent<engine::Image>()->sprite->Name(), "icon1");
    EXPECT_EQ(second->GetComponent<engine::Image>()->sprite->Name(), "icon0");
    EXPECT_FLOAT_EQ(first->GetComponent<engine::RectTransform>()->anchoredPosition.y, 25);
}

TEST_F(UIMonsterIconGeneratorTest, ANewWorldReplacesTheIconsOfTheLastOne) {
    generator->GenerateIcons(World({EnemyType::MonsterType1, EnemyType::MonsterType2}));
    // Copied before the second call, since that call replaces the generator's own list and the old
    // handles could not be checked afterwards.
    const std::vector<engine::ObjectHandle> old = generator->icons;
    generator->GenerateIcons(World({EnemyType::MonsterType3}));
    engine.Tick(frame);

    for (const auto& icon : old) {
        // Both outcomes count as gone: the handle has run out, or the object still exists but is
        // marked destroyed.
        EXPECT_TRUE(icon.expired() || icon.lock()->IsDestroyed());
    }
    EXPECT_EQ(generator->Object().Children().size(), 1u);
    EXPECT_EQ(IconXs(), (std::vector<float>{0}));
}

TEST_F(UIMonsterIconGeneratorTest, AWorldWithoutEnemyListShowsNoIcon) {
    generator->GenerateIcons(World({EnemyType::MonsterType1}));
    // A default config carries no enemy list at all, unlike a list with only bosses. The icon of
    // the previous world must still be removed, which is why one is generated first.
    generator->GenerateIcons(MapLevelConfig{});
    engine.Tick(frame);

    EXPECT_TRUE(generator->icons.empty());
    EXPECT_TRUE(generator->Object().Children().empty());
}

} // namespace
