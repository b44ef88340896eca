/*
 * Loads the application's real translation table through the engine's assets and checks that it is
 * complete, then checks the error for a path that does not exist. The console log is attached
 * before each load, because the parser and the table report skipped rows there and not in the
 * return value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationTextTable;

TEST(LocalizationAssetsTest, TheAppsTableLoadsWholeWithEveryLanguageTranslated) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    LocalizationTextTable table;
    ASSERT_TRUE(table.LoadFromResources(engine.Assets(), LocalizationTextTable::appTablePath));
    // The streamed front() is evaluated only when the check fails, which is when there is at least
    // one error to show.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    const auto content = engine.Assets().LoadText(LocalizationTextTable::appTablePath);
    // A header and two rows joined by line feeds hold two of them, which equals the number of
    // identifiers. A line feed at the end of the file, or one inside a quoted cell, would raise
    // this count without adding an identifier and fail the test.
    const auto lines = std::count(content->begin(), content->end(), '\n');
    // One identifier per line after the header: no row was skipped.
    EXPECT_EQ(static_cast<long>(table.GetIndetifiers().size()), lines);
    EXPECT_EQ(table.GetLanguages().size(), 8u);
    for (ELanguage language : {ELanguage::ENG, ELanguage::FRA}) {
        EXPECT_NE(std::find(table.GetLanguages().begin(), table.GetLanguages().end(), language),
                  table.GetLanguages().end());
    }
    for (const std::string& id : table.GetIndetifiers()) {
        for (ELanguage language : table.GetLanguages()) {
            // Get also returns an empty string for a cell that was never filled, so this catches
            // gaps as well as empty translations.
            EXPECT_FALSE(table.Get(id, language).empty()) << id << " " << static_cast<int>(language);
        }
    }
    EXPECT_EQ(table.Get("Shop_title", ELanguage::FRA), "Boutique");
    EXPECT_EQ(table.Get("OnBoarding_BrushMountingValidation_Good", ELanguage::ENG),
              "Well done, the brush is mounted!");
}

TEST(LocalizationAssetsTest, AFileThatCannotBeReadIsLoggedWithItsReason) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    LocalizationTextTable table;
    EXPECT_FALSE(table.LoadFromResources(engine.Assets(), "localization/Missing.csv"));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "LocalizationTextTable : cannot read localization/Missing.csv: No such file or directory"});
}

} // namespace
