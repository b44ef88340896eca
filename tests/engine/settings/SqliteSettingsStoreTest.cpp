/*
 * Holds both settings stores to one contract, then tests what only the SQLite store has:
 * durability across reopening, refusal of foreign files, dropped rows and failed writes. The
 * contract tests take a StoreMaker as parameter and run once per store. The rest work in a
 * temporary folder, often opening a second store on the same path to see what reached the file.
 * RunSql and JournalMode use raw SQLite connections beside the store, and SyncCounter stands in
 * for SQLite's default file system to count disk syncs.
 */
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps line ends from being translated, so the file holds exactly these bytes;
    // old content is dropped.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives the whole file byte for byte, which lets two readings be compared for any change. A file
// that cannot be opened reads as empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL straight on a file, as another program would.
void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &raw), SQLITE_OK);
    // Owns the connection from here on, so it is closed on every way out, also when the last
    // ASSERT returns early.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    char* error = nullptr;
    const int rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed. On success the pointer stays null, which
    // a std::string must not be built from.
    const std::string message = error == nullptr ? "" : error;
    sqlite3_free(error);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string JournalMode(const fs::path& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.string().c_str(), &raw);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    std::string mode;
    sqlite3_exec(
        db.get(), "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] == nullptr ? "" : values[0];
            // Any other result would make sqlite3_exec stop and report an abort.
            return 0;
        },
        &mode, nullptr);
    return mode;
}

// While it lives, the files SQLite opens go through the default file system with their disk
// syncs counted.
class SyncCounter {
public:
    // The default has to be looked up before the registration below replaces it. Copying it keeps
    // its other functions and its file size, which SQLite uses to allocate the file object that
    // the default's own open fills in.
    SyncCounter() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "sync-counter";
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        // The count is static, so it would otherwise carry over from an earlier counter.
        syncs_ = 0;
        // The 1 makes this the default file system, so connections that name none go through it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData points back at this object, so a copy would
    // not be the registered one.
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;
    // Every file opened through it must be closed first.
    ~SyncCounter() { sqlite3_vfs_unregister(&vfs_); }

    int Syncs() const { return syncs_; }

private:
    // A file's own methods with the sync counted; the file itself is the default one's.
    struct Methods {
        // Must stay the first member: SQLite is handed its address as the file's method table, and
        // Sync casts that address back to the whole struct to reach the original.
        sqlite3_io_methods methods;
        const sqlite3_io_methods* original;
    };

    // SQLite calls this as a plain function, so the counter is recovered from pAppData. The
    // default opens the file with its own vfs pointer; only then is the method table swapped for
    // the counting one.
    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto& self = *static_cast<SyncCounter*>(vfs->pAppData);
        const int rc = self.base_->xOpen(self.base_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods != nullptr) {
            file->pMethods = &self.Counted(file->pMethods).methods;
        }
        return rc;
    }

    // Counts first and then passes the call on, so the data is still synced as usual and the
    // result is the real one.
    static int Sync(sqlite3_file* file, int flags) {
        ++syncs_;
        return reinterpret_cast<const Methods*>(file->pMethods)->original->xSync(file, flags);
    }

    // Files that share a method table share one counting copy, so the list grows with the number
    // of distinct tables and not with the files opened.
    Methods& Counted(const sqlite3_io_methods* original) {
        for (Methods& m : methods_) {
            if (m.original == original) {
                return m;
            }
        }
        // Every function is copied from the original and only xSync is replaced, so reads, writes
        // and locks go straight to the default.
        Methods& m = methods_.emplace_back(Methods{*original, original});
        m.methods.xSync = &Sync;
        return m;
    }

    // The sync sees only its file, so the count is the class's; one counter lives at a time.
    static inline int syncs_ = 0;
    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    std::list<Methods> methods_; // stable addresses, as files point at them
};

// Keys and values that must come back byte for byte.
const std::vector<std::string>& AwkwardTexts() {
    // The text with a zero inside needs its length given: 3 + 1 + 6 = 10 bytes. Built from the
    // literal alone, it would end at the zero and hold just "nul".
    static const std::vector<std::string> texts = {
        "",
        "plain",
        "it's \"quoted\"",
        "x'); DROP TABLE settings; --",
        "caf\u00e9 \u4e2d\u6587 \U0001F9B7",
        std::string("nul\0inside", 10),
        "line\nbreak\ttab",
        std::string(5000, 'k'),
    };
    return texts;
}

