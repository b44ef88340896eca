/*
 * Wraps POSIX file calls so that each failure comes back as an error code taken from errno. Read
 * and Write loop over short transfers and retry when a signal interrupts them, so callers see
 * whole files or an error. Create hands out a raw descriptor that the caller must pass to Close.
 */
#include "game/stores/GameDataFileSteps.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace Havlora {

namespace {

// Has to run straight after the failed call, since a later system call may overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code ErrorOf(int result) {
    return result == 0 ? std::error_code() : LastError();
}

} // namespace

tl::expected<std::string, std::error_code> GameDataFileSteps::Read(const Path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return tl::unexpected(LastError());
    }
    std::string bytes;
    std::array<char, 16384> chunk;
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved before the close, which could replace errno with its own result.
            const std::error_code error = LastError();
            ::close(fd);
            return tl::unexpected(error);
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

tl::expected<int, std::error_code> GameDataFileSteps::Create(const Path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return tl::unexpected(LastError());
    }
    return fd;
}

std::error_code GameDataFileSteps::Write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return LastError();
        }
        // Zero bytes written for a non-empty buffer is no progress; without this exit the loop
        // could spin forever.
        if (n == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        // A short write keeps the rest: 10 bytes with 4 written leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code GameDataFileSteps::Flush(int fd) {
    return ErrorOf(::fsync(fd));
}

std::error_code GameDataFileSteps::Close(int fd) {
    return ErrorOf(::close(fd));
}

std::error_code GameDataFileSteps::Rename(const Path& from, const Path& to) {
    return ErrorOf(::rename(from.c_str(), to.c_str()));
}

std::error_code GameDataFileSteps::RenameNoReplace(const Path& from, const Path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return LastError();
    }
    // A file system without the flag: everything here runs on the main thread, so a look
    // before the rename is enough.
    std::error_code error;
    // Looks at the name itself without following links, so a dangling symbolic link also counts as
    // taken. A failed look returns its own error instead of going on to rename.
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) {
        return error ? error : std::make_error_code(std::errc::file_exists);
    }
    return Rename(from, to);
}

std::error_code GameDataFileSteps::Link(const Path& from, const Path& to) {
    return ErrorOf(::link(from.c_str(), to.c_str()));
}

std::error_code GameDataFileSteps::Remove(const Path& path) {
    // A missing file counts as removed, which lets callers clean up names that may not exist.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return {};
    }
    return LastError();
}

} // namespace Havlora
