#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Havlora {

// One cell of the mouth grid.
struct Cell {
    Cell() = default;
    Cell(std::int32_t row, std::int32_t col) : row(row), col(col) {}

    std::int32_t row = 0;
    std::int32_t col = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

// How far each cell of the mouth grid is coloured, in percent, row by row.
class GridColoring {
public:
    explicit GridColoring(std::vector<std::vector<std::int32_t>> gridData) : gridData(std::move(gridData)) {}

    // Raises std::out_of_range for a cell outside the grid.
    std::int32_t ColoringPercentageForCell(const Cell& cell) const;

    std::vector<std::vector<std::int32_t>> gridData;
};

} // namespace Havlora
