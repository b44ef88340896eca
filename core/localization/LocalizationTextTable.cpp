/*
 * Imports comma-separated text into a flat table of translations and answers lookups from it. An
 * import works on a copy of the table. The header row becomes a map from cell position to table
 * column, each further row is checked against that map and then stored, and the copy replaces the
 * table once a row was stored. Cells lie row by row, one per language, so lookup, storing and
 * printing share the index column + row * LanguageCount(). The header must be read before the
 * rows, because a new language changes that row width.
 */
#include "core/localization/LocalizationTextTable.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

constexpr const char* noEntry = "LocalizationTextTable : LocalizationTable must have at least one entry";
constexpr const char* invalidHeader = "LocalizationTextTable : Invalid header";

// A quoted cell must be closed: a lone quote is what an empty "" collapses to.
bool IsUnclosed(const std::string& cell) {
    // Only an opening quote asks for a closing one: "abc is unclosed, while abc" passes and keeps
    // its quote.
    return !cell.empty() && cell.front() == '"' && (cell.size() < 2 || cell.back() != '"');
}

} // namespace

std::string LocalizationTextTable::Get(const std::string& id, ELanguage language) const {
    const int row = IdentifierIndex(id);
    if (row < 0) {
        return invalidId;
    }
    const int column = LanguageIndex(language);
    if (column < 0) {
        return invalidLanguage;
    }
    // With 3 languages, column 1 of row 2 is cell 1 + 2 * 3 = 7. An index past the stored
    // translations gives the fallback text instead of a read out of range.
    const int cell = column + row * LanguageCount();
    if (cell < GetTrads().Count()) {
        return GetTrads()[cell];
    }
    return invalidTrad;
}

bool LocalizationTextTable::LoadFromContent(std::string_view content) {
    const LocalizationParser parser(content);
    // Built on a copy, so a failed import leaves nothing behind.
    LocalizationTextTable staged(*this);
    const std::optional<Header> header = staged.DeserializeHeader(parser.Rows().front());
    // The order of the two tests matters: *header may be read only once the header is known to
    // hold a value.
    if (!header || !staged.DeserializeEntries(parser.Rows(), *header)) {
        return false;
    }
    *this = std::move(staged);
    Print();
    return true;
}

bool LocalizationTextTable::LoadFromResources(const engine::Resources& resources, std::string_view path) {
    const auto content = resources.LoadText(path);
    if (!content) {
        MobileDebugView::LogError("LocalizationTextTable : cannot read " + content.error());
        return false;
    }
    return LoadFromContent(*content);
}

std::optional<LocalizationTextTable::Header> LocalizationTextTable::DeserializeHeader(const Row& row) {
    // The least a header can be is the name cell and one language cell.
    if (row.size() < 2) {
        MobileDebugView::LogError(invalidHeader);
        return std::nullopt;
    }
    // The name is set before any language has been accepted, so a direct call that returns none
    // may already have renamed the table.
    DeserializeTableName(row);
    Header header = DeserializeTableLanguages(row);
    // Each accepted language sets cellsNeeded to 2 or more, so 0 means that no cell was accepted.
    if (header.cellsNeeded == 0) {
        MobileDebugView::LogError(invalidHeader);
        return std::nullopt;
    }
    return header;
}

void LocalizationTextTable::DeserializeTableName(const Row& row) {
    if (!row.empty() && !row.front().empty()) {
        SetTableName(row.front());
    }
}

LocalizationTextTable::Header LocalizationTextTable::DeserializeTableLanguages(const Row& row) {
    Header header;
    header.columns.assign(row.size(), -1);
    for (std::size_t k = 1; k < row.size(); ++k) {
        const ELanguage language = StringToLanguage(row[k]);
        int column = LanguageIndex(language);
        // The test for column >= 0 has to come first: an unknown language gives -1, which would
        // match the -1 filling of the columns and be reported as a repeat.
        if (column >= 0 &&
            std::find(header.columns.begin(), header.columns.end(), column) != header.columns.end()) {
            MobileDebugView::LogError("LocalizationTextTable : " + row[k] +
                                      " is already a column of the header");
            continue;
        }
        // A language the table holds is matched by name; a new one becomes its last column.
        if (column < 0) {
            if (!AddNewLanguage(language)) {
                MobileDebugView::LogError("LocalizationTextTable : " + row[k] + " is not a valid language");
                continue;
            }
            column = LanguageCount() - 1;
        }
        header.columns[k] = column;
        // As k only grows, this ends just past the last accepted cell, and ignored cells at the
        // end do not raise it. On a table without languages, a header of four cells whose third is
        // ignored gives columns {-1, 0, -1, 1} and cellsNeeded 4.
        header.cellsNeeded = k + 1;
    }
    return header;
}

