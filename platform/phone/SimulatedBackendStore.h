#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace platform {

// One backend account; one of e-mail and phone number is empty.
struct SimulatedAccountRecord {
    std::int64_t id = 0;
    std::string email;
    std::string phone;
    bool parentalConsent = false;
    bool hasPassword = false;
    std::optional<std::int64_t> currentProfile;
};

// One child profile of a backend account.
struct SimulatedProfileRecord {
    std::int64_t id = 0;
    std::int64_t accountId = 0;
    std::string firstName;
    std::int32_t age = 0;
    std::string pictureUrl; // empty: no picture
};

// One brushing as the backend keeps it.
struct SimulatedBrushingRecord {
    std::string game;
    std::int64_t duration = 0; // seconds
    std::int32_t goalDuration = 0;
    std::int32_t quality = 0;
    std::int32_t coins = 0;
    std::int32_t points = 0;
    std::string processedData;    // the backend's form: zone key to expected time and passes
    std::int64_t timestampMs = 0; // since 1970-01-01 00:00 UTC
};

// The simulated backend's accounts, profiles, brushings, app data and signed-in session, in an
// SQLite database of its own (":memory:" for one that lives as long as the store). Every value
// goes through bound parameters. Passwords are kept only as salted PBKDF2 hashes.
class SimulatedBackendStore {
public:
    static constexpr const char* inMemory = ":memory:";

    explicit SimulatedBackendStore(const std::string& path = inMemory);
    SimulatedBackendStore(const SimulatedBackendStore&) = delete;
    SimulatedBackendStore& operator=(const SimulatedBackendStore&) = delete;
    ~SimulatedBackendStore();

    // Accounts, by e-mail or by phone number (one of the two is empty).
    std::int64_t CreateAccount(const std::string& email, const std::string& phone);
    std::optional<std::int64_t> FindAccountByEmail(const std::string& email) const;
    std::optional<std::int64_t> FindAccountByPhone(const std::string& phone) const;
    // Every account, in the order they were made.
    std::vector<SimulatedAccountRecord> Accounts() const;
    // Takes the account's profiles, brushings and app data with it.
    void DeleteAccount(std::int64_t accountId);

    void SetPassword(std::int64_t accountId, const std::string& password);
    // False for a wrong password and for an account that has none.
    bool CheckPassword(std::int64_t accountId, const std::string& password) const;

    bool ParentalConsent(std::int64_t accountId) const;
    void SetParentalConsent(std::int64_t accountId, bool given);

    std::optional<std::int64_t> CurrentProfile(std::int64_t accountId) const;
    void SetCurrentProfile(std::int64_t accountId, std::optional<std::int64_t> profileId);

    // Profiles in the order they were made.
    std::int64_t AddProfile(std::int64_t accountId, const std::string& firstName, std::int32_t age);
    std::vector<SimulatedProfileRecord> Profiles(std::int64_t accountId) const;
    std::optional<SimulatedProfileRecord> Profile(std::int64_t profileId) const;
    void RenameProfile(std::int64_t profileId, const std::string& firstName);
    void SetPictureUrl(std::int64_t profileId, const std::string& url);
    void DeleteProfile(std::int64_t profileId);

    // Brushings in the order they were sent.
    void AddBrushing(std::int64_t profileId, const SimulatedBrushingRecord& brushing);
    std::vector<SimulatedBrushingRecord> Brushings(std::int64_t profileId) const;

    void SaveAppData(std::int64_t profileId, const std::string& data);
    std::optional<std::string> AppData(std::int64_t profileId) const;

    // The account signed in on the phone; kept across runs in a database file.
    std::optional<std::int64_t> Session() const;
    void SetSession(std::optional<std::int64_t> accountId);

private:
    std::unique_ptr<SQLite::Database> db_;
};

} // namespace platform
