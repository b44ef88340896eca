/*
 * Looks up one cell's percentage after checking both indices.
 */
#include "bridge/device/GridColoring.h"

#include <stdexcept>
#include <string>

namespace Havlora {

std::int32_t GridColoring::ColoringPercentageForCell(const Cell& cell) const {
    // Negatives are tested before the casts, which would turn -1 into a huge index. The column is
    // checked against its own row, as rows may differ in length.
    if (cell.row < 0 || static_cast<std::size_t>(cell.row) >= gridData.size() || cell.col < 0 ||
        static_cast<std::size_t>(cell.col) >= gridData[static_cast<std::size_t>(cell.row)].size()) {
        throw std::out_of_range("cell (" + std::to_string(cell.row) + ", " + std::to_string(cell.col) +
                                ") is outside the grid");
    }
    return gridData[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
}

} // namespace Havlora
