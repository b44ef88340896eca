/*
 * Splits the content into rows of cells in a single run from the constructor. Parse asks for rows
 * until the end-of-file flag is set, each row asks for cells until the end-of-row flag is set, and
 * the separator callbacks set those flags while GetNextCell moves position_ forward. DropRow is
 * the one step that can move position_ back, to resume after a faulty quote.
 */
#include "core/localization/LocalizationParser.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging/MobileDebugView.h"

namespace Havlora {

// A comma and a carriage return only end the cell, so "a,b" closed by a carriage return and a line
// feed gives three cells: a, b and an empty one.
LocalizationParser::LocalizationParser(std::string_view content)
    : content_(content), separators_{{',', [this] { EndCell(); }},
                                     {'\r', [this] { EndCell(); }},
                                     {'\n', [this] { EndRow(); }},
                                     {'\0', [this] {
                                          MobileDebugView::LogError(fmt::format(
                                              "LocalizationParser : a NUL character on line {} ends the "
                                              "content; what follows it is ignored",
                                              LineOf(position_ - 1)));
                                          EndFile();
                                      }}} {
    Parse();
    content_ = {}; // the caller's text; not needed past construction
}

void LocalizationParser::Parse() {
    // Content that ends in a line feed still has a row to read after it, so "a" and a line feed
    // give two rows, the second holding one empty cell.
    while (!isEndOfFile_) {
        rows_.push_back(GetNextRow());
    }
}

LocalizationParser::Row LocalizationParser::GetNextRow() {
    isEndOfRow_ = false;
    rowDropped_ = false;
    rowStart_ = position_;
    Row row;
    while (!isEndOfFile_) {
        std::string cell = GetNextCell();
        // Cells already read for this row are discarded with it; Parse still stores the empty row.
        if (rowDropped_) {
            return {};
        }
        row.push_back(std::move(cell));
        if (isEndOfRow_) {
            break;
        }
    }
    return row;
}

std::string LocalizationParser::GetNextCell() {
    const std::size_t cellStart = position_;
    std::string cell;
    while (true) {
        if (position_ == content_.size()) {
            if (isPlainText_) {
                DropRow(quoteStart_, "a double quote that is never closed");
                return {};
            }
            // The last cell needs no separator after it: the end of the content closes both the
            // cell and its row.
            EndFile();
            return ShrinkCell(cell);
        }
        const char c = content_[position_++];
        if (c == '"') {
            cell += c;
            // Only a quote on the cell's first character opens a quoted cell; after a leading
            // space it counts as stray unless doubled.
            if (!isPlainText_ && position_ - 1 == cellStart) {
                isPlainText_ = true;
                quoteStart_ = cellStart;
                continue;
            }
            // Both quotes of a pair are stored and the second is skipped, so it cannot be taken
            // for a closing quote; ShrinkCell later makes them one.
            if (position_ < content_.size() && content_[position_] == '"') {
                cell += '"';
                ++position_;
                continue;
            }
            if (!isPlainText_) {
                DropRow(position_ - 1, "a stray double quote");
                return {};
            }
            isPlainText_ = false;
            // A closing quote ends the cell. Text after it means the quote was not the closing
            // one: a stray on the quote's own line, or an unclosed quote that ran into the next
            // rows, which are read again from the line after the one it opened on.
            if (position_ < content_.size() && !IsSeparator(content_[position_])) {
                const bool ranOn = content_.substr(quoteStart_, position_ - quoteStart_).find('\n') !=
                                   std::string_view::npos;
                DropRow(quoteStart_, ranOn ? "a double quote that is never closed" : "a stray double quote");
                return {};
            }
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

void LocalizationParser::DropRow(std::size_t from, std::string_view why) {
    MobileDebugView::LogError(fmt::format("LocalizationParser : {} in the row of line {}; the row is dropped",
                                          why, LineOf(rowStart_)));
    rowDropped_ = true;
    const std::size_t lineFeed = content_.find('\n', from);
    // With no further line to resume on, reading stops here and isPlainText_ keeps its value,
    // which is how IsPlainText() can still report an unclosed quote.
    if (lineFeed == std::string_view::npos) {
        position_ = content_.size();
        EndFile();
        return;
    }
    // The next line has to start outside quotes, or its separators would be read as text. The new
    // position always lies past rowStart_, so reading advances even when it steps back.
    isPlainText_ = false;
    position_ = lineFeed + 1;
    EndRow();
}

std::size_t LocalizationParser::LineOf(std::size_t position) {
    if (position < countedUpTo_) {
        countedUpTo_ = 0;
        linesBefore_ = 0;
    }
    const auto begin = content_.begin() + static_cast<std::ptrdiff_t>(countedUpTo_);
    const auto end = content_.begin() + static_cast<std::ptrdiff_t>(position);
    linesBefore_ += static_cast<std::size_t>(std::count(begin, end, '\n'));
    countedUpTo_ = position;
    return linesBefore_ + 1;
}

std::string LocalizationParser::ShrinkCell(std::string_view cell) {
    std::string shrunk;
    shrunk.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        shrunk += cell[i];
        // Skipping the second quote of a pair keeps it from starting another pair, so three quotes
        // in a row become two.
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') {
            ++i;
        }
    }
    return shrunk;
}

// Each row is one log entry with a line feed after every cell; a dropped row logs as an empty
// text.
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
