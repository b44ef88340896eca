#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/utils/TextParse.h"

namespace TovixCore {

// The names of an enum's values, one row each, looked up both ways. `what` names the enum in
// the error of RequireName.
template <class E, std::size_t N>
requires std::is_enum_v<E>
class EnumNames {
public:
    using Row = std::pair<E, std::string_view>;
    using Number = std::underlying_type_t<E>;

    // Two rows with one value or one name throw, which stops a constexpr table from compiling.
    constexpr EnumNames(const Row (&rows)[N], std::string_view what) : what_(what) {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (rows[i].first == rows[j].first || rows[i].second == rows[j].second) {
                    throw std::invalid_argument("EnumNames: two rows share a value or a name");
                }
            }
            rows_[i] = rows[i];
        }
    }

    // None for a value without a row.
    constexpr std::optional<std::string_view> Name(E value) const {
        for (const auto& [row, name] : rows_) {
            if (row == value) {
                return name;
            }
        }
        return std::nullopt;
    }

    // Throws std::out_of_range for a value without a row.
    std::string_view RequireName(E value) const {
        if (auto name = Name(value)) {
            return *name;
        }
        throw std::out_of_range("not a " + std::string(what_) + ": " +
                                std::to_string(static_cast<Number>(value)));
    }

    // Exact and case-sensitive.
    constexpr std::optional<E> FromName(std::string_view name) const {
        for (const auto& [row, text] : rows_) {
            if (text == name) {
                return row;
            }
        }
        return std::nullopt;
    }

    // The row whose value has that number.
    constexpr std::optional<E> FromNumber(Number number) const {
        for (const auto& [row, name] : rows_) {
            if (static_cast<Number>(row) == number) {
                return row;
            }
        }
        return std::nullopt;
    }

    // By exact name, or by the decimal number of a row's value.
    std::optional<E> FromNameOrNumber(std::string_view text) const {
        if (auto byName = FromName(text)) {
            return byName;
        }
        if (auto number = ParseInteger<Number>(text)) {
            return FromNumber(*number);
        }
        return std::nullopt;
    }

    // Every row, in the table's order.
    constexpr const std::array<Row, N>& Rows() const { return rows_; }

private:
    std::string_view what_;
    std::array<Row, N> rows_{};
};

// Spells the enum once and counts the rows: MakeEnumNames<Colour>({{Colour::Red, "Red"}}, "colour").
template <class E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const std::pair<E, std::string_view> (&rows)[N],
                                        std::string_view what) {
    return EnumNames<E, N>(rows, what);
}

} // namespace TovixCore