// The shared contract: both stores must behave the same.
struct StoreMaker {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between the stores.
    std::string name;
    std::function<std::unique_ptr<engine::SettingsStore>(const fs::path&)> make;
};

// Each test gets a new fixture and so an empty folder. The folder is a member, while the store is
// a local of the test body, so the store is closed before the folder goes.
class SettingsStoreContractTest : public testing::TestWithParam<StoreMaker> {
protected:
    std::unique_ptr<engine::SettingsStore> Make() { return GetParam().make(folder_.Path() / "settings.db"); }

    test_support::TempFolder folder_;
};

TEST_P(SettingsStoreContractTest, MissingKeysGiveTheDefault) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetInt("none", -4), -4);
    EXPECT_EQ(store->GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_EQ(store->GetString("none", "dflt"), "dflt");
}

TEST_P(SettingsStoreContractTest, ValuesRoundTripByType) {
    auto store = Make();
    const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // The range is probed at its ends: 1e-45f rounds to the smallest subnormal float and 3.4e38f
    // lies just under the largest finite one.
    const std::vector<float> floats = {0.0f,    -0.5f,  0.1f,
                                       3.4e38f, 1e-45f, std::numeric_limits<float>::infinity()};
    for (int value : ints) {
        store->SetInt("int", value);
        // The default 7 is none of the values tried, so a missing key cannot pass for a match.
        EXPECT_EQ(store->GetInt("int", 7), value);
    }
    for (float value : floats) {
        store->SetFloat("float", value);
        EXPECT_EQ(store->GetFloat("float", 7), value);
    }
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so it cannot go through the comparison in the loop above.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    for (const std::string& text : AwkwardTexts()) {
        // The text serves as key and, with a mark added, as value, so mixing up the two would
        // show.
        store->SetString(text, text + "!");
        EXPECT_TRUE(store->HasKey(text));
        EXPECT_EQ(store->GetString(text), text + "!");
    }
}

TEST_P(SettingsStoreContractTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    auto store = Make();
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "d"), "d");

    store->SetString("k", "5");
    // No conversion takes place: the string "5" does not read as the int 5, and neither does the
    // float 5.0 further down.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "5");

    store->SetFloat("k", 5.0f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_EQ(store->GetFloat("k"), 5.0f);
}

TEST_P(SettingsStoreContractTest, DeleteKeyAndDeleteAll) {
    auto store = Make();
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.0f);

    store->DeleteKey("a");
    // Deleting a key that does not exist is no error.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    // The listing holds each key left with its type.
    EXPECT_EQ(store->Values(), (engine::SettingsValues{{"b", std::string("two")}, {"c", 3.0f}}));

    store->DeleteAll();
    EXPECT_TRUE(store->Values().empty());
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    store->SetInt("a", 4); // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 4);
}

// Each contract test runs once per maker, under names such as
// Stores/SettingsStoreContractTest.DeleteKeyAndDeleteAll/Sqlite. A new store is held to the
// contract by adding its maker here.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreContractTest,
    testing::Values(
        StoreMaker{"Memory", [](const fs::path&) { return std::make_unique<engine::MemorySettingsStore>(); }},
        StoreMaker{"Sqlite",
                   [](const fs::path& path) { return std::make_unique<engine::SqliteSettingsStore>(path); }}),
    [](const testing::TestParamInfo<StoreMaker>& info) { return info.param.name; });

