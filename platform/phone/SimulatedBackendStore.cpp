#include "platform/phone/SimulatedBackendStore.h"

#include <array>
#include <stdexcept>
#include <utility>
#include <variant>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

namespace platform {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kPbkdf2Iterations = 20000;

using Blob = std::vector<unsigned char>;
using Parameter = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("simulated backend store: " + what + ": " + sqlite3_errmsg(db));
}

// One prepared statement with its parameters bound in order; finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, std::initializer_list<Parameter> parameters) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            Fail(db, "prepare");
        }
        int index = 1;
        for (const Parameter& parameter : parameters) {
            Bind(index++, parameter);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    // True while a row is there to read.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            Fail(db_, "step");
        }
        return false;
    }

    void Run() {
        while (Step()) {
        }
    }

    bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes == nullptr
                   ? std::string()
                   : std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    Blob Bytes(int column) const {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
        return bytes == nullptr
                   ? Blob()
                   : Blob(bytes, bytes + static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    void Bind(int index, const Parameter& parameter) {
        int result = SQLITE_OK;
        if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
            result = sqlite3_bind_int64(statement_, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&parameter)) {
            result = sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()),
                                       SQLITE_TRANSIENT);
        } else if (const auto* blob = std::get_if<Blob>(&parameter)) {
            result = sqlite3_bind_blob(statement_, index, blob->data(), static_cast<int>(blob->size()),
                                       SQLITE_TRANSIENT);
        } else {
            result = sqlite3_bind_null(statement_, index);
        }
        if (result != SQLITE_OK) {
            Fail(db_, "bind");
        }
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

Parameter Optional(std::optional<std::int64_t> value) {
    return value ? Parameter(*value) : Parameter(nullptr);
}

Blob Hash(const std::string& password, const Blob& salt) {
    Blob hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kPbkdf2Iterations, EVP_sha256(), kHashBytes,
                          hash.data()) != 1) {
        throw std::runtime_error("simulated backend store: password hashing failed");
    }
    return hash;
}

constexpr const char* kSchema = R"(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT UNIQUE,
    phone TEXT UNIQUE,
    password_salt BLOB,
    password_hash BLOB,
    parental_consent INTEGER NOT NULL DEFAULT 1,
    current_profile INTEGER);
CREATE TABLE IF NOT EXISTS profiles(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    first_name TEXT NOT NULL,
    age INTEGER NOT NULL,
    picture_url TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS brushings(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profile_id INTEGER NOT NULL REFERENCES profiles(id) ON DELETE CASCADE,
    game TEXT NOT NULL,
    duration INTEGER NOT NULL,
    goal_duration INTEGER NOT NULL,
    quality INTEGER NOT NULL,
    coins INTEGER NOT NULL,
    points INTEGER NOT NULL,
    processed_data TEXT NOT NULL,
    timestamp_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS app_data(
    profile_id INTEGER PRIMARY KEY REFERENCES profiles(id) ON DELETE CASCADE,
    data TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS session(
    slot INTEGER PRIMARY KEY CHECK (slot = 0),
    account_id INTEGER REFERENCES accounts(id) ON DELETE SET NULL);
)";

} // namespace

void SimulatedBackendStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SimulatedBackendStore::SimulatedBackendStore(const std::string& path) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK) {
        Fail(db, "open " + path);
    }
    char* error = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("simulated backend store: schema: " + text);
    }
}

SimulatedBackendStore::~SimulatedBackendStore() = default;

// ---- accounts ----

std::int64_t SimulatedBackendStore::CreateAccount(const std::string& email, const std::string& phone) {
    Statement(db_.get(), "INSERT INTO accounts(email, phone) VALUES(?, ?)",
              {email.empty() ? Parameter(nullptr) : Parameter(email),
               phone.empty() ? Parameter(nullptr) : Parameter(phone)})
        .Run();
    return sqlite3_last_insert_rowid(db_.get());
}

