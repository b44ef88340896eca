/*
 * Exercises a store of game records against a real temporary folder: a record becomes JSON, then
 * encrypted Base64 text in a file named after its id, and a load takes the same way back. Helpers
 * in the fixture read, damage and list those files without going through the store, so a test can
 * tell the disk from the one-entry cache. A load right after a save of the same id is answered by
 * that cache, so tests that need the file read save another id first. Failures come from damaged
 * content or from hooks around the store's file steps, and the error log is checked too.
 */
#include "game/stores/GameDataUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "HookedFileSteps.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "game/progress/GameData.h"
#include "game/stores/GameDataUtilsSave.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace {

using Havlora::GameData;
using Havlora::GameDataUtils;
namespace fs = std::filesystem;

// Worked out apart from the code (PBKDF2 and AES-256-CBC of the command-line tools) with the
// default key text and salt: UTF-16LE of the JSON, 354 bytes, so six bytes of fill.
constexpr const char* fixtureJson =
    R"({"Levels":[{"LevelID":"Île","AvailableMasks":["m1"],"MaskCount":[2,0],"UnavailableMasks":["m2"],)"
    R"("NbFinishedGame":3,"NbFinishedGameWithMask":1}],"SoftCurrency":-7,"shopItems":[]})";
// Compared byte for byte with what a save writes, so a change of key derivation, text encoding,
// field order or Base64 form shows up here even when the code still reads its own files.
constexpr const char* fixtureBase64 =
    "SdJ44ncmvug2QNZ1ZMqdNUFViCQPTfhcvPY5NRH/CoECxb95oeOqoQ0e/r9qbKw4L3C9qF2axfco5IDKDzb5xz9OWKB/Ax/BdeoqPsAm"
    "0RlJYIl9uweLNiQiV0LfM/WAgpjmB9ZwNN9kRJBVXfF45Ayr2FaTsjsBB38UFqGOmZaaHctI381sLok0l5R8TdkbERaJvsfulMvd37WM"
    "WT6lmdXQqpL2RNhJ5kxy52y5Cpixyvq3Tj90WjygGO9K7Ah0yWRGrDmOx9ToHxyVCf+tbIafV8HMoA1mPqP6CwPR6wHCe4FgloFuwBCb"
    "Yk9DHzWqQ1rLD+ACmkmhQgCnPHaBOChJimj/73gl0rlILcSyRs5ylDZGoKKrkTNFc6Fgw38F3eiofy68/OlG2uddl3BMaxcUGhFAPc4W"
    "Czh03R3BdO5I3ZzhrIVvB3nBIFs5QwmcXW/EUJdALQoGl31jiS0adoNTARjg1YVN7RWHcYJcP7A=";

// The record that serializes to fixtureJson. The braces fill a level in the order of its JSON
// fields, so 3 is NbFinishedGame and 1 is NbFinishedGameWithMask.
GameData FixtureRecord() {
    GameData data;
    data.Levels.push_back({"Île", {"m1"}, {2, 0}, {"m2"}, 3, 1});
    data.SoftCurrency = -7;
    return data;
}

