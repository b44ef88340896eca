/*
 * Checks the import of localization text from raw content to stored translations.
 * LocalizationParser splits the content into rows and cells, DeserializeHeader maps the header's
 * cells to table columns, and the entry steps store each row through that map. One table of cases
 * imports into an empty table and compares what is stored and logged, while the re-import tests
 * start from a filled table to check merging and rollback. The last tests look at the parser and
 * at quote removal alone. Most malformed rows are skipped with a logged error, and the import
 * fails only when the header is unusable or no entry is stored.
 */
#include "core/localization/LocalizationTextTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization/LocalizationParser.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::ELanguage;
using Havlora::LocalizationParser;
using Havlora::LocalizationTextTable;
using Havlora::LogLevel;
using namespace std::string_literals;

// These texts are shared with importCases below and must stay above it: globals of one source file
// are initialised in the order of their definitions, and the cases copy these strings.
const std::string noEntry = "LocalizationTextTable : LocalizationTable must have at least one entry";
const std::string emptyId = "LocalizationTable : Identifier is null or empty";
const std::string invalidLanguage = "LocalizationTable : Language is empty or invalid";

// One import into an empty table with its full outcome. The cells are listed row by row in the
// order of languages, and errors must match the log exactly, order included. A failed import
// expects an empty name and empty lists.
struct ImportCase {
    const char* name;
    std::string content;
    bool loaded;
    std::string tableName;
    std::vector<ELanguage> languages;
    std::vector<std::string> identifiers;
    std::vector<std::string> cells;
    std::vector<std::string> errors;
};

