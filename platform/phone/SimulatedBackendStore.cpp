/*
 * Keeps accounts, profiles, brushings, app data and the signed-in session in SQLite tables behind
 * one connection. The constructor runs the schema, so the tables exist before the first query.
 * Methods pass their SQL and values to Query, which prepares and binds them, and then execute once
 * or step through rows that small readers turn into records. Deletions rely on foreign keys to
 * remove dependent rows. A missing row comes back as an empty optional, false or an empty vector.
 */
#include "platform/phone/SimulatedBackendStore.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <variant>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// The count is not stored with the hash, so another value here would stop passwords already in a
// database file from matching.
constexpr int kPbkdf2Iterations = 20000;

using Blob = std::vector<unsigned char>;
using Parameter = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;

// A prepared statement with its parameters bound in order.
SQLite::Statement Query(const SQLite::Database& db, const char* sql,
                        std::initializer_list<Parameter> parameters) {
    // The SQL needs one placeholder for each parameter, in the same order: a placeholder left over
    // stays NULL, and a parameter too many makes SQLite report an error.
    SQLite::Statement statement(db, sql);
    int index = 1;
    for (const Parameter& parameter : parameters) {
        if (const auto* number = std::get_if<std::int64_t>(&parameter)) {
            statement.bind(index, *number);
        } else if (const auto* text = std::get_if<std::string>(&parameter)) {
            // Text and blobs are copied by bind, so the returned statement does not depend on the
            // parameter list, which ends with the caller's expression.
            statement.bind(index, *text);
        } else if (const auto* blob = std::get_if<Blob>(&parameter)) {
            statement.bind(index, blob->data(), static_cast<int>(blob->size()));
        } else {
            statement.bind(index);
        }
        ++index;
    }
    return statement;
}

std::int32_t Int32(const SQLite::Statement& row, int column) {
    return static_cast<std::int32_t>(row.getColumn(column).getInt64());
}

// Rows of "id, account_id, first_name, age, picture_url".
SimulatedProfileRecord ReadProfile(const SQLite::Statement& row) {
    // The braces fill the record's fields in declaration order, so the SELECT lists in Profiles
    // and Profile must keep this column order as well.
    return {row.getColumn(0).getInt64(), row.getColumn(1).getInt64(), row.getColumn(2).getString(),
            Int32(row, 3), row.getColumn(4).getString()};
}

// Rows of "game, duration, goal_duration, quality, coins, points, processed_data, timestamp_ms".
SimulatedBrushingRecord ReadBrushing(const SQLite::Statement& row) {
    return {row.getColumn(0).getString(),
            row.getColumn(1).getInt64(),
            Int32(row, 2),
            Int32(row, 3),
            Int32(row, 4),
            Int32(row, 5),
            row.getColumn(6).getString(),
            row.getColumn(7).getInt64()};
}

// SQLite gives a null pointer both for NULL and for a zero-length blob; either becomes an empty
// Blob.
Blob Bytes(const SQLite::Column& column) {
    const auto* bytes = static_cast<const unsigned char*>(column.getBlob());
    return bytes == nullptr ? Blob() : Blob(bytes, bytes + column.getBytes());
}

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

SimulatedBackendStore::SimulatedBackendStore(const std::string& path) {
    try {
        db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db_->exec(kSchema);
    } catch (const SQLite::Exception& error) {
        throw std::runtime_error("simulated backend store: " + path + ": " + error.what());
    }
}

// Defined here because unique_ptr needs the complete SQLite::Database to delete it, and the header
// only declares that class.
SimulatedBackendStore::~SimulatedBackendStore() = default;

// ---- accounts ----

std::int64_t SimulatedBackendStore::CreateAccount(const std::string& email, const std::string& phone) {
    // An empty address or number is stored as NULL, because a UNIQUE column takes many NULLs but
    // only one empty string: the second phone account would otherwise collide on email. A
    // duplicate address or number makes exec throw.
    Query(*db_, "INSERT INTO accounts(email, phone) VALUES(?, ?)",
          {email.empty() ? Parameter(nullptr) : Parameter(email),
           phone.empty() ? Parameter(nullptr) : Parameter(phone)})
        .exec();
    // This is the latest insert on the connection, so it has to be read before another insert
    // runs.
    return db_->getLastInsertRowid();
}

std::optional<std::int64_t> SimulatedBackendStore::FindAccountByEmail(const std::string& email) const {
    auto query = Query(*db_, "SELECT id FROM accounts WHERE email = ?", {email});
    return query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
}