// Reads past the store and its hooks, so it works while a test makes the store's own reads fail. A
// file that does not open gives an empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the test's next line.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GameDataUtilsTest : public ::testing::Test {
protected:
    // The store finds its folder through this setting, so it has to be set before the first save
    // or load of the test.
    GameDataUtilsTest() { engine.Settings().SetString(GameDataUtils::dataPathKey, folder.Path().string()); }

    fs::path File(const std::string& id) const { return folder.Path() / id; }
    // Goes through the cache. An empty result means no record could be had for the id, while file
    // errors that stop the load come out as exceptions.
    std::optional<GameData> Load(const std::string& id) {
        return GameDataUtils::LoadGameData<GameData>(engine, id);
    }
    void Save(const GameData& data, const std::string& id) { GameDataUtils::SaveGameData(engine, data, id); }
    // The number marks which save a file holds: after Save(1, id) and Save(2, id), the current
    // file reads 2 and the one before it 1.
    void Save(std::int32_t diamonds, const std::string& id) {
        GameData data;
        data.SoftCurrency = diamonds;
        Save(data, id);
    }
    // Another id saved, so the next load of any id reads its files.
    void DropCache() { Save(GameData{}, "elsewhere"); }
    // For id "1001" this is "1001.previous" in the same folder.
    fs::path Previous(const std::string& id) const {
        return File(id).string() + GameDataUtils::previousSuffix;
    }
    // Where the store moves a file it cannot read. The first copy has the bare suffix and later
    // ones a number after it, so copy 2 ends in ".2" and nothing set aside earlier is overwritten.
    fs::path Aside(const fs::path& file, int copy = 1) const {
        const std::string first = file.string() + GameDataUtils::unreadableSuffix;
        return copy == 1 ? first : first + "." + std::to_string(copy);
    }
    // The diamonds of a file read straight from it, or -1 when it does not read.
    std::int32_t Diamonds(const fs::path& file) {
        // Decrypts and parses here instead of calling Load, which could answer from the cache or
        // move a bad file aside and so change what the test is looking at.
        const auto clearText = GameDataUtils::TryDecrypt(GameDataUtils::CipherKey(engine), ReadText(file));
        // A decryption error is carried over into the parse result, so both kinds of failure end
        // in the single test below.
        const auto record = clearText ? engine::json::TryFromJson<GameData>(*clearText)
                                      : engine::json::Parsed<GameData>(tl::unexpected(clearText.error()));
        return record ? record->SoftCurrency : -1;
    }
    // The names in the data folder.
    std::set<std::string> Names() const {
        // A sorted set, since the order in which a folder lists its entries is unspecified and the
        // tests compare with a fixed list.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // Puts the hooked steps in place of the system's for this engine. Until the test sets `before`
    // or `after` on the returned object, each step behaves as usual.
    std::shared_ptr<test_support::HookedFileSteps> HookFiles() {
        auto hooks = std::make_shared<test_support::HookedFileSteps>();
        engine.Services().Bind<Havlora::GameDataFileSteps>(hooks);
        return hooks;
    }

    test_support::TempFolder folder;
    engine::Engine engine;
    // Built from the engine, so it has to be declared after it. Members are destroyed in reverse,
    // which ends the log before the engine it refers to.
    test_support::ConsoleLog log{engine};
};

TEST_F(GameDataUtilsTest, FileIsBase64OfAesOfUtf16Json) {
    // Asserted first: if the JSON differs, the comparisons of ciphertext below would fail without
    // telling why.
    ASSERT_EQ(engine::json::ToJson(FixtureRecord()), fixtureJson);
    Save(FixtureRecord(), "1001");
    EXPECT_EQ(ReadText(File("1001")), fixtureBase64);
    EXPECT_EQ(GameDataUtils::Decrypt(engine, fixtureBase64), fixtureJson);

    // A file written elsewhere with the same pair reads back (not from the cache).
    WriteText(File("2002"), fixtureBase64);
    const auto loaded = Load("2002");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(engine::json::ToJson(*loaded), fixtureJson);
    EXPECT_TRUE(log.Errors().empty());
    // The new text is written to a ".tmp" file and renamed into place, so that name must be gone
    // once the save returns.
    EXPECT_FALSE(fs::exists(File("1001").string() + ".tmp"));
}

