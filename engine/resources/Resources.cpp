/*
 * Turns asset paths into files under one root folder and reads them whole. Exists and both loads
 * go through Resolve, which throws for a bad path before the disk is touched; ReadFile then
 * returns its failures as text that names the asset path, not the place on disk. So misuse arrives
 * as an exception and an unreadable file as a value.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

template <class Container>
Resources::Loaded<Container> ReadFile(const fs::path& file, std::string_view path) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error) {
        return tl::unexpected(std::string(path) + ": " + error.message());
    }
    // A folder can open as a stream on some systems, so the kind is checked before opening.
    if (!fs::is_regular_file(status)) {
        return tl::unexpected(std::string(path) + ": not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return tl::unexpected(std::string(path) + ": cannot be opened");
    }
    // The extra parentheses keep this from parsing as a function declaration. An empty file gives
    // an empty container, which counts as success.
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return tl::unexpected(std::string(path) + ": read error");
    }
    return content;
}

} // namespace

Resources::Resources() : Resources(DefaultRoot()) {}

Resources::Resources(fs::path root) : root_(std::move(root)) {
    if (root_.empty()) {
        throw std::invalid_argument("Resources: no assets folder");
    }
}

fs::path Resources::DefaultRoot() {
    // The build names the repository's assets folder by its absolute path: the file's own path
    // is relative where the compiler runs through a cache.
    return fs::path(TOVIX_ASSETS_DIR).lexically_normal();
}

fs::path Resources::Resolve(std::string_view path) const {
    if (path.empty()) {
        throw std::invalid_argument("Resources: empty asset path");
    }
    if (path.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("Resources: asset path holds a NUL character");
    }
    const fs::path relative(path);
    if (relative.has_root_path()) {
        throw std::invalid_argument("Resources: asset path \"" + std::string(path) + "\" is absolute");
    }
    // Normalizing folds the inner steps, so a path that climbs out starts with "..": "a/../b"
    // becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    const fs::path normal = relative.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        throw std::invalid_argument("Resources: asset path \"" + std::string(path) +
                                    "\" leaves the assets folder");
    }
    return root_ / normal;
}

bool Resources::Exists(std::string_view path) const {
    // A failed status query counts as absent, but a bad path still throws from Resolve.
    std::error_code error;
    return fs::is_regular_file(Resolve(path), error);
}

Resources::Loaded<std::string> Resources::LoadText(std::string_view path) const {
    return ReadFile<std::string>(Resolve(path), path);
}

Resources::Loaded<Resources::Bytes> Resources::LoadBytes(std::string_view path) const {
    return ReadFile<Bytes>(Resolve(path), path);
}

} // namespace engine