// Some errors come from the format itself. A final line feed opens one more row with an empty
// identifier, hence emptyId even in good content. A carriage return ends a cell, so a CR LF header
// gains an empty language column. A doubled quote collapses to one: "" becomes a lone quote, which
// counts as unclosed and costs the row, while four quotes become an enclosing pair and give an
// empty translation. Content with a NUL needs the s suffix, because a plain literal would be cut
// off there.
const ImportCase importCases[] = {
    {"LfLineEnds",
     "T,FRA,ENG\nhello,\"Bonjour, toi\",\"Hi\"\n",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"hello"},
     {"Bonjour, toi", "Hi"},
     {emptyId}},
    {"CrLfLineEnds",
     "T,FRA,ENG\r\nhello,\"Bonjour, toi\",\"Hi\"\r\n",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"hello"},
     {"Bonjour, toi", "Hi"},
     {invalidLanguage, "LocalizationTextTable :  is not a valid language", emptyId}},
    {"CrLfWithoutFinalLineEnd",
     "T,FRA,ENG\r\nhello,\"B\",\"H\"",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"hello"},
     {"B", "H"},
     {invalidLanguage, "LocalizationTextTable :  is not a valid language"}},
    {"CommasQuotesAndLineBreaksInsideQuotes",
     "T,ENG\nsaid,\"He said, \"\"hi\"\"\"\nlines,\"a\nb\r\nc\"\nquoted,\"\"\"x\"\"\"",
     true,
     "T",
     {ELanguage::ENG},
     {"said", "lines", "quoted"},
     {"He said, \"hi\"", "a\nb\r\nc", "\"x\""},
     {}},
    {"EmptyTranslationIsFourQuotes",
     "T,FRA,ENG\nhello,\"\"\"\",\"Hi\"",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"hello"},
     {"", "Hi"},
     {}},
    {"UnquotedCellsAreKeptWhole",
     "T,ENG,FRA\nhello,Hi,\"B\"",
     true,
     "T",
     {ELanguage::ENG, ELanguage::FRA},
     {"hello"},
     {"Hi", "B"},
     {}},
    {"CollapsedEmptyCellSkipsItsRow",
     "T,FRA,ENG\nbad,\"\",\"Hi\"\ngood,\"B\",\"G\"",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"good"},
     {"B", "G"},
     {"LocalizationTextTable : 'bad' has an unclosed quote in its FRA cell; the row is skipped"}},
    {"RowShorterThanItsHeaderIsSkipped",
     "T,FRA,ENG\nshort,\"B\"\ngood,\"B\",\"G\"",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"good"},
     {"B", "G"},
     {"LocalizationTextTable : 'short' has 2 cells where the header needs 3; the row is skipped"}},
    {"NothingValidReadFails",
     "T,FRA,ENG\nbad,\"\",\"Hi\"",
     false,
     "",
     {},
     {},
     {},
     {"LocalizationTextTable : 'bad' has an unclosed quote in its FRA cell; the row is skipped", noEntry}},
    {"NulOutsideQuotesEndsTheContentAndIsReported",
     "T,ENG\nhello,\"Hi\"\0junk,\"x\"\nmore,\"y\""s,
     true,
     "T",
     {ELanguage::ENG},
     {"hello"},
     {"Hi"},
     {"LocalizationParser : a NUL character on line 2 ends the content; what follows it is ignored"}},
    {"NulInsideQuotesIsText",
     "T,ENG\nhello,\"H\0i\""s,
     true,
     "T",
     {ELanguage::ENG},
     {"hello"},
     {"H\0i"s},
     {}},
    {"EmptyContent", "", false, "", {}, {}, {}, {"LocalizationTextTable : Invalid header"}},
    {"HeaderWithoutLineFeed", "T,FRA,ENG", false, "", {}, {}, {}, {noEntry}},
    {"HeaderOnly", "T,FRA,ENG\n", false, "", {}, {}, {}, {emptyId, noEntry}},
    {"DuplicateIdentifierKeepsTheFirst",
     "T,ENG\nhello,\"Hi\"\nhello,\"Hey\"",
     true,
     "T",
     {ELanguage::ENG},
     {"hello"},
     {"Hi"},
     {"LocalizationTable : Identifiers 'hello' is already in the table"}},
    {"UnknownLanguageColumnIsIgnored",
     "T,FRA,XXX,ENG\nhello,\"B\",\"?\",\"H\"",
     true,
     "T",
     {ELanguage::FRA, ELanguage::ENG},
     {"hello"},
     {"B", "H"},
     {invalidLanguage, "LocalizationTextTable : XXX is not a valid language"}},
    {"RepeatedColumnIsIgnoredAndCaseDoesNotMatter",
     "T,eng,ENG\nhello,\"H\",\"X\"",
     true,
     "T",
     {ELanguage::ENG},
     {"hello"},
     {"H"},
     {"LocalizationTextTable : ENG is already a column of the header"}},
    {"HeaderWithoutAnyLanguageFails",
     "T,XXX\nhello,\"H\"",
     false,
     "",
     {},
     {},
     {},
     {invalidLanguage, "LocalizationTextTable : XXX is not a valid language",
      "LocalizationTextTable : Invalid header"}},
    // A stray or unclosed quote costs its own row only: reading goes on at the next line it took in.
    {"StrayQuoteInTheFirstEntryCostsOnlyItsRow",
     "T,ENG\nbad,\"5\" screen\"\ngood,\"G\"\nlast,\"L\"",
     true,
     "T",
     {ELanguage::ENG},
     {"good", "last"},
     {"G", "L"},
     {"LocalizationParser : a stray double quote in the row of line 2; the row is dropped"}},
    {"StrayQuoteInAnUnquotedCellCostsOnlyItsRow",
     "T,ENG\nsay,5\" screen\ngood,\"G\"",
     true,
     "T",
     {ELanguage::ENG},
     {"good"},
     {"G"},
     {"LocalizationParser : a stray double quote in the row of line 2; the row is dropped"}},
    {"UnclosedQuoteCostsOnlyItsRow",
     "T,ENG\nhello,\"Hi\"\nopen,\"Hey\nnext,\"There\"",
     true,
     "T",
     {ELanguage::ENG},
     {"hello", "next"},
     {"Hi", "There"},
     {"LocalizationParser : a double quote that is never closed in the row of line 3; the row is dropped"}},
    {"QuoteLeftOpenAtTheEndCostsTheLastRow",
     "T,ENG\nlines,\"a\nb\"\nopen,\"Hey",
     true,
     "T",
     {ELanguage::ENG},
     {"lines"},
     {"a\nb"},
     {"LocalizationParser : a double quote that is never closed in the row of line 4; the row is dropped"}},
    {"StrayQuoteInTheHeaderFails",
     "T\"x,ENG\nhello,\"Hi\"",
     false,
     "",
     {},
     {},
     {},
     {"LocalizationParser : a stray double quote in the row of line 1; the row is dropped",
      "LocalizationTextTable : Invalid header"}},
};

struct LocalizationImportTest : ::testing::TestWithParam<ImportCase> {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    LocalizationTextTable table;

    // Copies the translations into a plain vector so that they can be compared with the expected
    // list in one step.
    std::vector<std::string> Cells() const { return {table.GetTrads().begin(), table.GetTrads().end()}; }
    // Looks for the first line of the dump, which carries the table's name, as proof that the
    // whole dump was logged.
    bool Printed() const {
        const auto info = log.Lines(LogLevel::Info);
        return std::find(info.begin(), info.end(), "TABLE NAME : " + table.TableName()) != info.end();
    }
};