TEST_F(GameDataUtilsTest, FullBlockOfFillWhenTextFillsBlocks) {
    // Eight characters are 16 bytes of UTF-16: one whole block of fill follows.
    const std::string stored = GameDataUtils::Encrypt(engine, "abcdefgh");
    // Base64 turns each started group of three bytes into four characters: 32 bytes make 11
    // groups, hence 44.
    EXPECT_EQ(stored.size(), 44U); // 32 bytes of ciphertext
    EXPECT_EQ(GameDataUtils::Decrypt(engine, stored), "abcdefgh");
    // Outside the BMP takes a surrogate pair each way.
    EXPECT_EQ(GameDataUtils::Decrypt(engine, GameDataUtils::Encrypt(engine, "x\xF0\x9F\xA6\xB7y")),
              "x\xF0\x9F\xA6\xB7y");
}

TEST_F(GameDataUtilsTest, SavedRecordReadsBackFromTheFile) {
    GameData data = FixtureRecord();
    // A level whose lists are all empty must keep its place and come back with empty lists, not be
    // dropped.
    data.Levels.push_back({"Empty", {}, {}, {}, 0, 0});
    data.shopItems.push_back({{"cat"}, {1}, {}, {"bg"}, {0}, {}, {}, {}, {"fx\xF0\x9F\xA6\xB7"}});
    Save(data, "1001");
    const std::string first = ReadText(File("1001"));
    // The second save of an equal record must give the same bytes, so a file can be compared with
    // an earlier reading of it.
    Save(data, "1001");
    EXPECT_EQ(ReadText(File("1001")), first) << "fixed key and IV, deterministic JSON";

    Save(GameData{}, "other"); // pushes 1001 out of the cache
    const auto loaded = Load("1001");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(engine::json::ToJson(*loaded), engine::json::ToJson(data));
    EXPECT_TRUE(loaded->Levels[1].AvailableMasks.empty());
    EXPECT_FALSE(Load("missing").has_value());
}

TEST_F(GameDataUtilsTest, OneEntryCacheHandsOutCopies) {
    Save(FixtureRecord(), "A");
    // With the file gone, the loads that follow can be answered only by the cache.
    fs::remove(File("A"));
    auto cached = Load("A");
    ASSERT_TRUE(cached.has_value()) << "a load right after a save does not read the file";
    cached->SoftCurrency = 999;
    EXPECT_EQ(Load("A")->SoftCurrency, -7) << "changing a loaded record does not change the cache";
    // The cached record is held with its type, so asking for another type throws instead of giving
    // a wrong record or falling back to the file.
    EXPECT_THROW(GameDataUtils::LoadGameData<int>(engine, "A"), std::bad_any_cast);

    // A, then B, then A again reads A's file a second time.
    Save(FixtureRecord(), "A");
    // Takes the single cache entry from A. The text written into A's file behind the store's back
    // is therefore seen by the next load, which gives 42 and not -7.
    Save(GameData{}, "B");
    GameData changed;
    changed.SoftCurrency = 42;
    WriteText(File("A"), GameDataUtils::Encrypt(engine, engine::json::ToJson(changed)));
    EXPECT_EQ(Load("A")->SoftCurrency, 42);
    EXPECT_EQ(Load("B")->SoftCurrency, 0);
}

TEST_F(GameDataUtilsTest, NukeDeletesTheFileTheOneBeforeAndTheCachedRecord) {
    Save(FixtureRecord(), "A");
    Save(FixtureRecord(), "B");
    // The second save of B is what creates its previous file, so the deletion has both files to
    // remove.
    Save(FixtureRecord(), "B");
    ASSERT_TRUE(fs::exists(Previous("B")));
    GameDataUtils::NukeGameData(engine, "A"); // not the cached one
    EXPECT_EQ(Load("B")->SoftCurrency, -7);
    GameDataUtils::NukeGameData(engine, "B");
    EXPECT_FALSE(GameDataUtils::GameDataFileExists(engine, "B"));
    EXPECT_FALSE(Load("B").has_value()) << "no older save comes back";
    // Covers both ids: A's file went with the first deletion, B's two files with the second.
    EXPECT_TRUE(Names().empty());
    GameDataUtils::NukeGameData(engine, "B"); // nothing there: nothing happens
}

