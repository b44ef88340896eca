#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Havlora {

// Reads the comma-separated localization format into rows of cells, at construction. Outside
// double quotes a comma or a carriage return ends a cell, a line feed ends the row and a NUL
// ends the content (reported, since what follows is lost); inside they are text. A cell that
// starts with a double quote is quoted: inside it a doubled quote is text and a single one
// closes it, before the cell's end. Each cell keeps its quotes, with doubled ones made single.
//
// Any other double quote is stray, and so is a quote never closed: the row is reported by its
// line and stands as a row of no cells, and reading goes on at the next line that the quote
// took in (for a quoted cell, the line after the one where it opened), so one stray quote costs
// one row rather than the rest of the content.
class LocalizationParser {
public:
    using Row = std::vector<std::string>;
    using SeparatorMethod = std::function<void()>;

    explicit LocalizationParser(std::string_view content);
    // The separators act on this parser.
    LocalizationParser(const LocalizationParser&) = delete;
    LocalizationParser& operator=(const LocalizationParser&) = delete;

    // Never empty: empty content is one row of one empty cell. A dropped row has no cells.
    const std::vector<Row>& Rows() const { return rows_; }
    // True while inside double quotes; still true at the end when the last quote was not closed.
    bool IsPlainText() const { return isPlainText_; }
    const std::map<std::int32_t, SeparatorMethod>& Separators() const { return separators_; }

    // Every pair of consecutive double quotes, from the left, made one.
    static std::string ShrinkCell(std::string_view cell);

    // The rows to the debug log at info level.
    void Print() const;

private:
    void Parse();
    Row GetNextRow();
    std::string GetNextCell();
    void EndCell() {}
    void EndRow() { isEndOfRow_ = true; }
    void EndFile() {
        isEndOfFile_ = true;
        isEndOfRow_ = true;
    }

    bool IsSeparator(char c) const { return separators_.contains(static_cast<unsigned char>(c)); }
    // Reports the current row and goes on after the line feed at or after `from` (at the end
    // when there is none).
    void DropRow(std::size_t from, std::string_view why);
    // The line, from 1, of a position; positions asked for never go back.
    std::size_t LineOf(std::size_t position);

    std::string_view content_;
    std::size_t position_ = 0;
    std::vector<Row> rows_;
    bool isEndOfFile_ = false;
    bool isEndOfRow_ = false;
    bool isPlainText_ = false;
    std::map<std::int32_t, SeparatorMethod> separators_;

    std::size_t rowStart_ = 0;
    // Where the quoted cell being read opened.
    std::size_t quoteStart_ = 0;
    bool rowDropped_ = false;
    std::size_t countedUpTo_ = 0;
    std::size_t linesBefore_ = 0;
};

} // namespace Havlora