TEST_P(LocalizationImportTest, ReturnsStoresAndLogs) {
    const ImportCase& c = GetParam();
    EXPECT_EQ(table.LoadFromContent(c.content), c.loaded);
    EXPECT_EQ(table.TableName(), c.tableName);
    EXPECT_EQ(table.GetLanguages(), c.languages);
    EXPECT_EQ(table.GetIndetifiers(), c.identifiers);
    // Compares the whole flat list, so a value stored under the wrong language fails even when the
    // number of cells is right.
    EXPECT_EQ(Cells(), c.cells);
    EXPECT_EQ(log.Errors(), c.errors);
    // The table is dumped after every import that stored something, and only then.
    EXPECT_EQ(Printed(), c.loaded);
}

// The case name becomes part of the test's name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationImportTest, ::testing::ValuesIn(importCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LocalizationReimportTest : ::testing::Test {
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    LocalizationTextTable table;

    // Each test starts with FRA in column 0, ENG in column 1 and one identifier, "hello". A fatal
    // failure here keeps the test body from running on an empty table. What this import logs stays
    // in log for the tests to read.
    void SetUp() override { ASSERT_TRUE(table.LoadFromContent("T,FRA,ENG\nhello,\"Bonjour\",\"Hi\"")); }
};

TEST_F(LocalizationReimportTest, ColumnsAreMatchedToTheTableByName) {
    // ENG is the first language of this header but column 1 of the table, and SPA is new and
    // becomes column 2. Matching by position would store "Bye" as French.
    ASSERT_TRUE(table.LoadFromContent("T2,ENG,SPA\nbye,\"Bye\",\"Adiós\""));
    EXPECT_EQ(table.TableName(), "T2");
    EXPECT_EQ(table.GetLanguages(), (std::vector{ELanguage::FRA, ELanguage::ENG, ELanguage::SPA}));
    EXPECT_EQ(table.Get("hello", ELanguage::ENG), "Hi");
    EXPECT_EQ(table.Get("hello", ELanguage::SPA), "");
    EXPECT_EQ(table.Get("bye", ELanguage::ENG), "Bye");
    EXPECT_EQ(table.Get("bye", ELanguage::SPA), "Adiós");
    EXPECT_EQ(table.Get("bye", ELanguage::FRA), "");
    // Two identifiers times three languages. The older row must have grown by an empty SPA cell,
    // or the cells of "bye" would be read from the wrong place.
    EXPECT_EQ(table.GetTrads().Count(), 6);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizationReimportTest, AnEmptyTableNameKeepsTheOldOne) {
    // The header's first cell is the table's name. An empty one is no error, and the import goes
    // on to store its row.
    ASSERT_TRUE(table.LoadFromContent(",ENG\nbye,\"Bye\""));
    EXPECT_EQ(table.TableName(), "T");
}

TEST_F(LocalizationReimportTest, AFailedImportLeavesTheTableAsItWas) {
    // A new language, a new name and a skipped row: none of it may stay.
    EXPECT_FALSE(table.LoadFromContent("T2,GER,ENG\nhello,\"Hallo\",\"Hello\""));
    EXPECT_EQ(table.TableName(), "T");
    EXPECT_EQ(table.GetLanguages(), (std::vector{ELanguage::FRA, ELanguage::ENG}));
    // The only row repeats "hello" and is refused, so nothing is stored and the import fails. By
    // then the header has already been accepted, so its name T2 and its GER column have to be
    // undone.
    EXPECT_EQ(table.GetIndetifiers(), std::vector<std::string>{"hello"});
    EXPECT_EQ(table.Get("hello", ELanguage::ENG), "Hi");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "LocalizationTable : Identifiers 'hello' is already in the table", noEntry}));
}