TEST_F(GameDataUtilsTest, UnreadableFilesAndFoldersAreLoggedKeptApartAndLoadAsNew) {
    GameData otherKeyRecord;
    engine::Engine otherKey;
    otherKey.Settings().SetString(GameDataUtils::encryptionKeyKey, "ZZZZ0000ZZZZ0000");
    // Made by a second engine with its own key setting. The text is valid Base64 of whole blocks,
    // so it gets past the first checks and is refused only when decrypted with this engine's key.
    const std::string wrongKey = GameDataUtils::Encrypt(otherKey, engine::json::ToJson(otherKeyRecord));
    const struct {
        const char* name;
        std::string stored;
        // Part of the logged message, which tells the stages apart: Base64, decryption, UTF-16,
        // then JSON and the shape of the record.
        const char* reason;
    } cases[] = {
        {"empty", "", "not Base64"},
        {"not Base64", "!!!!", "not Base64"},
        {"line break", std::string(fixtureBase64).insert(8, "\n").substr(0, 100), "not Base64"},
        {"fill inside", "QQ==QUFB", "not Base64"},
        {"not a block", "QUFB", "does not decrypt"},
        {"another key", wrongKey, "does not decrypt"},
        // Ciphertexts of the bytes "{}x" and of a lone high surrogate before "{}".
        {"odd UTF-16", "CZ7rBeMYfQMSE53QIFU9XA==", "odd number of bytes"},
        {"lone surrogate", "6y2Q0vUhOEC7EgpHR8+vtg==", "unpaired"},
        {"not JSON", GameDataUtils::Encrypt(engine, "{\"Levels\":"), "not a saved record"},
        {"wrong shape", GameDataUtils::Encrypt(engine, "{\"SoftCurrency\":\"many\"}"), "not a saved record"},
    };
    Save(FixtureRecord(), "cached");
    int copy = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File("bad"), c.stored);
        EXPECT_FALSE(Load("bad").has_value());
        EXPECT_FALSE(GameDataUtils::GameDataFileExists(engine, "bad"));
        // Each round puts a new bad file under the same id, so the copies count up: the first case
        // is copy 1, the tenth is copy 10, and each holds its text unchanged.
        EXPECT_EQ(ReadText(Aside(File("bad"), ++copy)), c.stored);
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors().back().find(c.reason), std::string::npos) << log.Errors().back();
    }
    // A folder in the file's place is refused the same way, with all it holds.
    fs::create_directory(File("bad"));
    WriteText(File("bad") / "inside", "kept");
    EXPECT_FALSE(Load("bad").has_value());
    EXPECT_NE(log.Errors().back().find("cannot be opened or read"), std::string::npos) << log.Errors().back();
    // Copy 11, after the ten files. The folder is moved as a whole, so what lies inside keeps its
    // name.
    EXPECT_EQ(ReadText(Aside(File("bad"), ++copy) / "inside"), "kept");
    // Setting the bad entry aside has freed its name, so the id can be saved to again.
    Save(FixtureRecord(), "bad");
    EXPECT_EQ(Load("bad")->SoftCurrency, -7);

    // No copy replaced another.
    copy = 0;
    // Checked once more after all the moves, as a later one could have landed on an earlier name.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadText(Aside(File("bad"), ++copy)), c.stored) << c.name;
    }
    EXPECT_EQ(Load("cached")->SoftCurrency, -7) << "the cache keeps its entry";
    // Called directly, Decrypt throws on bad text, whereas the loads above log the same failure
    // and return nothing.
    EXPECT_THROW(GameDataUtils::Decrypt(engine, "QUFB"), Havlora::GameDataFormatError);
}

