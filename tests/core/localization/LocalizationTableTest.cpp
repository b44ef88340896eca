/*
 * Checks the editing and lookup behaviour of the text and audio localization tables, whose cells
 * lie in one flat list, row by row: the cell of a language sits at identifier index times language
 * count plus language index. Most tests call Fill to build a 2 by 2 text table, edit it, and
 * compare the whole cell list, so a cell put in the wrong row or column shows up at once. Edits
 * that remove or reject something are also checked through the captured log, whose lines reveal
 * the positions touched. Lookups are then tried against complete lists and against lists cut
 * short, where the computed index falls past the end.
 */
#include "core/localization/LocalizationTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationAudioTable;
using Havlora::LocalizationTextTable;
using Havlora::LogLevel;

struct LocalizationTableTest : ::testing::Test {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    LocalizationTextTable table;

    // Identifiers a and b in FRA and ENG, each cell naming itself.
    void Fill() {
        // With both languages in place first, each identifier added below brings a row of two
        // empty cells, which gives the loop four cells to fill.
        table.AddNewLanguage(ELanguage::FRA);
        table.AddNewLanguage(ELanguage::ENG);
        table.AddNewIdentifer("a", -1);
        table.AddNewIdentifer("b", -1);
        for (int i = 0; i < table.GetTrads().Count(); ++i) {
            // The first two indexes belong to a and the next two to b, while even indexes are FRA
            // and odd ones ENG: index 2 becomes "b-FRA" and index 3 "b-ENG".
            table.GetTrads()[i] = std::string(i < 2 ? "a-" : "b-") + (i % 2 == 0 ? "FRA" : "ENG");
        }
    }
    // Copies the cells, so a result can be compared as a plain vector and stays unchanged by later
    // edits of the table.
    std::vector<std::string> Cells() const { return {table.GetTrads().begin(), table.GetTrads().end()}; }
};

// A third column widens each row from two cells to three, so the new empty cells land at 2 and 5
// rather than together at the end. Removing ENG then takes out the cells at 1 and 4 of those six
// and closes the gaps, which keeps the index formula valid for two languages again.
TEST_F(LocalizationTableTest, ANewLanguageAddsAnEmptyCellToEveryIdentifier) {
    Fill();
    ASSERT_TRUE(table.AddNewLanguage(ELanguage::SPA));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"a-FRA", "a-ENG", "", "b-FRA", "b-ENG", ""}));
    table.RemoveLanguage(ELanguage::ENG);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"a-FRA", "", "b-FRA", ""}));
    EXPECT_EQ(table.GetLanguages(), (std::vector{ELanguage::FRA, ELanguage::SPA}));
    // A language the table lacks removes nothing.
    table.RemoveLanguage(ELanguage::GER);
    EXPECT_EQ(table.GetTrads().Count(), 4);
}

// Rows and identifiers have to move together: inserting at position 0 puts two empty cells ahead
// of all the others, so that "a" now starts at cell 2.
TEST_F(LocalizationTableTest, IdentifiersAreInsertedAndRemovedWithTheirRow) {
    Fill();
    ASSERT_TRUE(table.AddNewIdentifer("first", 0));
    EXPECT_EQ(table.GetIndetifiers(), (std::vector<std::string>{"first", "a", "b"}));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"", "", "a-FRA", "a-ENG", "b-FRA", "b-ENG"}));
    table.RemoveIdentifier("a", -1);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"", "", "b-FRA", "b-ENG"}));
    table.RemoveIdentifier(0);
    EXPECT_EQ(table.GetIndetifiers(), std::vector<std::string>{"b"});
    EXPECT_EQ(Cells(), (std::vector<std::string>{"b-FRA", "b-ENG"}));
    // An unknown name removes nothing and, as the log below shows, writes no line either.
    table.RemoveIdentifier("missing", -1);
    EXPECT_EQ(table.GetIndetifiers(), std::vector<std::string>{"b"});
    // "a" was identifier 1 in a table of two languages, so its row began at cell 2. The same
    // position is logged twice because the row's second cell slides into place once the first is
    // gone. Removing identifier 0 gives 0 and 0 for the same reason.
    const auto info = log.Lines(LogLevel::Info);
    EXPECT_EQ(info,
              (std::vector<std::string>{"Remove identifier : 1", "Remove trad : 2", "Remove trad : 2",
                                        "Remove identifier : 0", "Remove trad : 0", "Remove trad : 0"}));
    // One identifier is left, so position 5 is out of reach and index 1 is just past the end. The
    // count of 2 afterwards shows that neither failed call left a partly added or partly removed
    // row.
    EXPECT_THROW(table.AddNewIdentifer("far", 5), std::out_of_range);
    EXPECT_THROW(table.RemoveIdentifier(1), std::out_of_range);
    EXPECT_EQ(table.GetTrads().Count(), 2);
}

