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
// ends the content; inside they are text. The quoted state flips at every double quote and
// carries over cell and row ends. Each cell keeps its quotes, with doubled ones made single.
class LocalizationParser {
public:
    using Row = std::vector<std::string>;
    using SeparatorMethod = std::function<void()>;

    explicit LocalizationParser(std::string_view content);
    // The separators act on this parser.
    LocalizationParser(const LocalizationParser&) = delete;
    LocalizationParser& operator=(const LocalizationParser&) = delete;

    // Never empty: empty content is one row of one empty cell.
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

    std::string_view content_;
    std::size_t position_ = 0;
    std::vector<Row> rows_;
    bool isEndOfFile_ = false;
    bool isEndOfRow_ = false;
    bool isPlainText_ = false;
    std::map<std::int32_t, SeparatorMethod> separators_;
};

} // namespace Havlora