// Each save moves the current file to the previous name: after 1, 2 and 3 the files hold 3 and 2,
// and 1 is gone.
TEST_F(GameDataUtilsTest, TheSaveBeforeTheCurrentOneIsKeptBesideIt) {
    Save(1, "1001");
    EXPECT_EQ(Names(), (std::set<std::string>{"1001"})) << "nothing before the first save";
    Save(2, "1001");
    Save(3, "1001");
    EXPECT_EQ(Diamonds(File("1001")), 3);
    EXPECT_EQ(Diamonds(Previous("1001")), 2);
    EXPECT_EQ(Names(), (std::set<std::string>{"1001", "1001.previous"})) << "no temporary file stays";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GameDataUtilsTest, ADamagedSaveGivesTheOneBeforeItWithAnError) {
    Save(1, "1001");
    Save(2, "1001");
    WriteText(File("1001"), "damaged");
    DropCache();
    EXPECT_EQ(Load("1001")->SoftCurrency, 1);
    // Two lines for one load: the first for the file that did not read, the second for falling
    // back to the save before it.
    ASSERT_EQ(log.Errors().size(), 2U);
    EXPECT_NE(log.Errors()[1].find("loaded the one before it"), std::string::npos) << log.Errors()[1];
    EXPECT_EQ(ReadText(Aside(File("1001"))), "damaged");
    EXPECT_TRUE(GameDataUtils::GameDataFileExists(engine, "1001")) << "the save before it is there";

    // Saves go on from there, and a damaged file never becomes the save before.
    Save(3, "1001");
    EXPECT_EQ(Diamonds(Previous("1001")), 1);
    WriteText(File("1001"), "damaged again");
    // A save checks the current file before passing it on. This one does not read, so it is set
    // aside as copy 2 and the good record 1 stays in the previous file.
    Save(4, "1001");
    EXPECT_EQ(Diamonds(File("1001")), 4);
    EXPECT_EQ(Diamonds(Previous("1001")), 1);
    EXPECT_EQ(ReadText(Aside(File("1001"), 2)), "damaged again");
    EXPECT_EQ(ReadText(Aside(File("1001"))), "damaged") << "the first copy stays";

    // Only when neither reads does the child start anew; both are kept.
    WriteText(File("1001"), "damaged");
    WriteText(Previous("1001"), "damaged too");
    DropCache();
    EXPECT_FALSE(Load("1001").has_value());
    EXPECT_EQ(ReadText(Aside(Previous("1001"))), "damaged too");
    // Third copy of the current file, while the previous file counts its own copies and is at its
    // first.
    EXPECT_EQ(ReadText(Aside(File("1001"), 3)), "damaged");
    EXPECT_FALSE(GameDataUtils::GameDataFileExists(engine, "1001"));
}

TEST_F(GameDataUtilsTest, AFileThatCannotBeOpenedIsNeverTakenForNoFile) {
    Save(1, "1001");
    Save(2, "1001");
    DropCache();
    const std::string current = ReadText(File("1001"));
    const auto hooks = HookFiles();
    std::error_code readError = std::make_error_code(std::errc::too_many_files_open);
    std::error_code asideError;
    // Both errors are captured by reference, so assigning to them later changes what the hook
    // does. An error code of zero means no fault, and the step is then carried out.
    hooks->before = [&](test_support::FileStep step, const fs::path& path, std::size_t) {
        if (step == test_support::FileStep::Read && path == File("1001")) {
            return test_support::HookedFileSteps::Fault{readError};
        }
        if (step == test_support::FileStep::RenameNoReplace) {
            return test_support::HookedFileSteps::Fault{asideError};
        }
        return test_support::HookedFileSteps::Fault{};
    };

    // An error of the moment fails the load and touches nothing.
    EXPECT_THROW(Load("1001"), std::system_error);
    EXPECT_EQ(Names(), (std::set<std::string>{"1001", "1001.previous", "elsewhere"}));

    // No access: while it cannot be set aside, it stays, and neither a load nor a save goes on.
    readError = std::make_error_code(std::errc::permission_denied);
    asideError = std::make_error_code(std::errc::read_only_file_system);
    EXPECT_THROW(Load("1001"), std::system_error);
    // A save must stop as well: going on would replace a file whose content nobody could check or
    // keep.
    EXPECT_THROW(Save(0, "1001"), std::system_error);
    EXPECT_EQ(ReadText(File("1001")), current);
    EXPECT_EQ(Diamonds(Previous("1001")), 1);

    // Once it can be set aside, it is, and the save before it loads.
    asideError = {};
    // Reading is still refused here. Only the move aside works again, and that is enough to reach
    // the save before.
    EXPECT_EQ(Load("1001")->SoftCurrency, 1);
    EXPECT_EQ(ReadText(Aside(File("1001"))), current);
    EXPECT_NE(log.Errors().back().find("loaded the one before it"), std::string::npos);
    bool cannotOpenLogged = false;
    // The last line is about the fallback, so the message about opening the file has to be looked
    // for among the earlier ones.
    for (const std::string& line : log.Errors()) {
        cannotOpenLogged = cannotOpenLogged || line.find("cannot be opened or read") != std::string::npos;
    }
    EXPECT_TRUE(cannotOpenLogged);
}

