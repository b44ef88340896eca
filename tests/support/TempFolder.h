#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

enum class FolderIn {
    TempDirectory,
    // In memory where the system has one: a killed process loses nothing the kernel holds, so
    // crash runs spend their time in our own work rather than in waits for a disk.
    Memory
};

// A fresh folder under the system's temporary directory (or in memory), removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(FolderIn where = FolderIn::TempDirectory) {
        const bool memory = where == FolderIn::Memory && std::filesystem::is_directory("/dev/shm");
        const std::filesystem::path base = memory ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tovix-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("TempFolder: mkdtemp failed");
        }
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test_support
