#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Havlora {

// The languages the app can show. Wherever a language is stored or shown as text it is written
// as its row name ("FRA", "ENG" ...). NONE: no language chosen.
enum class ELanguage : std::int32_t {
    NONE = 0,
    FRA = 1,
    ENG = 2,
    SPA = 3,
    ITA = 4,
    GER = 5,
    NDL = 6,
    SWE = 7,
    CHI = 8
};

// The row name; a value outside the list is written as its number.
std::string LanguageRowName(ELanguage language);
// The language whose row name equals the text without regard to case; NONE when there is none.
ELanguage LanguageFromRowName(std::string_view name);

} // namespace Havlora