// A save whose step fails before the new save is in place raises the error and leaves both
// files and the cache as they were; a store that wrote the file in place, or went on past a
// failed rename, would not.
TEST_F(GameDataUtilsTest, EveryFailedStepOfASaveLeavesBothSavesAsTheyWere) {
    using test_support::FileStep;
    const struct {
        const char* name;
        FileStep step;
        const char* file; // the file of the step, after the id
        bool saveFails;
        std::int32_t previousAfter; // of a save that goes through
    } cases[] = {
        {"create", FileStep::Create, ".tmp", true, 0},
        {"write, half done", FileStep::Write, ".tmp", true, 0},
        {"flush", FileStep::Flush, ".tmp", true, 0},
        {"close", FileStep::Close, ".tmp", true, 0},
        {"clear a stopped save's link", FileStep::Remove, ".previous.tmp", true, 0},
        {"rename into place", FileStep::Rename, "", true, 0},
        {"link, so a copy is written", FileStep::Link, ".previous.tmp", false, 2},
        {"rename to the save before, once in place", FileStep::Rename, ".previous", false, 1},
    };
    const auto hooks = HookFiles();
    auto noTemporaryFiles = [this] {
        for (const std::string& name : Names()) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the table gives each case an id of its own, p0 to p7, so files left by
        // one case cannot help or disturb the next.
        const std::string id = std::string("p") + std::to_string(&c - cases);
        hooks->before = nullptr;
        Save(1, id);
        // Leaves 2 in the current file and 1 in the previous one, the state a failed save has to
        // preserve.
        Save(2, id);
        const std::string current = ReadText(File(id));
        const std::string previous = ReadText(Previous(id));
        const std::size_t errors = log.Errors().size();
        bool failed = false;
        hooks->before = [&](FileStep step, const fs::path& path, std::size_t size) {
            // Matches both step and file, because one save takes the same step on several files: a
            // rename makes the current name and another the previous name.
            if (step != c.step || path != File(id).string() + c.file) {
                return test_support::HookedFileSteps::Fault{};
            }
            failed = true;
            // Half of the bytes reach the file before a write fails, 50 of 100 for instance. For
            // other steps the size is 0 and nothing is kept.
            return test_support::HookedFileSteps::Fault{std::make_error_code(std::errc::io_error), size / 2};
        };
        if (c.saveFails) {
            EXPECT_THROW(Save(3, id), std::system_error);
            EXPECT_EQ(ReadText(File(id)), current);
            EXPECT_EQ(ReadText(Previous(id)), previous);
            EXPECT_EQ(Load(id)->SoftCurrency, 2) << "the cache keeps the last save";
        } else {
            Save(3, id);
            EXPECT_EQ(Diamonds(File(id)), 3);
            EXPECT_EQ(Diamonds(Previous(id)), c.previousAfter);
        }
        // Without this, a case would pass unnoticed if the store stopped taking that step.
        EXPECT_TRUE(failed) << "the step was taken";
        // When the link fails, a written copy still keeps 2, so nothing is logged. When the rename
        // to the previous name fails, 3 is in place but the previous file stays at 1, and that is
        // logged.
        EXPECT_EQ(log.Errors().size() > errors, c.previousAfter == 1)
            << "only a save before not kept is logged";
        noTemporaryFiles();

        hooks->before = nullptr;
        DropCache();
        // What the disk must hold after the failure: 2 when the save was refused, 3 when it went
        // through.
        const std::int32_t last = c.saveFails ? 2 : 3;
        EXPECT_EQ(Load(id)->SoftCurrency, last);
        // The next save has to work normally again, with nothing left behind that blocks it, and
        // pass the last good record on to the previous file.
        Save(4, id);
        EXPECT_EQ(Diamonds(File(id)), 4);
        EXPECT_EQ(Diamonds(Previous(id)), last);
        noTemporaryFiles();
    }
}

