#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Forward.h"
#include "engine/json/Json.h"

namespace Havlora {

// A stored game-data text that cannot be turned back into clear text.
class GameDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES-256-CBC key and IV of the game-data files, derived once from a key text and a salt.
struct GameDataCipherKey {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};

    static GameDataCipherKey Derive(std::string_view password, const std::vector<std::uint8_t>& salt);
};

// One encrypted file per profile id in the app's data folder: the record's JSON as UTF-16LE,
// AES-256-CBC with PKCS7 fill, stored as Base64. Beside it, "<id>.previous" holds the save before
// the current one, so that a damaged file costs the child one save at most. The last record saved
// or loaded is cached by file, and handed out as a copy. The files go through the
// GameDataFileSteps bound in the engine's services, or the system's own.
class GameDataUtils {
public:
    GameDataUtils() = delete;

    static constexpr const char* OfflineAccountId = "offlinedata";
    static constexpr const char* dataPathKey = "PersistentDataPath";
    // Files written with one key text and salt can only be read with the same pair.
    static constexpr const char* encryptionKeyKey = "GameDataEncryptionKey";
    static constexpr const char* encryptionSaltKey = "GameDataEncryptionSalt";
    static constexpr const char* defaultEncryptionKey = "K7Q2M9XT4B8R1ZPV";
    // Hex text of the 13-byte salt.
    static constexpr const char* defaultEncryptionSalt = "5c1e9a3f70d2b6448e0f17a2c9";
    // The save before the current one, beside it.
    static constexpr const char* previousSuffix = ".previous";
    // Where a file that cannot be read is moved, beside the file: "<name>.unreadable", then
    // "<name>.unreadable.2", ".3", ... so that no copy ever replaces another.
    static constexpr const char* unreadableSuffix = ".unreadable";

    // The key text of the settings, or the default when it is empty.
    static std::string EncryptionKey(engine::Engine& engine);
    // A fresh copy of the salt of the settings, or of the default when it is no 13-byte hex text.
    static std::vector<std::uint8_t> EncryptionBytes(engine::Engine& engine);
    // Key and IV of the settings' key text and salt, derived once per pair.
    static const GameDataCipherKey& CipherKey(engine::Engine& engine);
    static std::filesystem::path ComputeDataPath(engine::Engine& engine, const std::string& id);

    static std::string Encrypt(const GameDataCipherKey& key, std::string_view clearText);
    // Raises GameDataFormatError on bad Base64, bad ciphertext or bad UTF-16.
    static std::string Decrypt(const GameDataCipherKey& key, std::string_view storedText);
    // The clear text, or why the stored text cannot be read.
    static tl::expected<std::string, std::string> TryDecrypt(const GameDataCipherKey& key,
                                                             std::string_view storedText);
    static std::string Encrypt(engine::Engine& engine, std::string_view clearText) {
        return Encrypt(CipherKey(engine), clearText);
    }
    static std::string Decrypt(engine::Engine& engine, std::string_view storedText) {
        return Decrypt(CipherKey(engine), storedText);
    }

    // Replaces the file atomically (a temporary file beside it, flushed, then renamed), keeping
    // the save it replaces as the previous one when that save reads; a file there that does not
    // read is set aside first. Raises std::system_error when the new save cannot be put in
    // place: the files and the cache are then as they were. Once it is in place, a save before
    // that cannot be kept is logged, and the older one stays.
    template <class T>
    static void SaveGameData(engine::Engine& engine, const T& data, const std::string& id) {
        const std::filesystem::path path = ComputeDataPath(engine, id);
        std::string stored = Encrypt(engine, engine::json::ToJson(data));
        ReplaceSave(engine, path, stored, [](std::string_view clearText) {
            std::optional<T> ignored;
            return ParseRecord(clearText, ignored);
        });
        Cache() = CacheEntry{path.string(), data, std::move(stored)};
    }

    // The current save or, when it cannot be read, the one before it, with an error logged.
    // A file that cannot be read (not a save, a folder, no access) is logged and set aside, so
    // nothing overwrites it. None when neither save reads: the profile starts anew. Raises
    // std::system_error when an unreadable file cannot be set aside, or when the system cannot
    // read it for now (no memory, too many open files), and std::bad_any_cast when the cached
    // record for this file is of another type.
    template <class T>
    static std::optional<T> LoadGameData(engine::Engine& engine, const std::string& id) {
        const std::filesystem::path path = ComputeDataPath(engine, id);
        auto& cache = Cache();
        if (cache && cache->path == path.string()) {
            return std::any_cast<const T&>(cache->record);
        }
        std::optional<T> record;
        std::optional<std::string> stored = ReadSave(
            engine, path, [&record](std::string_view clearText) { return ParseRecord(clearText, record); });
        if (!stored) {
            return std::nullopt;
        }
        cache = CacheEntry{path.string(), *record, std::move(*stored)};
        return record;
    }

    // True when the current save or the one before it is there.
    static bool GameDataFileExists(engine::Engine& engine, const std::string& profileID);
    // Deletes the file and drops the cached record of that file.
    static void NukeGameData(engine::Engine& engine, const std::string& profileID);

private:
    struct CacheEntry {
        std::string path;
        std::any record;
        // The file's text for that record.
        std::string stored;
    };
    // Why a clear text is no record (empty when it is one, then in `record`).
    using RecordReader = std::function<std::string(std::string_view clearText)>;

    template <class T>
    static std::string ParseRecord(std::string_view clearText, std::optional<T>& record) {
        engine::json::Parsed<T> parsed = engine::json::TryFromJson<T>(clearText);
        if (!parsed) {
            return "not a saved record: " + parsed.error();
        }
        record = std::move(*parsed);
        return {};
    }

    static std::optional<CacheEntry>& Cache();
    static void ReplaceSave(engine::Engine& engine, const std::filesystem::path& path,
                            const std::string& stored, const RecordReader& read);
    // The stored text whose clear text `read` took.
    static std::optional<std::string> ReadSave(engine::Engine& engine, const std::filesystem::path& path,
                                               const RecordReader& read);
};

} // namespace Havlora