TEST_F(LocalizationReimportTest, TheStepsRunOneByOneOnTheTable) {
    const auto header = table.DeserializeHeader({"T2", "ENG", "XXX", "GER"});
    ASSERT_TRUE(header);
    // There is one number for each header cell, giving the table column it feeds. The name cell
    // and the unknown XXX get -1, ENG finds its column 1, and GER is added as column 2.
    EXPECT_EQ(header->columns, (std::vector<int>{-1, 1, -1, 2}));
    // Counts the ignored XXX cell as well, because a row must be as long as the whole header for
    // its later cells to line up.
    EXPECT_EQ(header->cellsNeeded, 4u);
    // Called on its own, the step changes the table at once. The rollback after a failure belongs
    // to LoadFromContent.
    EXPECT_EQ(table.TableName(), "T2");
    // Cell 1 goes to ENG, cell 2 is passed over and cell 3 goes to GER. FRA has no cell in this
    // header, so it stays empty for "bye".
    EXPECT_TRUE(table.DeserializeEntry({"bye", "\"Bye\"", "\"?\"", "\"Tschüss\""}, *header));
    EXPECT_FALSE(table.DeserializeEntry({"bye", "\"Again\"", "\"?\"", "\"x\""}, *header));
    // An empty row is refused without a message, as the list of errors below shows. The parser
    // hands on a dropped row in this form and has already logged the reason.
    EXPECT_FALSE(table.DeserializeEntry({}, *header));
    EXPECT_EQ(table.Get("bye", ELanguage::ENG), "Bye");
    EXPECT_EQ(table.Get("bye", ELanguage::GER), "Tschüss");
    EXPECT_EQ(table.Get("bye", ELanguage::FRA), "");
    // A name without any language is not a usable header, so the result is empty.
    EXPECT_FALSE(table.DeserializeHeader({"T3"}));
    // The first row is taken as the header and passed over, so a single row leaves no entry to
    // store. If it were read as an entry, it would be reported as too short.
    EXPECT_FALSE(table.DeserializeEntries({{"T3", "ENG"}}, *header));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                invalidLanguage, "LocalizationTextTable : XXX is not a valid language",
                                "LocalizationTable : Identifiers 'bye' is already in the table",
                                "LocalizationTextTable : Invalid header", noEntry}));
}

TEST_F(LocalizationReimportTest, PrintDumpsTheTableLineByLine) {
    // These lines come from the import in SetUp, since the dump follows each successful import.
    // One identifier in two languages gives the count of 2, and the translations of an identifier
    // form a single message with line feeds inside it.
    const auto info = log.Lines(LogLevel::Info);
    EXPECT_EQ(info, (std::vector<std::string>{"TABLE NAME : T", "TABLE LANGUAGES : ", "FRA", "ENG",
                                              "INDENTIFIERS COUNT :1", "TRADS COUNT : 2",
                                              "[hello] FRA = Bonjour\nENG = Hi\n"}));
}

TEST(LocalizationParserTest, RowsAndCellsOfTheFormat) {
    using Rows = std::vector<LocalizationParser::Row>;
    // Empty content still gives one row with one empty cell, and a final line feed adds another
    // such row. Doubled quotes are already collapsed here: x""y becomes x"y and """" becomes "".
    // Enclosing quotes are kept, because removing them is the table's job.
    const std::pair<std::string, Rows> cases[] = {
        {"", Rows{{""}}},
        {"a,b\n", Rows{{"a", "b"}, {""}}},
        {"a,b\r\nc", Rows{{"a", "b", ""}, {"c"}}},
        // The quoted state carries over what would end a cell or a row; quotes stay in the cell.
        {"\"a,\nb\",c", Rows{{"\"a,\nb\"", "c"}}},
        {"x\"\"y,\"\"\"\"", Rows{{"x\"y", "\"\""}}},
        {"a\0b"s, Rows{{"a"}}},
        // A row with a stray quote has no cells; the next line is read afresh.
        {"a,\"b\"c\nd", Rows{{}, {"d"}}},
        {"a,b\"c,\"d\"\ne", Rows{{}, {"e"}}},
        {"a,\"b\nc,\"d\"", Rows{{}, {"c", "\"d\""}}},
        {"\"\"\"x\"\"\",\"\"", Rows{{"\"\"x\"\"", "\""}}},
    };
    for (const auto& [content, rows] : cases) {
        SCOPED_TRACE(content);
        const LocalizationParser parser(content);
        EXPECT_EQ(parser.Rows(), rows);
        // This includes the case with a quote left open on its first line: reading resumes at the
        // line that starts with c, and the content still ends outside quotes.
        EXPECT_FALSE(parser.IsPlainText());
    }
    // Here the content ends inside the open quote and there is no later line from which to resume.
    EXPECT_TRUE(LocalizationParser("a,\"b").IsPlainText());
}

// Works on a cell after the parser has collapsed its doubled quotes. A pair is removed only when
// the quotes at the two ends are separate characters, so a lone quote stays although it is both
// first and last. That keeps "" in a file, which reaches this point as one quote, apart from """",
// which becomes an empty translation.
TEST(LocalizationParserTest, RemoveQuoteStripsOnlyEnclosingQuotes) {
    EXPECT_EQ(LocalizationTextTable::RemoveQuote("\"Hi\""), "Hi");
    EXPECT_EQ(LocalizationTextTable::RemoveQuote("\"\""), "");
    EXPECT_EQ(LocalizationTextTable::RemoveQuote("Hi"), "Hi");
    EXPECT_EQ(LocalizationTextTable::RemoveQuote("\"Hi"), "\"Hi");
    EXPECT_EQ(LocalizationTextTable::RemoveQuote("\""), "\"");
    EXPECT_EQ(LocalizationTextTable::RemoveQuote(""), "");
}

} // namespace
