// Arbitrary text as a script of the desktop runner's user, and as a built-in script with
// placeholders. Checks that a refusal names a line of the text and says why, that the steps come
// in the order of their lines, and that each step's own text reads again as that same step.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "Require.h"
#include "cli/AppScript.h"

namespace {

int Lines(std::string_view text) {
    int lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

bool SameStep(const TovixCli::AppStep& a, const TovixCli::AppStep& b) {
    return a.kind == b.kind && a.now == b.now && a.name == b.name && a.value == b.value && a.x == b.x &&
           a.y == b.y && a.on == b.on && a.option == b.option && a.amount == b.amount &&
           a.frames == b.frames && a.skill == b.skill && a.seed == b.seed && a.dx == b.dx && a.dy == b.dy &&
           a.options == b.options;
}

void CheckRead(std::string_view text) {
    try {
        const auto steps = TovixCli::AppScript::Read(text);
        int last = 0;
        for (const TovixCli::AppStep& step : steps) {
            Require(step.line > last && step.line <= Lines(text), "steps come in the order of their lines");
            last = step.line;
            Require(!step.text.empty(), "a step keeps its text");
            const auto again = TovixCli::AppScript::Read(step.text);
            Require(again.size() == 1 && SameStep(again[0], step),
                    "a step's text reads again as the same step");
        }
    } catch (const TovixCli::AppScriptError& refused) {
        Require(refused.Line() >= 1 && refused.Line() <= Lines(text), "a refusal names a line of the text");
        Require(!refused.Reason().empty(), "a refusal says why");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRead(text);
    static const std::map<std::string, std::string> values{
        {"name", "Sam"}, {"email", "family@tovix.local"}, {"odd", "a \"quoted\" \\ value #1"}, {"empty", ""}};
    try {
        const std::string filled = TovixCli::AppScript::Fill(text, values);
        Require(Lines(filled) == Lines(text), "filling keeps the lines");
        CheckRead(filled);
    } catch (const TovixCli::AppScriptError& refused) {
        Require(refused.Line() >= 1 && refused.Line() <= Lines(text), "a refusal names a line of the text");
    }
    return 0;
}
