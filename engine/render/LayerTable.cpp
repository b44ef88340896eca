/*
 * Holds the render layers' names and loads them from JSON. LoadFile reads the text, FromJson
 * builds a separate table from it, and only a complete table is assigned over the engine's, so a
 * failure on the way leaves the current names untouched.
 */
#include "engine/render/LayerTable.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/json/Json.h"

namespace engine {

namespace {

// Has to run before the index is cast to size_t, where -1 would turn into a huge number.
void CheckIndex(int layer) {
    if (layer < 0 || layer >= LayerTable::kLayerCount) {
        throw std::out_of_range("layer index " + std::to_string(layer) + " is outside 0..31");
    }
}

} // namespace

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// The reference points into the table, so renaming this layer or loading a file changes the text
// seen through it.
const std::string& LayerTable::LayerToName(int layer) const {
    CheckIndex(layer);
    return names_[static_cast<std::size_t>(layer)];
}

void LayerTable::SetLayerName(int layer, std::string name) {
    CheckIndex(layer);
    names_[static_cast<std::size_t>(layer)] = std::move(name);
}

std::optional<LayerTable> LayerTable::FromJson(std::string_view text, std::string& error) {
    auto parsed = json::Parse(text);
    if (!parsed) {
        error = parsed.error();
        return std::nullopt;
    }
    const nlohmann::json& document = *parsed;
    // The order matters: on a const document, [] requires the key to exist, so contains must come
    // before it.
    if (!document.is_object() || !document.contains("layers") || !document["layers"].is_array()) {
        error = "expected an object with a \"layers\" list";
        return std::nullopt;
    }
    const auto& layers = document["layers"];
    // names_ has a fixed 32 entries and is indexed unchecked below, so a longer list must be
    // turned away here. A shorter one leaves the remaining layers unnamed.
    if (layers.size() > static_cast<std::size_t>(kLayerCount)) {
        error = "more than 32 layers";
        return std::nullopt;
    }
    LayerTable table;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A single entry of another type rejects the whole list; get would throw on it.
        if (!layers[i].is_string()) {
            error = "layer " + std::to_string(i) + " is not a text";
            return std::nullopt;
        }
        table.names_[i] = layers[i].get<std::string>();
    }
    return table;
}

LayerTable& LayerTable::Of(Engine& engine) {
    auto table = engine.Services().TryResolve<LayerTable>();
    if (!table) {
        table = std::make_shared<LayerTable>();
        engine.Services().Bind(table);
    }
    return *table;
}

bool LayerTable::LoadFile(Engine& engine, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine.Report(Severity::Warning, "render layers not loaded: cannot read " + file.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto table = FromJson(text.str(), error);
    if (!table) {
        engine.Report(Severity::Warning, "render layers not loaded from " + file.string() + ": " + error);
        return false;
    }
    // Assigns into the bound table instead of binding a new one, so the engine keeps the same
    // object with new contents.
    Of(engine) = *table;
    return true;
}

} // namespace engine