// These calls handle one cell without regard to rows, so the list can stop matching identifiers
// times languages: here six cells stand against two identifiers and two languages. Keeping the
// grid aligned is up to the caller.
TEST_F(LocalizationTableTest, SingleCellsAreTheToolingsToPlace) {
    Fill();
    // Position -1 appends, while 0 inserts before the first cell.
    EXPECT_TRUE(table.AddNewTrad("end", -1));
    EXPECT_TRUE(table.AddNewTrad("front", 0));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"front", "a-FRA", "a-ENG", "b-FRA", "b-ENG", "end"}));
    EXPECT_THROW(table.AddNewTrad("far", 7), std::out_of_range);
    // A string selects the cell by its content and a number by its position. "b-FRA" is found at
    // 3, behind "front", "a-FRA" and "a-ENG"; the missing text is passed over without a log line.
    table.RemoveTrad(std::string("b-FRA"));
    table.RemoveTrad(std::string("missing"));
    table.RemoveTrad(0);
    EXPECT_EQ(Cells(), (std::vector<std::string>{"a-FRA", "a-ENG", "b-ENG", "end"}));
    EXPECT_EQ(log.Lines(LogLevel::Info), (std::vector<std::string>{"Remove trad : 3", "Remove trad : 0"}));
    // Four cells remain, so 4 is the first index past the end.
    EXPECT_THROW(table.RemoveTrad(4), std::out_of_range);
}

// The four refusals cover an invalid language, a duplicate language, an empty identifier and a
// duplicate identifier. They return false instead of throwing, unlike a position out of range, and
// the logged errors follow the order of the calls.
TEST_F(LocalizationTableTest, RejectedAdditionsAreLoggedAndChangeNothing) {
    Fill();
    EXPECT_FALSE(table.AddNewLanguage(ELanguage::NONE));
    EXPECT_FALSE(table.AddNewLanguage(ELanguage::ENG));
    EXPECT_FALSE(table.AddNewIdentifer("", -1));
    EXPECT_FALSE(table.AddNewIdentifer("a", 0));
    EXPECT_EQ(Cells(), (std::vector<std::string>{"a-FRA", "a-ENG", "b-FRA", "b-ENG"}));
    EXPECT_EQ(table.GetIndetifiers(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "LocalizationTable : Language is empty or invalid",
                                "LocalizationTable : ENG is already a table language",
                                "LocalizationTable : Identifier is null or empty",
                                "LocalizationTable : Identifiers 'a' is already in the table",
                            }));
}

TEST_F(LocalizationTableTest, TextLookupsFallBackInOrderOfIdentifierLanguageCell) {
    Fill();
    EXPECT_EQ(table.Get("b", ELanguage::ENG), "b-ENG");
    EXPECT_EQ(table.Get("missing", ELanguage::ENG), "INVALID_ID");
    // Both the identifier and the language are absent here; the identifier is judged first, so its
    // marker wins.
    EXPECT_EQ(table.Get("missing", ELanguage::SPA), "INVALID_ID");
    EXPECT_EQ(table.Get("a", ELanguage::SPA), "INVALID_LANG");
    EXPECT_EQ(table.Get("a", ELanguage::NONE), "INVALID_LANG");
    // A cell list cut short, as an edited asset can be.
    table.GetTrads().RemoveAt(3);
    EXPECT_EQ(table.Get("b", ELanguage::FRA), "b-FRA");
    EXPECT_EQ(table.Get("b", ELanguage::ENG), "INVALID TRAD");
    // No column can be added to such a list, and trying changes nothing.
    EXPECT_THROW(table.AddNewLanguage(ELanguage::SPA), std::out_of_range);
    // The language list must be unchanged too: had SPA stayed in it after the throw, the row width
    // would be three and later lookups would read the wrong cells.
    EXPECT_EQ(table.GetLanguages(), (std::vector{ELanguage::FRA, ELanguage::ENG}));
    EXPECT_EQ(table.GetTrads().Count(), 3);
}

