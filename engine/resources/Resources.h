#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace engine {

// The game's data files, read by a path relative to one assets folder ('/' between folders).
// A path that would leave the folder is misuse and refused; a file that cannot be read comes
// back as the reason, for the caller to report.
class Resources {
public:
    using Bytes = std::vector<std::uint8_t>;
    template <class T>
    using Loaded = tl::expected<T, std::string>;

    // Over the repository's assets folder.
    Resources();
    explicit Resources(std::filesystem::path root);

    // The repository's assets folder, the one every build and test reads.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }

    // Where the asset lies; std::invalid_argument for an empty or absolute path, or one that
    // climbs out of the root.
    std::filesystem::path Resolve(std::string_view path) const;
    bool Exists(std::string_view path) const;

    Loaded<std::string> LoadText(std::string_view path) const;
    Loaded<Bytes> LoadBytes(std::string_view path) const;

private:
    std::filesystem::path root_;
};

} // namespace engine
