#pragma once

// Checks the onboarding screen tests share beside their fixture.

#include <gtest/gtest.h>

#include <string>

#include "core/localization/ELanguage.h"
#include "core/localization/LocalizationTextTable.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"

namespace onboarding_test {

// Every localized text below `root` (hidden ones too) names a row of the app's table with its
// English and French texts; texts without a key (set at run time) are skipped.
inline void ExpectEveryTextTranslated(const engine::SceneObject& root) {
    Havlora::LocalizationTextTable table;
    ASSERT_TRUE(table.LoadFromResources(engine::Resources(), Havlora::LocalizationTextTable::appTablePath));
    int keyed = 0;
    for (const auto* item : root.GetComponentsInChildren<Havlora::LocalizedTextItem>(true)) {
        if (item->ID().empty()) {
            continue;
        }
        ++keyed;
        for (const auto language : {Havlora::ELanguage::ENG, Havlora::ELanguage::FRA}) {
            const std::string text = table.Get(item->ID(), language);
            EXPECT_NE(text, Havlora::LocalizationTextTable::invalidId) << item->ID();
            EXPECT_NE(text, Havlora::LocalizationTextTable::invalidTrad) << item->ID();
            EXPECT_FALSE(text.empty()) << item->ID();
        }
    }
    EXPECT_GT(keyed, 0) << "the screen shows no translated text";
}

} // namespace onboarding_test
