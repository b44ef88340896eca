#include "engine/settings/SqliteSettingsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

namespace engine {

namespace {

// How a row's value is to be read; the column itself is untyped.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
}

// A row written by something other than this store may not decode; it is dropped, not guessed.
std::optional<SettingsValue> DecodeValue(sqlite3_stmt* statement) {
    const std::int64_t kind = sqlite3_column_int64(statement, 1);
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER || kind < 0 ||
        kind > static_cast<int>(Kind::String)) {
        return std::nullopt;
    }
    const int storage = sqlite3_column_type(statement, 2);
    switch (static_cast<Kind>(kind)) {
    case Kind::Int: {
        if (storage != SQLITE_INTEGER) {
            return std::nullopt;
        }
        const std::int64_t value = sqlite3_column_int64(statement, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    case Kind::Float:
        if (storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
            return std::nullopt;
        }
        return static_cast<float>(sqlite3_column_double(statement, 2));
    case Kind::String:
        if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
            return std::nullopt;
        }
        return ColumnString(statement, 2);
    }
    return std::nullopt;
}

} // namespace

void SqliteSettingsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& path) : path_(path) {
    Open();
    Load();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::Open() {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path_.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (db_ == nullptr) {
        throw SettingsStoreError(
            fmt::format("settings file '{}': cannot open: out of memory", path_.string()));
    }
    if (opened != SQLITE_OK) {
        Fail("cannot open");
    }
    sqlite3_extended_result_codes(db_.get(), 1);

    // Reading the schema is the first access to the file, so a file that is no database fails
    // here, before anything is written to it. A database without our table is someone else's.
    Statement objects = Prepare("SELECT count(*) FROM sqlite_master");
    if (sqlite3_step(objects.get()) != SQLITE_ROW) {
        Fail("not a settings database");
    }
    const bool empty = sqlite3_column_int64(objects.get(), 0) == 0;
    objects.reset();
    if (!empty) {
        Prepare("SELECT key, kind, value FROM settings");
    }

    Execute("PRAGMA journal_mode = WAL");
    Execute("PRAGMA synchronous = FULL");
    if (empty) {
        Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "value)");
    }

    upsert_ = Prepare("INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    deleteKey_ = Prepare("DELETE FROM settings WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM settings");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

void SqliteSettingsStore::Load() {
    Statement rows = Prepare("SELECT key, kind, value FROM settings");
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (auto value = DecodeValue(rows.get())) {
            values_[ColumnString(rows.get(), 0)] = std::move(*value);
        }
    }
    if (step != SQLITE_DONE) {
        Fail("cannot read the settings");
    }
}

SqliteSettingsStore::Statement SqliteSettingsStore::Prepare(std::string_view sql) const {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                            SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (prepared != SQLITE_OK || statement == nullptr) {
        Fail("not a settings database");
    }
    return statement;
}

void SqliteSettingsStore::Execute(std::string_view sql) const {
    Statement statement = Prepare(sql);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (step != SQLITE_DONE) {
        Fail(sql);
    }
}

void SqliteSettingsStore::RunInTransaction(sqlite3_stmt* statement) {
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    };
    Reset resetStatement{statement};
    Reset resetBegin{begin_.get()};
    Reset resetCommit{commit_.get()};

    if (sqlite3_step(begin_.get()) != SQLITE_DONE) {
        Fail("cannot start a write");
    }
    if (sqlite3_step(statement) != SQLITE_DONE || sqlite3_step(commit_.get()) != SQLITE_DONE) {
        // Take the message before the rollback replaces it.
        std::string message =
            fmt::format("settings file '{}': write failed: {}", path_.string(), sqlite3_errmsg(db_.get()));
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        }
        throw SettingsStoreError(message);
    }
}

void SqliteSettingsStore::Write(const std::string& key, Value value) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(statement, 3, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(statement, 3, static_cast<double>(v));
            } else {
                sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            }
        },
        value);
    RunInTransaction(statement);
    values_[key] = std::move(value);
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ReadSetting(values_, key, defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    sqlite3_bind_text(deleteKey_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    RunInTransaction(deleteKey_.get());
    values_.erase(key);
}

void SqliteSettingsStore::DeleteAll() {
    RunInTransaction(deleteAll_.get());
    values_.clear();
}

void SqliteSettingsStore::Save() {
    // Every write was committed with a full sync already; a checkpoint keeps the log short.
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

void SqliteSettingsStore::Fail(std::string_view what) const {
    throw SettingsStoreError(
        fmt::format("settings file '{}': {}: {}", path_.string(), what, sqlite3_errmsg(db_.get())));
}

} // namespace engine
