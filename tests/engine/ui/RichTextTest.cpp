#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;

struct ShownRun {
    std::string text;
    Color color;
    friend bool operator==(const ShownRun&, const ShownRun&) = default;
};

struct RichCase {
    std::string text;
    std::string shown;
    std::vector<ShownRun> runs;
};

TEST(RichTextTest, TagsAreTakenOutAndColourTagsColourTheirRuns) {
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 128.0f / 255};
    const std::vector<RichCase> cases{
        {"plain", "plain", {}},
        {"<color=#FF0000>red</color> rest", "red rest", {{"red", red}}},
        {"<color=#0000ff80>blue</color>", "blue", {{"blue", halfBlue}}},
        {"<b>bold</b> <i>it</i> <size=12>big</size><size=1.5>x", "bold it bigx", {}},
        // Nested runs take the inner colour; the outer one goes on after it.
        {"<color=#FF0000>a<color=#0000FF80>b</color>c</color>",
         "abc",
         {{"a", red}, {"b", halfBlue}, {"c", red}}},
        // An open run goes to the end; a close without an open is still a tag.
        {"<color=#FF0000>open", "open", {{"open", red}}},
        {"x</color>y", "xy", {}},
        // What is not exactly one of the tags stays text.
        {"<color=red>a</color>", "<color=red>a", {}},
        {"<color=#FF00>a", "<color=#FF00>a", {}},
        {"<color=#FF0000FF00>a", "<color=#FF0000FF00>a", {}},
        {"<size=>a<size=x>b<B>c< b>", "<size=>a<size=x>b<B>c< b>", {}},
        {"a < b <", "a < b <", {}},
        {"<color=#FF0000></color>", "", {}},
    };
    for (const RichCase& c : cases) {
        const auto parsed = engine::RichText::Parse(c.text);
        EXPECT_EQ(parsed.shown, c.shown) << c.text;
        std::vector<ShownRun> runs;
        for (const auto& run : parsed.colours) {
            runs.push_back({parsed.shown.substr(run.begin, run.end - run.begin), run.color});
        }
        EXPECT_EQ(runs, c.runs) << c.text;
    }
}

} // namespace
