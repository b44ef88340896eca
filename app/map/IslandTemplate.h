#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "engine/scene/Prefab.h"

namespace engine {
class Resources;
}

namespace TovixApp {

// A world's island picture as the map shows it, read from its resource path: a root named after
// the resource with its picture, and, on the unlocked island, the "unlockisland" child that the
// root's animator reveals in its "unlock" state. The file:
//   {"picture": sprite, "width": w, "height": h,
//    "unlockisland": {"picture": sprite, "width": w, "height": h}}   (the child is optional)
class IslandTemplate {
public:
    static constexpr const char* UnlockChildName = "unlockisland";
    static constexpr const char* UnlockState = "unlock";

    IslandTemplate() = delete;

    // The template a file's text describes, or why it cannot be read (not such an object, a
    // picture without a name, a size that is negative).
    static tl::expected<engine::Prefab, std::string> Read(std::string_view text, std::string name);
    // The template at a resource path (its ".json" file); an empty template, reported, when the
    // file is missing or cannot be read.
    static engine::Prefab Load(const engine::Resources& assets, std::string_view resourcePath);
};

} // namespace TovixApp
