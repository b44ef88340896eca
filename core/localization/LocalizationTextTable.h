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

    // Adds the content's languages and entries to the table. A malformed row is logged and
    // skipped whole. False, with the table unchanged, when the header is unusable or no entry
    // was stored.
    bool LoadFromContent(std::string_view content);
    // The same from a file of the assets; a file that cannot be read is logged and gives false.
    bool LoadFromResources(const engine::Resources& resources, std::string_view path);

    // The cell without its enclosing double quotes; a cell not enclosed stays as it is.
    static std::string RemoveQuote(std::string_view text);

    // The table to the debug log at info level.
    void Print() const;

private:
    // The table language of each header column; NONE for the name and ignored columns.
    struct Header {
        std::vector<ELanguage> columns;
        std::size_t cellsNeeded = 0; // up to the last column read
    };

    bool Import(const std::vector<LocalizationParser::Row>& rows, bool endsInsideQuotes);
    std::optional<Header> DeserializeHeader(const LocalizationParser::Row& row);
    bool DeserializeEntry(const LocalizationParser::Row& row, const Header& header);
};

} // namespace Havlora
