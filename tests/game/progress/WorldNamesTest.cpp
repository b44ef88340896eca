#include <gtest/gtest.h>

#include <string>

#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "game/progress/LevelConfigurationList.h"

namespace {

using Havlora::ELanguage;

// A world's name on the map is its localization id: every shipped world needs one in the app's table.
TEST(WorldNamesTest, EveryShippedWorldIsNamedInEveryLanguage) {
    engine::Engine engine;
    Havlora::LocalizationTextTable table;
    ASSERT_TRUE(table.LoadFromResources(engine.Assets(), Havlora::LocalizationTextTable::appTablePath));
    const auto worlds = Havlora::LevelConfigurationList::Load(engine.Assets());
    ASSERT_GE(worlds.MapLevelConfigurations.size(), 3u);
    for (const auto& world : worlds.MapLevelConfigurations) {
        for (ELanguage language : table.GetLanguages()) {
            const std::string name = table.Get(world.localisationKey, language);
            EXPECT_TRUE(name.rfind("INVALID", 0) != 0) << world.localisationKey << ": " << name;
        }
    }
}

} // namespace