std::optional<std::int64_t> SimulatedBackendStore::FindAccountByEmail(const std::string& email) const {
    Statement query(db_.get(), "SELECT id FROM accounts WHERE email = ?", {email});
    return query.Step() ? std::optional(query.Int(0)) : std::nullopt;
}

std::optional<std::int64_t> SimulatedBackendStore::FindAccountByPhone(const std::string& phone) const {
    Statement query(db_.get(), "SELECT id FROM accounts WHERE phone = ?", {phone});
    return query.Step() ? std::optional(query.Int(0)) : std::nullopt;
}

void SimulatedBackendStore::DeleteAccount(std::int64_t accountId) {
    Statement(db_.get(), "DELETE FROM accounts WHERE id = ?", {accountId}).Run();
}

void SimulatedBackendStore::SetPassword(std::int64_t accountId, const std::string& password) {
    Blob salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) {
        throw std::runtime_error("simulated backend store: no random salt");
    }
    Statement(db_.get(), "UPDATE accounts SET password_salt = ?, password_hash = ? WHERE id = ?",
              {salt, Hash(password, salt), accountId})
        .Run();
}

bool SimulatedBackendStore::CheckPassword(std::int64_t accountId, const std::string& password) const {
    Statement query(db_.get(), "SELECT password_salt, password_hash FROM accounts WHERE id = ?", {accountId});
    if (!query.Step() || query.IsNull(0) || query.IsNull(1)) {
        return false;
    }
    const Blob salt = query.Bytes(0);
    const Blob stored = query.Bytes(1);
    const Blob given = Hash(password, salt);
    return stored.size() == given.size() && CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
}

bool SimulatedBackendStore::ParentalConsent(std::int64_t accountId) const {
    Statement query(db_.get(), "SELECT parental_consent FROM accounts WHERE id = ?", {accountId});
    return query.Step() && query.Int(0) != 0;
}

void SimulatedBackendStore::SetParentalConsent(std::int64_t accountId, bool given) {
    Statement(db_.get(), "UPDATE accounts SET parental_consent = ? WHERE id = ?",
              {std::int64_t{given ? 1 : 0}, accountId})
        .Run();
}

std::optional<std::int64_t> SimulatedBackendStore::CurrentProfile(std::int64_t accountId) const {
    Statement query(db_.get(), "SELECT current_profile FROM accounts WHERE id = ?", {accountId});
    if (!query.Step() || query.IsNull(0)) {
        return std::nullopt;
    }
    return query.Int(0);
}

void SimulatedBackendStore::SetCurrentProfile(std::int64_t accountId, std::optional<std::int64_t> profileId) {
    Statement(db_.get(), "UPDATE accounts SET current_profile = ? WHERE id = ?",
              {Optional(profileId), accountId})
        .Run();
}

// ---- profiles ----

std::int64_t SimulatedBackendStore::AddProfile(std::int64_t accountId, const std::string& firstName,
                                               std::int32_t age) {
    Statement(db_.get(), "INSERT INTO profiles(account_id, first_name, age) VALUES(?, ?, ?)",
              {accountId, firstName, std::int64_t{age}})
        .Run();
    return sqlite3_last_insert_rowid(db_.get());
}

std::vector<SimulatedProfileRecord> SimulatedBackendStore::Profiles(std::int64_t accountId) const {
    Statement query(db_.get(),
                    "SELECT id, account_id, first_name, age, picture_url FROM profiles WHERE account_id = ? "
                    "ORDER BY id",
                    {accountId});
    std::vector<SimulatedProfileRecord> profiles;
    while (query.Step()) {
        profiles.push_back({query.Int(0), query.Int(1), query.Text(2),
                            static_cast<std::int32_t>(query.Int(3)), query.Text(4)});
    }
    return profiles;
}

