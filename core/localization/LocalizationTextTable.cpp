#include "core/localization/LocalizationTextTable.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/logging/MobileDebugView.h"
#include "engine/resources/Resources.h"

namespace Havlora {

namespace {

constexpr const char* noEntry = "LocalizationTextTable : LocalizationTable must have at least one entry";

// A quoted cell must be closed: a lone quote is what an empty "" collapses to, and an
// unbalanced one took in what followed.
bool IsUnclosed(const std::string& cell) {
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
    if (!staged.Import(parser.Rows(), parser.IsPlainText())) {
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

bool LocalizationTextTable::Import(const std::vector<LocalizationParser::Row>& rows, bool endsInsideQuotes) {
    const std::optional<Header> header = DeserializeHeader(rows.front());
    if (!header) {
        return false;
    }
    if (rows.size() < 2) {
        MobileDebugView::LogError(noEntry);
        return false;
    }
    std::size_t entries = rows.size();
    if (endsInsideQuotes) {
        // The open quote took in the rest of the content: that row is no entry.
        MobileDebugView::LogError("LocalizationTextTable : the content ends inside double quotes; its last "
                                  "row is skipped");
        --entries;
    }
    int stored = 0;
    for (std::size_t i = 1; i < entries; ++i) {
        if (DeserializeEntry(rows[i], *header)) {
            ++stored;
        }
    }
    if (stored == 0) {
        MobileDebugView::LogError(noEntry);
        return false;
    }
    return true;
}

std::optional<LocalizationTextTable::Header>
LocalizationTextTable::DeserializeHeader(const LocalizationParser::Row& row) {
    if (row.size() < 2) {
        MobileDebugView::LogError("LocalizationTextTable : Invalid header");
        return std::nullopt;
    }
    if (!row.front().empty()) {
        SetTableName(row.front());
    }
    Header header;
    header.columns.assign(row.size(), ELanguage::NONE);
    for (std::size_t k = 1; k < row.size(); ++k) {
        const ELanguage language = StringToLanguage(row[k]);
        if (language != ELanguage::NONE &&
            std::find(header.columns.begin(), header.columns.end(), language) != header.columns.end()) {
            MobileDebugView::LogError("LocalizationTextTable : " + row[k] +
                                      " is already a column of the header");
            continue;
        }
        // A language the table holds already is matched by name; a new one becomes a column.
        if (LanguageIndex(language) < 0 && !AddNewLanguage(language)) {
            MobileDebugView::LogError("LocalizationTextTable : " + row[k] + " is not a valid language");
            continue;
        }
        header.columns[k] = language;
        header.cellsNeeded = k + 1;
    }
    if (header.cellsNeeded == 0) {
        MobileDebugView::LogError("LocalizationTextTable : Invalid header");
        return std::nullopt;
    }
    return header;
}

bool LocalizationTextTable::DeserializeEntry(const LocalizationParser::Row& row, const Header& header) {
    const std::string& id = row.front();
    if (!CheckNewIdentifier(id)) {
        return false;
    }
    if (row.size() < header.cellsNeeded) {
        MobileDebugView::LogError(
            fmt::format("LocalizationTextTable : '{}' has {} cells where the header needs "
                        "{}; the row is skipped",
                        id, row.size(), header.cellsNeeded));
        return false;
    }
    // Every cell is checked before the row is stored, so no identifier is ever half written.
    std::vector<std::pair<ELanguage, std::string>> trads;
    for (std::size_t k = 1; k < header.cellsNeeded; ++k) {
        const ELanguage language = header.columns[k];
        if (language == ELanguage::NONE) {
            continue;
        }
        if (IsUnclosed(row[k])) {
            MobileDebugView::LogError("LocalizationTextTable : '" + id + "' has an unclosed quote in its " +
                                      LanguageToSTring(language) + " cell; the row is skipped");
            return false;
        }
        trads.emplace_back(language, RemoveQuote(row[k]));
    }
    AddNewIdentifer(id, -1);
    const int first = (IdentifierCount() - 1) * LanguageCount();
    for (auto& [language, trad] : trads) {
        GetTrads()[first + LanguageIndex(language)] = std::move(trad);
    }
    return true;
}

std::string LocalizationTextTable::RemoveQuote(std::string_view text) {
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
    for (const std::string& id : GetIndetifiers()) {
        std::string line = "[" + id + "] ";
        for (ELanguage language : GetLanguages()) {
            line.append(LanguageToSTring(language)).append(" = ").append(Get(id, language)).append("\n");
        }
        MobileDebugView::LogInfo(line);
    }
}

} // namespace Havlora
