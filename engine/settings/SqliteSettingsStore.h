#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/settings/SettingsStore.h"
#include "engine/settings/SettingsValues.h"

namespace engine {

// The settings file cannot be opened or read as a settings database, or a write failed.
class SettingsStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Settings kept in an SQLite file. Every Set and Delete is its own committed transaction in a
// write-ahead log, so a crash mid-write leaves what was stored before. The log is synced to the
// disk at checkpoints (Save, a long log, closing), not at each commit: a killed process loses no
// committed write, a power cut at most those since the last checkpoint. Reads come from a copy
// loaded when the file is opened; one store should own a file at a time.
class SqliteSettingsStore : public SettingsStore {
public:
    // Opens or creates the file. Raises SettingsStoreError when it is not a settings database.
    explicit SqliteSettingsStore(const std::filesystem::path& path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    // Writes raise SettingsStoreError when the file cannot take them; the value is then unchanged.
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    void DeleteKey(const std::string& key) override;
    SettingsValues Values() const override { return values_; }
    void DeleteAll() override;
    // Writes survive a killed process when they return; this folds the log back into the main
    // file and syncs both, so they survive a power cut too.
    void Save() override;

    const std::filesystem::path& Path() const { return path_; }

private:
    // The open database and its prepared writes.
    struct Connection;

    void Load();
    void Write(const std::string& key, SettingsValue value);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
    SettingsValues values_;
};

} // namespace engine