bool LocalizationTextTable::DeserializeEntries(const std::vector<Row>& rows, const Header& header) {
    // The identifiers held, hashed, so each row's check costs the same however large the table.
    std::unordered_set<std::string> held(GetIndetifiers().begin(), GetIndetifiers().end());
    int stored = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.empty()) {
            continue;
        }
        if (StoreEntry(row, header, held.contains(row.front()))) {
            // Identifiers stored during this import join the set, so a repeat further down the
            // same content is also passed on as held.
            held.insert(row.front());
            ++stored;
        }
    }
    // Skipped rows do not count, so content whose entries were all rejected fails just like
    // content with a header alone.
    if (stored == 0) {
        MobileDebugView::LogError(noEntry);
        return false;
    }
    return true;
}

bool LocalizationTextTable::DeserializeEntry(const Row& row, const Header& header) {
    // The test for an empty row guards row.front(). The identifier is searched in the table itself
    // here, where DeserializeEntries asks its hash set.
    return !row.empty() && StoreEntry(row, header, IdentifierIndex(row.front()) >= 0);
}

// Needs a row of at least one cell, which both callers make sure of. The identifier, the cell
// count and the quotes are tested in that order, and the first failure skips the row before
// anything is appended.
bool LocalizationTextTable::StoreEntry(const Row& row, const Header& header, bool held) {
    const std::string& id = row.front();
    if (!CheckNewIdentifier(id, held)) {
        return false;
    }
    // Longer rows are accepted: with cellsNeeded 4, a row of 3 cells is skipped, while the fifth
    // cell of a row of 5 is not read.
    if (row.size() < header.cellsNeeded) {
        MobileDebugView::LogError(
            fmt::format("LocalizationTextTable : '{}' has {} cells where the header needs "
                        "{}; the row is skipped",
                        id, row.size(), header.cellsNeeded));
        return false;
    }
    // Every cell is checked before the row is stored, so no identifier is ever half written.
    std::vector<std::pair<int, std::string>> trads;
    for (std::size_t k = 1; k < header.cellsNeeded; ++k) {
        const int column = header.columns.at(k);
        // Cells under an ignored header cell are passed over before the quote test, so an unclosed
        // quote there does not cost the row.
        if (column < 0) {
            continue;
        }
        if (IsUnclosed(row[k])) {
            MobileDebugView::LogError("LocalizationTextTable : '" + id + "' has an unclosed quote in its " +
                                      LanguageToSTring(GetLanguages()[static_cast<std::size_t>(column)]) +
                                      " cell; the row is skipped");
            return false;
        }
        trads.emplace_back(column, RemoveQuote(row[k]));
    }
    AppendIdentifier(id);
    // The count already includes the identifier just appended, hence the - 1: with 3 languages,
    // the fifth identifier starts at (5 - 1) * 3 = 12. Table languages that this header does not
    // name are not written here.
    const int first = (IdentifierCount() - 1) * LanguageCount();
    for (auto& [column, trad] : trads) {
        GetTrads()[first + column] = std::move(trad);
    }
    return true;
}

std::string LocalizationTextTable::RemoveQuote(std::string_view text) {
    // The size test keeps a lone quote from serving as both ends. One pair is removed at most: ""
    // becomes empty, and ""a"" becomes "a".
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

void LocalizationTextTable::Print() const {
    MobileDebugView::LogInfo("TABLE NAME : " + TableName());
    MobileDebugView::LogInfo("TABLE LANGUAGES : ");
    for (ELanguage language : GetLanguages()) {
        MobileDebugView::LogInfo(LanguageToSTring(language));
    }
    MobileDebugView::LogInfo("INDENTIFIERS COUNT :" + std::to_string(GetIndetifiers().size()));
    MobileDebugView::LogInfo("TRADS COUNT : " + std::to_string(GetTrads().Count()));
    // Row by row, as Get would find each cell, without looking each identifier up again.
    for (int row = 0; row < IdentifierCount(); ++row) {
        // Each identifier makes one log message, with its languages on separate lines inside it.
        std::string line = "[" + GetIndetifiers()[static_cast<std::size_t>(row)] + "] ";
        for (int column = 0; column < LanguageCount(); ++column) {
            const int cell = column + row * LanguageCount();
            line.append(LanguageToSTring(GetLanguages()[static_cast<std::size_t>(column)]))
                .append(" = ")
                .append(cell < GetTrads().Count() ? GetTrads()[cell] : std::string(invalidTrad))
                .append("\n");
        }
        MobileDebugView::LogInfo(line);
    }
}

} // namespace Havlora