TEST_F(GameDataUtilsTest, KeyTextAndSaltAreSettings) {
    EXPECT_EQ(GameDataUtils::EncryptionKey(engine), GameDataUtils::defaultEncryptionKey);
    EXPECT_EQ(GameDataUtils::EncryptionBytes(engine).size(), 13U);

    // 26 hex digits, so 13 bytes like the default. The ciphertext must change although the length
    // of the salt does not.
    engine.Settings().SetString(GameDataUtils::encryptionSaltKey, "00112233445566778899aabbcc");
    EXPECT_NE(GameDataUtils::Encrypt(engine, fixtureJson), fixtureBase64);
    engine.Settings().SetString(GameDataUtils::encryptionSaltKey, "not hex");
    EXPECT_EQ(GameDataUtils::Encrypt(engine, fixtureJson), fixtureBase64) << "a bad salt falls back";
    EXPECT_FALSE(log.Lines(Havlora::LogLevel::Warning).empty());
}

TEST_F(GameDataUtilsTest, EmptyKeyTextOrSaltSettingMeansTheDefault) {
    engine.Settings().SetString(GameDataUtils::encryptionKeyKey, "");
    engine.Settings().SetString(GameDataUtils::encryptionSaltKey, "");
    EXPECT_EQ(GameDataUtils::EncryptionKey(engine), GameDataUtils::defaultEncryptionKey);
    // Equal ciphertext shows that both the key text and the salt are the defaults, as a change in
    // either would alter it.
    EXPECT_EQ(GameDataUtils::Encrypt(engine, fixtureJson), fixtureBase64);
    EXPECT_TRUE(log.Lines(Havlora::LogLevel::Warning).empty()) << "an empty setting is not a mistake";
}

TEST_F(GameDataUtilsTest, ServiceTurnsProfilesIntoIdTexts) {
    Havlora::GameDataUtilsSave<GameData> service(engine);
    const auto profile = std::make_shared<Havlora::DefaultProfile>(77, 6, "Lou", nullptr);
    service.SaveGameData(nullptr, FixtureRecord());
    EXPECT_TRUE(fs::exists(File(GameDataUtils::OfflineAccountId)));
    service.SaveGameData(profile, GameData{});
    EXPECT_TRUE(service.GameDataFileExists(profile));
    // The profile's save came last and took the cache entry, so this record is read back from the
    // offline file.
    EXPECT_EQ(service.LoadGameData(nullptr)->SoftCurrency, -7);
    service.NukeGameData(profile);
    EXPECT_FALSE(fs::exists(File("77")));
    // The id becomes a file name, so one that would lead out of the data folder is refused before
    // a path is built.
    EXPECT_THROW(GameDataUtils::ComputeDataPath(engine, "../x"), std::invalid_argument);
}

} // namespace
