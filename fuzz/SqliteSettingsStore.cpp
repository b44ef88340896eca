// Opens arbitrary bytes as the settings file: the store either loads what it can read and takes
// a write on top of it, or refuses the file with a SettingsStoreError. One file per process, in
// memory where the system allows (the store syncs every write), rewritten for each input with
// the log and index of the last input removed first.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/settings/SqliteSettingsStore.h"

namespace {

// The settings file of this process with its log and index; removed when the run ends.
class ScratchFile {
public:
    ScratchFile()
        : path_((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                           : std::filesystem::temp_directory_path()) /
                ("tovix-fuzz-settings-" + std::to_string(::getpid()) + ".db")) {}
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { RemoveAll(); }

    const std::filesystem::path& Path() const { return path_; }

    void RemoveAll() const {
        std::error_code error;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(path_.string() + suffix, error);
        }
    }

private:
    std::filesystem::path path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile file;
    file.RemoveAll();
    const std::filesystem::path& path = file.Path();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        engine::SqliteSettingsStore store(path);
        store.SetString("fuzz", "written");
        if (store.GetString("fuzz") != "written") {
            __builtin_trap();
        }
    } catch (const engine::SettingsStoreError&) {
        // Refusing the file is the expected answer to most inputs.
    }
    return 0;
}
