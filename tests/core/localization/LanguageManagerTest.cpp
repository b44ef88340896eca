/*
 * Checks how a LanguageManager picks its language, announces changes and keeps to one instance, by
 * driving it inside a real engine. Make adds a manager to a new object, and the start-up choice is
 * already made when AddComponent returns, so no tick is needed to read it. Started builds on Make
 * and then counts change events in the fixture's shared counter. Removal of objects is different:
 * it shows only after a tick, so the lifetime tests tick before they look.
 */
#include "core/localization/LanguageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"

namespace {

using engine::SystemLanguage;
using Havlora::ELanguage;
using Havlora::LanguageManager;
using Havlora::LocalizationConfig;
using Havlora::LocalizationTextTable;

// Gives a table with language columns but no identifiers, which is enough here because the manager
// only asks which languages are present.
std::shared_ptr<LocalizationTextTable> TableOf(const std::vector<ELanguage>& languages) {
    auto table = std::make_shared<LocalizationTextTable>();
    for (ELanguage language : languages) {
        table->AddNewLanguage(language);
    }
    return table;
}

struct LanguageManagerTest : ::testing::Test {
    engine::Engine engine;
    int changes = 0;
    // Declared after engine and changes, so it is destroyed before the counter its handler writes
    // to and before the engine that holds the manager.
    engine::Subscription changed;

    LanguageManager& Make(LocalizationConfig config, std::shared_ptr<LocalizationTextTable> table,
                          const char* name = "Localization") {
        return engine.CreateObject(name).AddComponent<LanguageManager>(
            LanguageManager::Setup{config, std::move(table), nullptr, nullptr});
    }
    // A manager started on ENG by default, over a table of those languages, with changes counted.
    LanguageManager& Started(const std::vector<ELanguage>& languages) {
        LanguageManager& manager = Make({}, TableOf(languages));
        // Connected only after Make has returned, so the language chosen at start-up is not
        // counted and changes begins at 0.
        changed = manager.OnCurrentLanguageChange().Connect([this] { ++changes; });
        return manager;
    }
};

TEST_F(LanguageManagerTest, SystemLanguagesMapToTheAppsLanguages) {
    const std::pair<SystemLanguage, ELanguage> mapping[] = {
        {SystemLanguage::Chinese, ELanguage::CHI},
        {SystemLanguage::ChineseSimplified, ELanguage::CHI},
        {SystemLanguage::French, ELanguage::FRA},
        {SystemLanguage::German, ELanguage::GER},
        {SystemLanguage::Italian, ELanguage::ITA},
        {SystemLanguage::Dutch, ELanguage::NDL},
        {SystemLanguage::Spanish, ELanguage::SPA},
        {SystemLanguage::Swedish, ELanguage::SWE},
        {SystemLanguage::Norwegian, ELanguage::ENG},
        {SystemLanguage::English, ELanguage::ENG},
        {SystemLanguage::ChineseTraditional, ELanguage::ENG},
        {SystemLanguage::Thai, ELanguage::ENG},
        {SystemLanguage::Turkish, ELanguage::ENG},
        {SystemLanguage::Ukrainian, ELanguage::ENG},
        {SystemLanguage::Vietnamese, ELanguage::ENG},
        {SystemLanguage::Danish, ELanguage::ENG},
        {SystemLanguage::Japanese, ELanguage::ENG},
        {SystemLanguage::Unknown, ELanguage::ENG},
    };
    // One manager serves all rows: GetSystemLanguage follows the engine's setting at each call.
    // The table lists ENG alone, yet French must still give FRA, so this mapping does not depend
    // on the table.
    const LanguageManager& manager = Started({ELanguage::ENG});
    for (const auto& [system, expected] : mapping) {
        SCOPED_TRACE(static_cast<int>(system));
        engine.SetSystemLanguage(system);
        EXPECT_EQ(manager.GetSystemLanguage(), expected);
    }
}

TEST_F(LanguageManagerTest, TheApplicationLanguageIsThePhonesWhenTheTableHasIt) {
    struct Case {
        SystemLanguage system;
        std::vector<ELanguage> table;
        ELanguage expected;
    };
    // Two different routes lead to ENG. Norwegian maps to ENG before the table matters, while
    // ChineseSimplified maps to CHI, which a table of FRA and ENG lacks, so the fallback applies.
    const Case cases[] = {
        {SystemLanguage::Dutch, {ELanguage::NDL, ELanguage::ENG}, ELanguage::NDL},
        {SystemLanguage::Norwegian, {ELanguage::NDL, ELanguage::ENG}, ELanguage::ENG},
        {SystemLanguage::ChineseSimplified, {ELanguage::FRA, ELanguage::ENG}, ELanguage::ENG},
        {SystemLanguage::French, {ELanguage::FRA}, ELanguage::FRA},
        // ENG even when the table lacks it.
        {SystemLanguage::German, {ELanguage::FRA}, ELanguage::ENG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.system));
        // Detection happens while the manager is being added, so each case needs a fresh engine
        // whose system language is set beforehand.
        engine::Engine own;
        own.SetSystemLanguage(c.system);
        auto& manager = own.CreateObject("Localization")
                            .AddComponent<LanguageManager>(LanguageManager::Setup{{true}, TableOf(c.table)});
        EXPECT_EQ(manager.GetApplicationLanguage(), c.expected);
        // Auto-detection starts there.
        EXPECT_EQ(manager.CurrentLanguage(), c.expected);
    }
}