std::optional<SimulatedProfileRecord> SimulatedBackendStore::Profile(std::int64_t profileId) const {
    Statement query(db_.get(),
                    "SELECT id, account_id, first_name, age, picture_url FROM profiles WHERE id = ?",
                    {profileId});
    if (!query.Step()) {
        return std::nullopt;
    }
    return SimulatedProfileRecord{query.Int(0), query.Int(1), query.Text(2),
                                  static_cast<std::int32_t>(query.Int(3)), query.Text(4)};
}

void SimulatedBackendStore::RenameProfile(std::int64_t profileId, const std::string& firstName) {
    Statement(db_.get(), "UPDATE profiles SET first_name = ? WHERE id = ?", {firstName, profileId}).Run();
}

void SimulatedBackendStore::SetPictureUrl(std::int64_t profileId, const std::string& url) {
    Statement(db_.get(), "UPDATE profiles SET picture_url = ? WHERE id = ?", {url, profileId}).Run();
}

void SimulatedBackendStore::DeleteProfile(std::int64_t profileId) {
    Statement(db_.get(), "DELETE FROM profiles WHERE id = ?", {profileId}).Run();
    Statement(db_.get(), "UPDATE accounts SET current_profile = NULL WHERE current_profile = ?", {profileId})
        .Run();
}

// ---- brushings and app data ----

void SimulatedBackendStore::AddBrushing(std::int64_t profileId, const SimulatedBrushingRecord& brushing) {
    Statement(db_.get(),
              "INSERT INTO brushings(profile_id, game, duration, goal_duration, quality, coins, points, "
              "processed_data, timestamp_ms) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {profileId, brushing.game, brushing.duration, std::int64_t{brushing.goalDuration},
               std::int64_t{brushing.quality}, std::int64_t{brushing.coins}, std::int64_t{brushing.points},
               brushing.processedData, brushing.timestampMs})
        .Run();
}

std::vector<SimulatedBrushingRecord> SimulatedBackendStore::Brushings(std::int64_t profileId) const {
    Statement query(
        db_.get(),
        "SELECT game, duration, goal_duration, quality, coins, points, processed_data, timestamp_ms "
        "FROM brushings WHERE profile_id = ? ORDER BY id",
        {profileId});
    std::vector<SimulatedBrushingRecord> brushings;
    while (query.Step()) {
        brushings.push_back({query.Text(0), query.Int(1), static_cast<std::int32_t>(query.Int(2)),
                             static_cast<std::int32_t>(query.Int(3)), static_cast<std::int32_t>(query.Int(4)),
                             static_cast<std::int32_t>(query.Int(5)), query.Text(6), query.Int(7)});
    }
    return brushings;
}

void SimulatedBackendStore::SaveAppData(std::int64_t profileId, const std::string& data) {
    Statement(db_.get(),
              "INSERT INTO app_data(profile_id, data) VALUES(?, ?) "
              "ON CONFLICT(profile_id) DO UPDATE SET data = excluded.data",
              {profileId, data})
        .Run();
}

std::optional<std::string> SimulatedBackendStore::AppData(std::int64_t profileId) const {
    Statement query(db_.get(), "SELECT data FROM app_data WHERE profile_id = ?", {profileId});
    return query.Step() ? std::optional(query.Text(0)) : std::nullopt;
}

// ---- session ----

std::optional<std::int64_t> SimulatedBackendStore::Session() const {
    Statement query(db_.get(), "SELECT account_id FROM session WHERE slot = 0", {});
    if (!query.Step() || query.IsNull(0)) {
        return std::nullopt;
    }
    return query.Int(0);
}

void SimulatedBackendStore::SetSession(std::optional<std::int64_t> accountId) {
    Statement(db_.get(),
              "INSERT INTO session(slot, account_id) VALUES(0, ?) "
              "ON CONFLICT(slot) DO UPDATE SET account_id = excluded.account_id",
              {Optional(accountId)})
        .Run();
}

} // namespace platform
