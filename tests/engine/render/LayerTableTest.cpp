/*
 * Checks the table that ties layer names to indices 0 to 31, filled by hand, parsed from JSON
 * text, or loaded from a file into the table an engine holds. Bad text is handed back as an empty
 * result with an error string, and a bad file as false plus a warning through the engine's
 * reports. Exceptions are expected only for an index out of range.
 */
#include "engine/render/LayerTable.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace {

using engine::LayerTable;

const std::filesystem::path kAppLayers = engine::Resources::DefaultRoot() / "config/RenderLayers.json";

TEST(LayerTableTest, NamesMapToIndicesAndUnknownIsMinusOne) {
    LayerTable table;
    EXPECT_EQ(table.NameToLayer("Default"), -1);
    table.SetLayerName(0, "Default");
    table.SetLayerName(31, "Last");
    EXPECT_EQ(table.NameToLayer("Default"), 0);
    EXPECT_EQ(table.NameToLayer("Last"), 31);
    // Names match by exact case. The empty string is not a name either: layers 1 to 30 have no
    // name here, yet looking up "" gives -1 and not the first of them.
    EXPECT_EQ(table.NameToLayer("default"), -1);
    EXPECT_EQ(table.NameToLayer(""), -1);
    EXPECT_EQ(table.LayerToName(31), "Last");
    EXPECT_EQ(table.LayerToName(1), "");
    EXPECT_THROW(table.SetLayerName(32, "x"), std::out_of_range);
    EXPECT_THROW(table.SetLayerName(-1, "x"), std::out_of_range);
    EXPECT_THROW(table.LayerToName(32), std::out_of_range);
}

TEST(LayerTableTest, ReadsAListByPositionAndRejectsMalformedText) {
    std::string error;
    auto table = LayerTable::FromJson(R"({"layers": ["A", "", "B", "A"]})", error);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->NameToLayer("A"), 0); // the lower index wins
    EXPECT_EQ(table->NameToLayer("B"), 2);
    EXPECT_EQ(table->LayerToName(1), "");

    // L0 to L32 make 33 names, one more than the indices 0 to 31 can hold, so the whole list is
    // refused and not cut short.
    std::string tooMany = R"({"layers": [)";
    for (int i = 0; i < 33; ++i) {
        tooMany += (i == 0 ? "" : ",") + std::string("\"L") + std::to_string(i) + "\"";
    }
    tooMany += "]}";
    // The last text has a valid list beside an array nested 100,000 deep, which must end in an
    // error and not in a stack overflow.
    for (const std::string& bad : std::vector<std::string>{
             "{", "[]", R"({"layers": "A"})", R"({"layers": [1]})", R"({"other": []})", tooMany,
             R"({"layers": ["A"], "other": )" + std::string(100'000, '[') + std::string(100'000, ']') +
                 "}"}) {
        // Cut to 40 characters because the nested text is over 200,000 long.
        SCOPED_TRACE(bad.substr(0, 40));
        // Cleared on each pass, or a message left by the previous text would satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(LayerTable::FromJson(bad, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(LayerTableTest, TheAppLayerFileHoldsTheGameLayers) {
    engine::Engine engine;
    ASSERT_TRUE(LayerTable::LoadFile(engine, kAppLayers));
    const LayerTable& table = LayerTable::Of(engine);
    const std::vector<std::pair<std::string, int>> expected = {
        {"Default", 0},    {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
        {"UI", 5},         {"GameUI", 6},        {"Monsters", 7},       {"TovixFX", 8},
        {"Projectile", 9}, {"Coin", 10},         {"Locker", 11},
    };
    for (const auto& [name, index] : expected) {
        EXPECT_EQ(table.NameToLayer(name), index) << name;
    }
    EXPECT_EQ(table.LayerToName(3), "");
}

TEST(LayerTableTest, ABadFileIsReportedAndTheTableKept) {
    std::vector<std::string> warnings;
    engine::Engine engine;
    engine.onReport.Add([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Warning) {
            warnings.push_back(text);
        }
    });
    // Set before the loads so that a failed one which emptied or replaced the table would show.
    LayerTable::Of(engine).SetLayerName(3, "Kept");

    // The process id keeps test runs side by side from sharing the file.
    auto broken = std::filesystem::temp_directory_path() /
                  ("tovix_layer_table_broken_" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(broken) << R"({"layers": [)";
    EXPECT_FALSE(LayerTable::LoadFile(engine, broken));
    EXPECT_FALSE(LayerTable::LoadFile(engine, broken.string() + ".missing"));
    std::filesystem::remove(broken);

    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(LayerTable::Of(engine).NameToLayer("Kept"), 3);
}

} // namespace