TEST_F(LanguageManagerTest, StartUpTakesTheDefaultWithoutAutoDetection) {
    // French with a FRA table would give FRA under auto-detection, so SWE can only come from the
    // configured default. The table does not list SWE, which shows that the default is not checked
    // against it.
    engine.SetSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(Make({false, ELanguage::SWE}, TableOf({ELanguage::FRA})).CurrentLanguage(), ELanguage::SWE);
}

TEST_F(LanguageManagerTest, ADefaultOfNoneLeavesNoLanguageChosen) {
    // A null table is accepted here because nothing asks for the application language: detection
    // is off, and a default of NONE is kept at start-up instead of being resolved.
    const LanguageManager& manager = Make({false, ELanguage::NONE}, nullptr);
    EXPECT_EQ(manager.CurrentLanguage(), ELanguage::NONE);
}

TEST_F(LanguageManagerTest, EachRealChangeIsAnnouncedOnce) {
    LanguageManager& manager = Started({ELanguage::FRA, ELanguage::ENG, ELanguage::NDL});
    manager.SetCurrentLanguage(ELanguage::ENG);
    EXPECT_EQ(changes, 0);
    manager.SetCurrentLanguage(ELanguage::FRA);
    EXPECT_EQ(changes, 1);
    // A language no table lists is taken as it is.
    manager.SetCurrentLanguage(ELanguage::GER);
    EXPECT_EQ(manager.CurrentLanguage(), ELanguage::GER);
    EXPECT_EQ(changes, 2);
    // Dropping the subscription must stop the count. The next call does change GER to ENG, yet
    // changes stays at 2.
    changed.Reset();
    manager.SetCurrentLanguage(ELanguage::ENG);
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguageManagerTest, NoneBecomesTheApplicationLanguageAndIsStillAnnounced) {
    LanguageManager& manager = Started({ELanguage::FRA, ELanguage::ENG, ELanguage::NDL});
    engine.SetSystemLanguage(SystemLanguage::English);
    // The manager is already on ENG and NONE resolves to ENG again, but the event is still raised.
    // Asking for ENG by name in the same state raises nothing, so the comparison is made with the
    // requested value, before NONE is resolved.
    manager.SetCurrentLanguage(ELanguage::NONE);
    EXPECT_EQ(manager.CurrentLanguage(), ELanguage::ENG);
    EXPECT_EQ(changes, 1);
    engine.SetSystemLanguage(SystemLanguage::Dutch);
    manager.SetCurrentLanguage(ELanguage::NONE);
    EXPECT_EQ(manager.CurrentLanguage(), ELanguage::NDL);
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguageManagerTest, MightNeedCustomSizeOnlyInChinese) {
    LanguageManager& manager = Started({ELanguage::ENG});
    for (int value = 1; value <= 8; ++value) {
        manager.SetCurrentLanguage(static_cast<ELanguage>(value));
        // Comparing the loop's number with CHI's checks both directions: true in Chinese and false
        // for the other values.
        EXPECT_EQ(manager.MightNeedCustomSize(), value == static_cast<int>(ELanguage::CHI)) << value;
    }
}

TEST_F(LanguageManagerTest, TheFirstManagerStaysAndALaterOneTakesItsObjectAway) {
    LanguageManager& first = Started({ELanguage::FRA, ELanguage::ENG});
    first.SetCurrentLanguage(ELanguage::FRA);
    engine.Scenes().Register("Next", [this](engine::Scene&) {
        Make({false, ELanguage::SWE}, TableOf({ELanguage::SWE}), "Second");
    });
    engine.Scenes().Load("Next");
    // The later manager's object outlives the load itself and goes during the next tick, so both
    // sides of the tick are checked.
    ASSERT_NE(engine.Find("Second"), nullptr);
    engine.Tick(0.1f);
    EXPECT_EQ(engine.Find("Second"), nullptr);
    ASSERT_NE(engine.Find("Localization"), nullptr);
    EXPECT_EQ(LanguageManager::Instance(), &first);
    EXPECT_EQ(first.CurrentLanguage(), ELanguage::FRA);
    // The one change is the switch to FRA above. Neither the scene load nor the second manager's
    // SWE default may raise the first manager's event.
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageManagerTest, TheInstanceGoesWithItsManager) {
    LanguageManager& manager = Started({ELanguage::ENG});
    EXPECT_EQ(LanguageManager::Instance(), &manager);
    engine.Destroy(manager.Object());
    // The tick carries out the destruction. From here on the manager reference dangles, so only
    // Instance may be used.
    engine.Tick(0.1f);
    EXPECT_EQ(LanguageManager::Instance(), nullptr);
}

TEST_F(LanguageManagerTest, TheApplicationLanguageNeedsATextTable) {
    EXPECT_THROW(Make({true}, nullptr), std::invalid_argument);
    LanguageManager& manager = Make({false, ELanguage::FRA}, nullptr);
    // Resolving NONE needs the table, so this throws before the current language is touched, and
    // FRA must remain. std::invalid_argument derives from std::logic_error, so this check would
    // accept either type, while the one above accepts only the narrower.
    EXPECT_THROW(manager.SetCurrentLanguage(ELanguage::NONE), std::logic_error);
    EXPECT_EQ(manager.CurrentLanguage(), ELanguage::FRA);
}

} // namespace