class SqliteSettingsStoreTest : public testing::Test {
protected:
    test_support::TempFolder folder_;
    // Built from folder_, so it must be declared after it: members are initialized in the order of
    // declaration.
    fs::path path_ = folder_.Path() / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, ReopeningGivesBackWhatWasStoredWithItsType) {
    {
        engine::SqliteSettingsStore store(path_);
        store.SetInt("count", 12);
        store.SetFloat("volume", -7.25f);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (const std::string& text : AwkwardTexts()) {
            // The prefix keeps these keys apart from the named ones such as "count".
            store.SetString("s:" + text, text);
        }
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // The key goes from int to string and back to int, so one row with the last type must be
        // left: 13, and the default when read as a string.
        store.SetString("count", "replaced"); // a later type wins on disk too
        store.SetInt("count", 13);
        // No Save: every write is already durable.
    }
    engine::SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("count"), 13);
    EXPECT_EQ(store.GetString("count", "d"), "d");
    EXPECT_EQ(store.GetFloat("volume"), -7.25f);
    EXPECT_EQ(store.GetInt("volume", 3), 3);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    for (const std::string& text : AwkwardTexts()) {
        // The default differs from every text in the list, so a lost key shows even for the empty
        // one.
        EXPECT_EQ(store.GetString("s:" + text, "missing"), text);
    }
    EXPECT_FALSE(store.HasKey("gone"));
    // The write-ahead log is what keeps old data whole through a crash mid-write.
    EXPECT_EQ(JournalMode(path_), "wal");
}

TEST_F(SqliteSettingsStoreTest, CommitsDoNotWaitForTheDiskUntilSave) {
    // Declared before the stores, so their files are opened through it and, as locals die in
    // reverse order, closed before it is unregistered.
    SyncCounter counter;
    {
        engine::SqliteSettingsStore store(path_);
        // Opening may sync by itself, so the count is measured from here.
        const int opened = counter.Syncs();
        for (int i = 0; i < 60; ++i) {
            store.SetInt("level" + std::to_string(i), i);
            store.SetString("last", std::string(static_cast<std::size_t>(i) * 100, 'x'));
        }
        store.DeleteKey("level3");
        // 120 sets and one delete have been made by now, and none of them may have caused a sync.
        EXPECT_EQ(counter.Syncs(), opened);
        store.Save();
        EXPECT_GT(counter.Syncs(), opened) << "a checkpoint puts them on the disk";
    }
    engine::SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("level59"), 59);
    EXPECT_FALSE(store.HasKey("level3"));
}

TEST_F(SqliteSettingsStoreTest, DeleteAllAndSaveLastAcrossReopening) {
    {
        engine::SqliteSettingsStore store(path_);
        store.SetInt("a", 1);
        store.DeleteAll();
        store.SetString("b", "kept");
        store.Save();
        // A second Save with nothing new to write must be harmless.
        store.Save();
    }
    engine::SqliteSettingsStore store(path_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "kept");
}

