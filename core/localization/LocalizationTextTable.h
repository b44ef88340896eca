#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LocalizationParser.h"
#include "core/localization/LocalizationTable.h"

namespace engine {
class Resources;
}

namespace Havlora {

// The app's text table: lookups with text fallbacks, filled from the comma-separated import
// format. Row 0 names the table and its language columns; each further row is an identifier
// followed by its translations, each enclosed in double quotes.
class LocalizationTextTable : public LocalizationStringTable {
public:
    static constexpr const char* invalidId = "INVALID_ID";
    static constexpr const char* invalidLanguage = "INVALID_LANG";
    static constexpr const char* invalidTrad = "INVALID TRAD";
    // The app's own table under the assets folder.
    static constexpr const char* appTablePath = "localization/Texts.csv";

    // The translation, or the fallback text for a missing identifier, language or cell, in that
    // order of lookup.
    std::string Get(const std::string& id, ELanguage language) const override;

    using Row = LocalizationParser::Row;

    // What a header row says: for each of its cells, the table column it fills (-1 for the
    // name and for ignored cells), and how many cells an entry needs to fill them all.
    struct Header {
        std::vector<int> columns;
        std::size_t cellsNeeded = 0;
    };

    // Adds the content's languages and entries to the table. A malformed row is logged and
    // skipped whole. False, with the table unchanged, when the header is unusable or no entry
    // was stored.
    bool LoadFromContent(std::string_view content);
    // The same from a file of the assets; a file that cannot be read is logged and gives false.
    bool LoadFromResources(const engine::Resources& resources, std::string_view path);

    // The steps of the import, each acting on this table as it goes; LoadFromContent runs them
    // on a copy, which it keeps only when they succeed.
    // Row 0: the table's name and languages; none, logged, when no cell names a language.
    std::optional<Header> DeserializeHeader(const Row& row);
    // Cell 0 names the table; an empty one keeps the name.
    void DeserializeTableName(const Row& row);
    // Cells 1 on name the languages: one the table holds is matched by name, a new one becomes
    // a column; repeated and unknown ones are logged and ignored.
    Header DeserializeTableLanguages(const Row& row);
    // Every row from 1 on; false, logged, when none was stored. A row of no cells was dropped by
    // the reader, which reported it.
    bool DeserializeEntries(const std::vector<Row>& rows, const Header& header);
    // One entry row, stored whole or not at all (logged); false when it was not.
    bool DeserializeEntry(const Row& row, const Header& header);

    // The cell without its enclosing double quotes; a cell not enclosed stays as it is.
    static std::string RemoveQuote(std::string_view text);

    // The table to the debug log at info level.
    void Print() const;

private:
    // DeserializeEntry, told whether the table holds the row's identifier.
    bool StoreEntry(const Row& row, const Header& header, bool held);
};

} // namespace Havlora
