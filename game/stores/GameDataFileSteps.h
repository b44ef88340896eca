#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <tl/expected.hpp>

namespace Havlora {

// The file-system calls that saving and loading game data make, one virtual call per step, so
// that a test can make any step fail or stop the process right inside it. These are the
// system's own calls; failures come back as error codes, never as exceptions.
class GameDataFileSteps {
public:
    using Path = std::filesystem::path;

    virtual ~GameDataFileSteps() = default;

    // The whole file; errc::no_such_file_or_directory when nothing has that name.
    virtual tl::expected<std::string, std::error_code> Read(const Path& path);
    // A new empty file open for writing, replacing a file of that name.
    virtual tl::expected<int, std::error_code> Create(const Path& path);
    // All the bytes, or the error that stopped them.
    virtual std::error_code Write(int fd, std::string_view bytes);
    // Down to the disk, so the bytes outlive a power cut.
    virtual std::error_code Flush(int fd);
    virtual std::error_code Close(int fd);
    // Replaces `to` with `from` in one step.
    virtual std::error_code Rename(const Path& from, const Path& to);
    // Moves `from` to `to` only when nothing is called `to`: errc::file_exists otherwise.
    virtual std::error_code RenameNoReplace(const Path& from, const Path& to);
    // A second name for the same file.
    virtual std::error_code Link(const Path& from, const Path& to);
    // Removes the file; no error when there is none.
    virtual std::error_code Remove(const Path& path);
};

} // namespace Havlora