std::optional<std::int64_t> SimulatedBackendStore::FindAccountByPhone(const std::string& phone) const {
    auto query = Query(*db_, "SELECT id FROM accounts WHERE phone = ?", {phone});
    return query.executeStep() ? std::optional(query.getColumn(0).getInt64()) : std::nullopt;
}

// The query reduces the password hash to a 0 or 1 flag, so neither hash nor salt enters the
// records.
std::vector<SimulatedAccountRecord> SimulatedBackendStore::Accounts() const {
    auto query =
        Query(*db_,
              "SELECT id, email, phone, parental_consent, password_hash IS NOT NULL, current_profile "
              "FROM accounts ORDER BY id",
              {});
    std::vector<SimulatedAccountRecord> accounts;
    while (query.executeStep()) {
        SimulatedAccountRecord account;
        account.id = query.getColumn(0).getInt64();
        account.email = query.isColumnNull(1) ? std::string() : query.getColumn(1).getString();
        account.phone = query.isColumnNull(2) ? std::string() : query.getColumn(2).getString();
        account.parentalConsent = query.getColumn(3).getInt64() != 0;
        account.hasPassword = query.getColumn(4).getInt64() != 0;
        if (!query.isColumnNull(5)) {
            account.currentProfile = query.getColumn(5).getInt64();
        }
        accounts.push_back(std::move(account));
    }
    return accounts;
}

// Profiles go by cascade, and their brushings and app data by a second cascade. The session row
// stays, with its account_id set to NULL if it named this account.
void SimulatedBackendStore::DeleteAccount(std::int64_t accountId) {
    Query(*db_, "DELETE FROM accounts WHERE id = ?", {accountId}).exec();
}

void SimulatedBackendStore::SetPassword(std::int64_t accountId, const std::string& password) {
    // A new salt on each call gives equal passwords different hashes. Salt and hash are written by
    // one UPDATE so that they cannot come apart; an unknown account id changes no row.
    Blob salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) {
        throw std::runtime_error("simulated backend store: no random salt");
    }
    Query(*db_, "UPDATE accounts SET password_salt = ?, password_hash = ? WHERE id = ?",
          {salt, Hash(password, salt), accountId})
        .exec();
}

bool SimulatedBackendStore::CheckPassword(std::int64_t accountId, const std::string& password) const {
    auto query = Query(*db_, "SELECT password_salt, password_hash FROM accounts WHERE id = ?", {accountId});
    if (!query.executeStep() || query.isColumnNull(0) || query.isColumnNull(1)) {
        return false;
    }
    const Blob salt = Bytes(query.getColumn(0));
    const Blob stored = Bytes(query.getColumn(1));
    const Blob given = Hash(password, salt);
    // CRYPTO_memcmp reads given.size() bytes from both buffers, so the lengths are compared first.
    // Its running time does not depend on where the bytes differ.
    return stored.size() == given.size() && CRYPTO_memcmp(stored.data(), given.data(), given.size()) == 0;
}

// An unknown account counts as not consenting. A new one counts as consenting, because
// CreateAccount leaves the column at its default of 1.
bool SimulatedBackendStore::ParentalConsent(std::int64_t accountId) const {
    auto query = Query(*db_, "SELECT parental_consent FROM accounts WHERE id = ?", {accountId});
    return query.executeStep() && query.getColumn(0).getInt64() != 0;
}

void SimulatedBackendStore::SetParentalConsent(std::int64_t accountId, bool given) {
    Query(*db_, "UPDATE accounts SET parental_consent = ? WHERE id = ?",
          {std::int64_t{given ? 1 : 0}, accountId})
        .exec();
}

std::optional<std::int64_t> SimulatedBackendStore::CurrentProfile(std::int64_t accountId) const {
    auto query = Query(*db_, "SELECT current_profile FROM accounts WHERE id = ?", {accountId});
    if (!query.executeStep() || query.isColumnNull(0)) {
        return std::nullopt;
    }
    return query.getColumn(0).getInt64();
}

// SQLite accepts whatever id comes, as the column has no foreign key; callers must pass a profile
// of this account.
void SimulatedBackendStore::SetCurrentProfile(std::int64_t accountId, std::optional<std::int64_t> profileId) {
    Query(*db_, "UPDATE accounts SET current_profile = ? WHERE id = ?", {Optional(profileId), accountId})
        .exec();
}

// ---- profiles ----

std::int64_t SimulatedBackendStore::AddProfile(std::int64_t accountId, const std::string& firstName,
                                               std::int32_t age) {
    Query(*db_, "INSERT INTO profiles(account_id, first_name, age) VALUES(?, ?, ?)",
          {accountId, firstName, std::int64_t{age}})
        .exec();
    return db_->getLastInsertRowid();
}

