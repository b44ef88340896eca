/*
 * Checks the texts the debrief prints: first that the app's own table covers every debrief key,
 * then which language and text a profile gets. The second test writes a small table to a temporary
 * folder and calls ForProfile with one saved language after another. It then hands a table built
 * in memory to DebriefTexts to see how a single empty cell is filled.
 */
#include "cli/DebriefTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/localization/LocalizationTextTable.h"
#include "engine/resources/Resources.h"
#include "engine/settings/MemorySettingsStore.h"
#include "game/session/GameDataManager.h"
#include "support/TempFolder.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationTextTable;
using TovixCli::DebriefTexts;

// The app's table holds a text for every key the debrief prints, in every language it has.
TEST(DebriefTextsTest, TheAppTableSaysEveryDebriefKeyInEveryLanguage) {
    const engine::Resources assets;
    LocalizationTextTable table;
    ASSERT_TRUE(table.LoadFromResources(assets, LocalizationTextTable::appTablePath));
    ASSERT_GE(table.GetLanguages().size(), 2u);
    const auto keys = DebriefTexts::Keys();
    // Pins the list at 42 keys, since the loop below would also pass over a list that had lost
    // some.
    EXPECT_EQ(keys.size(), 6u + 36u) << "six tiers and the zone keys of the four brushing modes";
    for (ELanguage language : table.GetLanguages()) {
        for (const std::string& key : keys) {
            const std::string text = table.Get(key, language);
            // The four ways a lookup can come back without a real text: empty, either of the two
            // marker strings, or the key itself.
            EXPECT_FALSE(text.empty() || text == LocalizationTextTable::invalidId ||
                         text == LocalizationTextTable::invalidTrad || text == key)
                << key << " in " << Havlora::LanguageRowName(language) << ": " << text;
        }
    }
}

TEST(DebriefTextsTest, TheProfilesLanguageWithEnglishThenTheKeyToFallBackOn) {
    test_support::TempFolder folder;
    // The table has to lie at the same relative path under the folder as in the app's assets, or
    // ForProfile would not find it.
    const auto tablePath = folder.Path() / LocalizationTextTable::appTablePath;
    std::filesystem::create_directories(tablePath.parent_path());
    // The temporary stream closes at the end of this statement, so the table is fully written
    // before it is read.
    std::ofstream(tablePath) << "Texts,ENG,FRA\n"
                                "text_end_3,\"Good job!\",\"Bon travail !\"\n";
    const engine::Resources assets(folder.Path());
    engine::MemorySettingsStore settings;
    const std::string key = std::string(Havlora::GameDataManager::languageSavedKey) + "42";

    struct Case {
        const char* saved; // none: nothing saved
        ELanguage language;
        const char* tier;
    };
    // The cases share one settings store, so the one with nothing saved must come first: a saved
    // value stays there for the cases after it. "SPA" has no column in this table, and "fra" shows
    // that case does not matter.
    for (const Case& c :
         {Case{nullptr, ELanguage::ENG, "Good job!"}, Case{"FRA", ELanguage::FRA, "Bon travail !"},
          Case{"fra", ELanguage::FRA, "Bon travail !"}, Case{"SPA", ELanguage::ENG, "Good job!"},
          Case{"Klingon", ELanguage::ENG, "Good job!"}}) {
        if (c.saved != nullptr) {
            settings.SetString(key, c.saved);
        }
        const DebriefTexts texts = DebriefTexts::ForProfile(assets, settings, "42");
        EXPECT_EQ(texts.Language(), c.language) << (c.saved ? c.saved : "none");
        EXPECT_EQ(texts.Text(DebriefTexts::TierKey(3)), c.tier);
        EXPECT_EQ(texts.Text("LoMolLeExt12"), "LoMolLeExt12") << "a key the table lacks stays itself";
    }
    // An empty cell takes the English text.
    auto table = std::make_shared<LocalizationTextTable>();
    // The order of these calls sets the columns. With one key added, cell 0 is its English text
    // and cell 1 its French one.
    table->AddNewLanguage(ELanguage::ENG);
    table->AddNewLanguage(ELanguage::FRA);
    table->AddNewIdentifer("UpIncExt12", -1);
    table->GetTrads()[0] = "upper front teeth";
    // Cell 1 has not been filled yet, so French falls back to cell 0.
    EXPECT_EQ(DebriefTexts(table, ELanguage::FRA).Text("UpIncExt12"), "upper front teeth");
    table->GetTrads()[1] = "dents de devant du haut";
    EXPECT_EQ(DebriefTexts(table, ELanguage::FRA).Text("UpIncExt12"), "dents de devant du haut");
    // No readable table: every key as it is.
    const engine::Resources empty(folder.Path() / "none");
    // This folder was never created, so there is no table to load, and even the English fallback
    // is gone.
    EXPECT_EQ(DebriefTexts::ForProfile(empty, settings, "42").Text("text_end_3"), "text_end_3");
}

} // namespace