TEST_F(SqliteSettingsStoreTest, FilesThatAreNotASettingsDatabaseAreRefusedAndLeftAlone) {
    {
        // Makes a real database to damage. The block closes the store first, so that the log is
        // folded back and the main file read next is complete.
        engine::SqliteSettingsStore store(path_);
        store.SetInt("a", 1);
    }
    std::string valid = ReadFile(path_);
    // The header of an SQLite file takes 100 bytes, so a larger file has content behind it.
    ASSERT_GT(valid.size(), 100u);
    std::string badHeader = valid;
    // Replaces the 16 bytes by which SQLite knows its files with 16 others, so everything after
    // them keeps its place.
    badHeader.replace(0, 16, "NOT A DATABASE!!");

    struct Case {
        std::string name;
        std::function<void(const fs::path&)> make;
    };
    // The first three are not readable as databases at all. The next two are valid databases that
    // lack the expected table or its columns, so they must be refused by their schema.
    const std::vector<Case> cases = {
        {"text", [](const fs::path& p) { WriteFile(p, "{\"this\": \"is json, not a database\"}\n"); }},
        {"binary noise", [](const fs::path& p) { WriteFile(p, std::string(4096, '\x5a')); }},
        {"damaged header", [&](const fs::path& p) { WriteFile(p, badHeader); }},
        {"other program's database",
         [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (id INTEGER, s TEXT);"); }},
        {"settings table of another shape",
         [](const fs::path& p) { RunSql(p, "CREATE TABLE settings (name TEXT, v TEXT);"); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A path for each case keeps the leftovers of one from reaching the next.
        const fs::path path = folder_.Path() / ("case" + std::to_string(i));
        cases[i].make(path);
        const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";
        try {
            engine::SqliteSettingsStore store(path);
            // Reached only if the constructor did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << cases[i].name << ": opened";
        } catch (const engine::SettingsStoreError& e) {
            // The message has to name the file that was refused.
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        if (fs::is_regular_file(path)) {
            // Even switching the journal mode rewrites bytes in the header, so the file has to be
            // recognized before anything is set on it.
            EXPECT_EQ(ReadFile(path), before) << cases[i].name << ": file was changed";
        }
    }
}

TEST_F(SqliteSettingsStoreTest, RowsItCannotReadAreDroppedAndTheRestLoads) {
    { engine::SqliteSettingsStore store(path_); }
    // The columns are key, kind and value, where kind 0 reads back as an int and 1 as a float. The
    // bad rows have an unknown kind, a value that does not fit its kind, or a number beyond the
    // int range: 9999999999 is more than 2147483647.
    RunSql(path_, "INSERT INTO settings VALUES ('good', 0, 5), ('bad kind', 7, 1), ('int as text', 0, 'x'), "
                  "('too big', 0, 9999999999), ('text as int', 2, 3), ('kind as text', 'int', 1), "
                  "('float from int', 1, 2);");
    engine::SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("good"), 5);
    // A whole number under the float kind is accepted and converted, 2 to 2.0.
    EXPECT_EQ(store.GetFloat("float from int"), 2.0f);
    for (const char* key : {"bad kind", "int as text", "too big", "text as int", "kind as text"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // Dropped rows can be written over.
    store.SetInt("too big", 1);
    // Opened beside the first store, so the value must come from the file and not from that
    // store's memory.
    engine::SqliteSettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("too big"), 1);
}

TEST_F(SqliteSettingsStoreTest, AFailedWriteRaisesAndKeepsTheStoredValue) {
    engine::SqliteSettingsStore store(path_);
    store.SetInt("a", 1);

    // Another connection holding the write lock makes every write fail at once.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path_.string().c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
    // With write-ahead logging this keeps out other writers but not readers.
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_THROW(store.SetInt("a", 2), engine::SettingsStoreError);
    EXPECT_THROW(store.SetString("b", "x"), engine::SettingsStoreError);
    EXPECT_THROW(store.DeleteKey("a"), engine::SettingsStoreError);
    EXPECT_THROW(store.DeleteAll(), engine::SettingsStoreError);
    // Neither the refused 2 nor the refused deletes may show: a lost key would read as the default
    // 0.
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.HasKey("b"));

    ASSERT_EQ(sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 3); // usable again once the lock is gone
    // Closes the second connection before the file is opened anew.
    other.reset();
    engine::SqliteSettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("a"), 3);
    EXPECT_FALSE(reopened.HasKey("b"));
}

TEST_F(SqliteSettingsStoreTest, AWriteThatFailsInsideItsTransactionIsRolledBack) {
    { engine::SqliteSettingsStore store(path_); }
    // Aborting the statement leaves its transaction open; the store must end it.
    RunSql(path_, "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused' "
                  "BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END;");
    // Opened after the trigger was added: the table still has its expected shape, so the file is
    // accepted.
    engine::SqliteSettingsStore store(path_);
    store.SetInt("kept", 1);
    try {
        store.SetInt("refused", 2);
        ADD_FAILURE() << "written";
    } catch (const engine::SettingsStoreError& e) {
        // SQLite's own message must reach the caller inside the store's error.
        EXPECT_NE(std::string(e.what()).find("refused by a trigger"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(store.HasKey("refused"));

    // SQLite refuses to begin a transaction inside an open one, so this write also shows that the
    // failed one was ended. The trigger matches only the key 'refused' and lets it through.
    store.SetInt("kept", 3);
    // Another program can write at once: the store holds no lock after the failure.
    RunSql(path_, "INSERT INTO settings VALUES ('other', 0, 4);");
    engine::SqliteSettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("kept"), 3);
    EXPECT_EQ(reopened.GetInt("other"), 4);
    EXPECT_FALSE(reopened.HasKey("refused"));
}

} // namespace
