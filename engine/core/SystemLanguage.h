#pragma once

#include <cstdint>

namespace engine {

// The phone's interface language as the system reports it, from the engine's fixed list;
// Unknown when the phone's language is not on the list.
enum class SystemLanguage : std::int32_t {
    Unknown,
    Chinese, // no script given
    ChineseSimplified,
    ChineseTraditional,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

} // namespace engine
