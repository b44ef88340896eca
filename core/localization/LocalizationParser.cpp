#include "core/localization/LocalizationParser.h"

#include "core/logging/MobileDebugView.h"

namespace Havlora {

LocalizationParser::LocalizationParser(std::string_view content)
    : content_(content), separators_{{',', [this] { EndCell(); }},
                                     {'\r', [this] { EndCell(); }},
                                     {'\n', [this] { EndRow(); }},
                                     {'\0', [this] { EndFile(); }}} {
    Parse();
    content_ = {}; // the caller's text; not needed past construction
}

void LocalizationParser::Parse() {
    while (!isEndOfFile_) {
        rows_.push_back(GetNextRow());
    }
}

LocalizationParser::Row LocalizationParser::GetNextRow() {
    isEndOfRow_ = false;
    Row row;
    while (!isEndOfFile_) {
        row.push_back(GetNextCell());
        if (isEndOfRow_) {
            break;
        }
    }
    return row;
}

std::string LocalizationParser::GetNextCell() {
    std::string cell;
    while (true) {
        if (position_ == content_.size()) {
            EndFile();
            return ShrinkCell(cell);
        }
        const char c = content_[position_++];
        if (c == '"') {
            isPlainText_ = !isPlainText_;
            cell += c;
            continue;
        }
        if (!isPlainText_) {
            auto separator = separators_.find(static_cast<unsigned char>(c));
            if (separator != separators_.end()) {
                separator->second();
                return ShrinkCell(cell);
            }
        }
        cell += c;
    }
}

std::string LocalizationParser::ShrinkCell(std::string_view cell) {
    std::string shrunk;
    shrunk.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        shrunk += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') {
            ++i;
        }
    }
    return shrunk;
}

void LocalizationParser::Print() const {
    MobileDebugView::LogInfo("BEGIN PARSING RESULT");
    for (const Row& row : rows_) {
        std::string line;
        for (const std::string& cell : row) {
            line.append(cell).append("\n");
        }
        MobileDebugView::LogInfo(line);
    }
    MobileDebugView::LogInfo("END PARSING RESULT");
}

} // namespace Havlora
