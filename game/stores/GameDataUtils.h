#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <filesystem>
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
// AES-256-CBC with PKCS7 fill, stored as Base64. The last record saved or loaded is cached by
// file, and handed out as a copy.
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
    // Where a file that cannot be read is moved, beside the file.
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

    template <class T>
    static void SaveGameData(engine::Engine& engine, const T& data, const std::string& id) {
        const std::filesystem::path path = ComputeDataPath(engine, id);
        WriteStoredText(path, Encrypt(engine, engine::json::ToJson(data)));
        Cache() = CacheEntry{path.string(), data};
    }

    // None when there is no file, or when the file cannot be read: that file is logged and moved
    // aside, so the profile starts anew. Raises std::bad_any_cast when the cached record for
    // this file is of another type.
    template <class T>
    static std::optional<T> LoadGameData(engine::Engine& engine, const std::string& id) {
        const std::filesystem::path path = ComputeDataPath(engine, id);
        auto& cache = Cache();
        if (cache && cache->path == path.string()) {
            return std::any_cast<const T&>(cache->record);
        }
        const std::optional<std::string> clearText = ReadClearText(engine, path);
        if (!clearText) {
            return std::nullopt;
        }
        engine::json::Parsed<T> record = engine::json::TryFromJson<T>(*clearText);
        if (!record) {
            SetAside(path, "not a saved record: " + record.error());
            return std::nullopt;
        }
        cache = CacheEntry{path.string(), *record};
        return std::move(*record);
    }

    static bool GameDataFileExists(engine::Engine& engine, const std::string& profileID);
    // Deletes the file and drops the cached record of that file.
    static void NukeGameData(engine::Engine& engine, const std::string& profileID);

private:
    struct CacheEntry {
        std::string path;
        std::any record;
    };
    static std::optional<CacheEntry>& Cache();
    // Replaces the file atomically: a temporary file in the same folder, flushed, then renamed.
    static void WriteStoredText(const std::filesystem::path& path, const std::string& text);
    static std::optional<std::string> ReadClearText(engine::Engine& engine,
                                                    const std::filesystem::path& path);
    static void SetAside(const std::filesystem::path& path, const std::string& reason);
};

} // namespace Havlora
