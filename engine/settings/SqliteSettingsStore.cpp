#include "engine/settings/SqliteSettingsStore.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fmt/format.h>

namespace engine {

namespace {

// How a row's value is to be read; the column itself is untyped.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";

// Runs one step against the file; what SQLite refuses becomes a SettingsStoreError naming the
// file, the step and SQLite's reason.
template <class F>
auto Guarded(const std::filesystem::path& path, std::string_view what, F&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const SQLite::Exception& error) {
        throw SettingsStoreError(
            fmt::format("settings file '{}': {}: {}", path.string(), what, error.what()));
    }
}

// A row written by something other than this store may not decode; it is dropped, not guessed.
std::optional<SettingsValue> DecodeValue(const SQLite::Statement& row) {
    const SQLite::Column kindColumn = row.getColumn(1);
    const std::int64_t kind = kindColumn.getInt64();
    if (kindColumn.getType() != SQLite::INTEGER || kind < 0 || kind > static_cast<int>(Kind::String)) {
        return std::nullopt;
    }
    const SQLite::Column value = row.getColumn(2);
    const int storage = value.getType();
    switch (static_cast<Kind>(kind)) {
    case Kind::Int: {
        if (storage != SQLite::INTEGER) {
            return std::nullopt;
        }
        const std::int64_t number = value.getInt64();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    case Kind::Float:
        if (storage == SQLite::Null) {
            // SQLite stores a NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (storage != SQLite::FLOAT && storage != SQLite::INTEGER) {
            return std::nullopt;
        }
        return static_cast<float>(value.getDouble());
    case Kind::String:
        if (storage != SQLite::TEXT && storage != SQLite::BLOB) {
            return std::nullopt;
        }
        return value.getString();
    }
    return std::nullopt;
}

// A prepared statement runs again only after a reset, whichever way the last run ended.
class ResetAfter {
public:
    explicit ResetAfter(SQLite::Statement& statement) : statement_(statement) {}
    ResetAfter(const ResetAfter&) = delete;
    ResetAfter& operator=(const ResetAfter&) = delete;
    ~ResetAfter() { statement_.tryReset(); }

private:
    SQLite::Statement& statement_;
};

// Binds and runs one prepared write in its own transaction. When the write or the commit fails,
// the transaction is rolled back as it goes, so the file keeps what it had.
template <class Bind>
void RunInTransaction(SQLite::Database& db, SQLite::Statement& statement, Bind&& bind) {
    const ResetAfter reset(statement);
    bind(statement);
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
    statement.exec();
    transaction.commit();
}

// Reading the schema is the first access to the file, so a file that is no database fails here,
// before anything is written to it. A database without our table is someone else's.
SQLite::Database OpenSettingsDatabase(const std::filesystem::path& path) {
    SQLite::Database db = Guarded(path, "cannot open", [&] {
        return SQLite::Database(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    });
    const bool empty = Guarded(path, "not a settings database", [&] {
        const bool none = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt64() == 0;
        if (!none) {
            SQLite::Statement probe(db, kSelectAll);
        }
        return none;
    });
    // A commit is in the log's file when it returns, so a killed process loses none; the log
    // reaches the disk at checkpoints only, so a game's writes do not each wait for it.
    for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
        Guarded(path, pragma, [&] { db.exec(pragma); });
    }
    if (empty) {
        Guarded(path, "cannot create the settings", [&] {
            db.exec(
                "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                "value)");
        });
    }
    return db;
}

} // namespace

struct SqliteSettingsStore::Connection {
    explicit Connection(SQLite::Database database)
        : db(std::move(database)),
          upsert(db, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          deleteKey(db, "DELETE FROM settings WHERE key = ?1"), deleteAll(db, "DELETE FROM settings") {}

    // Declared first: the statements are finalized before the database closes.
    SQLite::Database db;
    SQLite::Statement upsert;
    SQLite::Statement deleteKey;
    SQLite::Statement deleteAll;
};

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& path) : path_(path) {
    connection_ = Guarded(path_, "not a settings database",
                          [&] { return std::make_unique<Connection>(OpenSettingsDatabase(path_)); });
    Load();
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

void SqliteSettingsStore::Load() {
    Guarded(path_, "cannot read the settings", [&] {
        SQLite::Statement rows(connection_->db, kSelectAll);
        while (rows.executeStep()) {
            if (auto value = DecodeValue(rows)) {
                values_[rows.getColumn(0).getString()] = std::move(*value);
            }
        }
    });
}

void SqliteSettingsStore::Write(const std::string& key, SettingsValue value) {
    Guarded(path_, "write failed", [&] {
        RunInTransaction(connection_->db, connection_->upsert, [&](SQLite::Statement& statement) {
            statement.bind(1, key);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        statement.bind(2, static_cast<int>(Kind::Int));
                        statement.bind(3, static_cast<std::int64_t>(v));
                    } else if constexpr (std::is_same_v<T, float>) {
                        statement.bind(2, static_cast<int>(Kind::Float));
                        statement.bind(3, static_cast<double>(v));
                    } else {
                        statement.bind(2, static_cast<int>(Kind::String));
                        statement.bind(3, v);
                    }
                },
                value);
        });
    });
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
    Guarded(path_, "write failed", [&] {
        RunInTransaction(connection_->db, connection_->deleteKey,
                         [&](SQLite::Statement& statement) { statement.bind(1, key); });
    });
    values_.erase(key);
}

void SqliteSettingsStore::DeleteAll() {
    Guarded(path_, "write failed",
            [&] { RunInTransaction(connection_->db, connection_->deleteAll, [](SQLite::Statement&) {}); });
    values_.clear();
}

void SqliteSettingsStore::Save() {
    // The checkpoint syncs the log and the main file, and keeps the log short.
    Guarded(path_, "cannot checkpoint", [&] { connection_->db.exec("PRAGMA wal_checkpoint(TRUNCATE)"); });
}

} // namespace engine