TEST(LocalizationLanguageNamesTest, RowNamesBothWays) {
    using Table = Havlora::LocalizationStringTable;
    EXPECT_EQ(Table::LanguageToSTring(ELanguage::NDL), "NDL");
    EXPECT_EQ(Table::LanguageToSTring(ELanguage::NONE), "NONE");
    // A value without a name is written as its number instead of failing.
    EXPECT_EQ(Table::LanguageToSTring(static_cast<ELanguage>(42)), "42");
    // Each value from 0 to 8 must survive the trip to text and back, so no two of them may share a
    // name.
    for (int value = 0; value <= 8; ++value) {
        const auto language = static_cast<ELanguage>(value);
        EXPECT_EQ(Table::StringToLanguage(Table::LanguageToSTring(language)), language);
    }
    // Case is ignored when parsing, but the whole name must match: a leading space, a shortened
    // name and an empty string all give NONE.
    EXPECT_EQ(Table::StringToLanguage("chi"), ELanguage::CHI);
    EXPECT_EQ(Table::StringToLanguage("sWe"), ELanguage::SWE);
    EXPECT_EQ(Table::StringToLanguage(" FRA"), ELanguage::NONE);
    EXPECT_EQ(Table::StringToLanguage("FR"), ELanguage::NONE);
    EXPECT_EQ(Table::StringToLanguage(""), ELanguage::NONE);
}

// Unlike the text table, which answers with marker texts, the audio table answers with a null
// clip, so callers have to handle null.
TEST(LocalizationAudioTableTest, AMissingLanguageFallsBackToEnglishAndMissingRowsGiveNoClip) {
    LocalizationAudioTable table;
    const auto french = std::make_shared<engine::AudioClip>("hello-fr", 1.0f);
    const auto english = std::make_shared<engine::AudioClip>("hello-en", 1.0f);
    table.AddNewLanguage(ELanguage::FRA);
    table.AddNewLanguage(ELanguage::ENG);
    table.AddNewIdentifer("hello", -1);
    table.AddNewIdentifer("silent", -1);
    // Only row "hello" gets clips, at 0 for FRA and 1 for ENG; the cells of "silent" at 2 and 3
    // stay null.
    table.GetTrads()[0] = french;
    table.GetTrads()[1] = english;
    EXPECT_EQ(table.Get("hello", ELanguage::FRA), french);
    EXPECT_EQ(table.Get("hello", ELanguage::SPA), english);
    EXPECT_EQ(table.Get("silent", ELanguage::ENG), nullptr);
    EXPECT_EQ(table.Get("missing", ELanguage::ENG), nullptr);
    // This drops the ENG cell of "silent", so its index 3 lies past the end, and the result must
    // be the same null as for the empty cell before.
    table.GetTrads().RemoveAt(3);
    EXPECT_EQ(table.Get("silent", ELanguage::ENG), nullptr);

    // Without an ENG column there is nothing to fall back to: the French clip is not used in place
    // of the Spanish one.
    LocalizationAudioTable frenchOnly;
    frenchOnly.AddNewLanguage(ELanguage::FRA);
    frenchOnly.AddNewIdentifer("hello", -1);
    frenchOnly.GetTrads()[0] = french;
    EXPECT_EQ(frenchOnly.Get("hello", ELanguage::SPA), nullptr);
}

} // namespace
