#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// The 32 render layers of a project, each optionally named. Layer names are project
// configuration: the table starts unnamed and is filled from a layer file.
class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    // The index of the layer with that name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // The layer's name; empty for an unnamed layer. An index outside 0..31 raises.
    const std::string& LayerToName(int layer) const;
    // Names (or, with an empty name, unnames) one layer. An index outside 0..31 raises.
    void SetLayerName(int layer, std::string name);

    // Reads {"layers": [name, ...]}: the position in the list is the index, "" leaves a layer
    // unnamed, at most 32 entries. When a name repeats, the lower index wins. On malformed
    // text returns nothing and says why in `error`.
    static std::optional<LayerTable> FromJson(std::string_view text, std::string& error);

    // The table the engine's components read; an empty one is bound on first use.
    static LayerTable& Of(Engine& engine);
    // Replaces the engine's table with the file's. A missing or malformed file is reported
    // and the table kept as it was; returns whether the file was taken.
    static bool LoadFile(Engine& engine, const std::filesystem::path& file);

private:
    std::array<std::string, kLayerCount> names_{};
};

} // namespace engine
