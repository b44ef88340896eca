#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Havlora {

// A text cut into the characters a typing effect shows one by one: a UTF-8 sequence stays
// whole, so an accented letter never shows half-typed.
inline std::vector<std::string> TypedCharacters(const std::string& text) {
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
            ++end;
        }
        characters.push_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

} // namespace Havlora
