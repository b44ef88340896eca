/*
 * Converts languages to and from their row names through one shared table, so the two directions
 * agree.
 */
#include "core/localization/ELanguage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Havlora {

namespace {

constexpr std::array<std::pair<ELanguage, std::string_view>, 9> rowNames{{
    {ELanguage::NONE, "NONE"},
    {ELanguage::FRA, "FRA"},
    {ELanguage::ENG, "ENG"},
    {ELanguage::SPA, "SPA"},
    {ELanguage::ITA, "ITA"},
    {ELanguage::GER, "GER"},
    {ELanguage::NDL, "NDL"},
    {ELanguage::SWE, "SWE"},
    {ELanguage::CHI, "CHI"},
}};

// Changes ASCII letters only, whatever the locale.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string LanguageRowName(ELanguage language) {
    for (const auto& [value, name] : rowNames) {
        if (value == language) {
            return std::string(name);
        }
    }
    // A value such as 42 becomes "42", which LanguageFromRowName would read back as NONE.
    return std::to_string(static_cast<std::int32_t>(language));
}

ELanguage LanguageFromRowName(std::string_view name) {
    for (const auto& [value, rowName] : rowNames) {
        // Only the searched text is raised to capitals, so the table's names must be in capitals:
        // "fra" finds FRA.
        if (std::ranges::equal(name, rowName, [](char a, char b) { return Upper(a) == b; })) {
            return value;
        }
    }
    return ELanguage::NONE;
}

} // namespace Havlora
