#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Markup inside a text: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> colour their run
// (nested runs take the inner colour); <b>, </b>, <i>, </i>, <size=N> and </size> are taken out
// and change nothing. What is not one of these tags, exactly, stays text.
class RichText {
public:
    RichText() = delete;

    // Bytes [begin, end) of the shown text in one colour.
    struct ColourRun {
        std::size_t begin = 0;
        std::size_t end = 0;
        Color color;
    };
    struct Parsed {
        // The text without its tags.
        std::string shown;
        // The coloured runs, in order and apart; bytes outside them take the text's own colour.
        std::vector<ColourRun> colours;
    };

    static Parsed Parse(std::string_view text);
};

} // namespace engine