std::vector<SimulatedProfileRecord> SimulatedBackendStore::Profiles(std::int64_t accountId) const {
    auto query =
        Query(*db_,
              "SELECT id, account_id, first_name, age, picture_url FROM profiles WHERE account_id = ? "
              "ORDER BY id",
              {accountId});
    std::vector<SimulatedProfileRecord> profiles;
    while (query.executeStep()) {
        profiles.push_back(ReadProfile(query));
    }
    return profiles;
}

std::optional<SimulatedProfileRecord> SimulatedBackendStore::Profile(std::int64_t profileId) const {
    auto query = Query(*db_, "SELECT id, account_id, first_name, age, picture_url FROM profiles WHERE id = ?",
                       {profileId});
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return ReadProfile(query);
}

void SimulatedBackendStore::RenameProfile(std::int64_t profileId, const std::string& firstName) {
    Query(*db_, "UPDATE profiles SET first_name = ? WHERE id = ?", {firstName, profileId}).exec();
}

void SimulatedBackendStore::SetPictureUrl(std::int64_t profileId, const std::string& url) {
    Query(*db_, "UPDATE profiles SET picture_url = ? WHERE id = ?", {url, profileId}).exec();
}

void SimulatedBackendStore::DeleteProfile(std::int64_t profileId) {
    // Brushings and app data go with the row. The second statement clears the reference that no
    // foreign key covers; choosing another profile is left to the caller.
    Query(*db_, "DELETE FROM profiles WHERE id = ?", {profileId}).exec();
    Query(*db_, "UPDATE accounts SET current_profile = NULL WHERE current_profile = ?", {profileId}).exec();
}

// ---- brushings and app data ----

void SimulatedBackendStore::AddBrushing(std::int64_t profileId, const SimulatedBrushingRecord& brushing) {
    Query(*db_,
          "INSERT INTO brushings(profile_id, game, duration, goal_duration, quality, coins, points, "
          "processed_data, timestamp_ms) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {profileId, brushing.game, brushing.duration, std::int64_t{brushing.goalDuration},
           std::int64_t{brushing.quality}, std::int64_t{brushing.coins}, std::int64_t{brushing.points},
           brushing.processedData, brushing.timestampMs})
        .exec();
}

std::vector<SimulatedBrushingRecord> SimulatedBackendStore::Brushings(std::int64_t profileId) const {
    auto query =
        Query(*db_,
              "SELECT game, duration, goal_duration, quality, coins, points, processed_data, timestamp_ms "
              "FROM brushings WHERE profile_id = ? ORDER BY id",
              {profileId});
    std::vector<SimulatedBrushingRecord> brushings;
    while (query.executeStep()) {
        brushings.push_back(ReadBrushing(query));
    }
    return brushings;
}

// The profile id is the primary key, so a second save meets the conflict and replaces the whole
// text; excluded is the row that the insert tried to add.
void SimulatedBackendStore::SaveAppData(std::int64_t profileId, const std::string& data) {
    Query(*db_,
          "INSERT INTO app_data(profile_id, data) VALUES(?, ?) "
          "ON CONFLICT(profile_id) DO UPDATE SET data = excluded.data",
          {profileId, data})
        .exec();
}

std::optional<std::string> SimulatedBackendStore::AppData(std::int64_t profileId) const {
    auto query = Query(*db_, "SELECT data FROM app_data WHERE profile_id = ?", {profileId});
    return query.executeStep() ? std::optional(query.getColumn(0).getString()) : std::nullopt;
}

// ---- session ----

std::optional<std::int64_t> SimulatedBackendStore::Session() const {
    auto query = Query(*db_, "SELECT account_id FROM session WHERE slot = 0", {});
    // There is no row before the first SetSession, and a row holding NULL after a sign-out or the
    // deletion of the account; both mean that nobody is signed in.
    if (!query.executeStep() || query.isColumnNull(0)) {
        return std::nullopt;
    }
    return query.getColumn(0).getInt64();
}

void SimulatedBackendStore::SetSession(std::optional<std::int64_t> accountId) {
    // The fixed slot 0 makes each call overwrite the same row. The foreign key refuses an id that
    // is not in accounts.
    Query(*db_,
          "INSERT INTO session(slot, account_id) VALUES(0, ?) "
          "ON CONFLICT(slot) DO UPDATE SET account_id = excluded.account_id",
          {Optional(accountId)})
        .exec();
}

} // namespace platform
