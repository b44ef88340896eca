#include "game/stores/GameDataUtils.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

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
constexpr const char* fixtureBase64 =
    "SdJ44ncmvug2QNZ1ZMqdNUFViCQPTfhcvPY5NRH/CoECxb95oeOqoQ0e/r9qbKw4L3C9qF2axfco5IDKDzb5xz9OWKB/Ax/BdeoqPsAm"
    "0RlJYIl9uweLNiQiV0LfM/WAgpjmB9ZwNN9kRJBVXfF45Ayr2FaTsjsBB38UFqGOmZaaHctI381sLok0l5R8TdkbERaJvsfulMvd37WM"
    "WT6lmdXQqpL2RNhJ5kxy52y5Cpixyvq3Tj90WjygGO9K7Ah0yWRGrDmOx9ToHxyVCf+tbIafV8HMoA1mPqP6CwPR6wHCe4FgloFuwBCb"
    "Yk9DHzWqQ1rLD+ACmkmhQgCnPHaBOChJimj/73gl0rlILcSyRs5ylDZGoKKrkTNFc6Fgw38F3eiofy68/OlG2uddl3BMaxcUGhFAPc4W"
    "Czh03R3BdO5I3ZzhrIVvB3nBIFs5QwmcXW/EUJdALQoGl31jiS0adoNTARjg1YVN7RWHcYJcP7A=";

GameData FixtureRecord() {
    GameData data;
    data.Levels.push_back({"Île", {"m1"}, {2, 0}, {"m2"}, 3, 1});
    data.SoftCurrency = -7;
    return data;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GameDataUtilsTest : public ::testing::Test {
protected:
    GameDataUtilsTest() { engine.Settings().SetString(GameDataUtils::dataPathKey, folder.Path().string()); }

    fs::path File(const std::string& id) const { return folder.Path() / id; }
    std::optional<GameData> Load(const std::string& id) {
        return GameDataUtils::LoadGameData<GameData>(engine, id);
    }
    void Save(const GameData& data, const std::string& id) { GameDataUtils::SaveGameData(engine, data, id); }

    test_support::TempFolder folder;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
};

TEST_F(GameDataUtilsTest, FileIsBase64OfAesOfUtf16Json) {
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
    EXPECT_FALSE(fs::exists(File("1001").string() + ".tmp"));
}

TEST_F(GameDataUtilsTest, FullBlockOfFillWhenTextFillsBlocks) {
    // Eight characters are 16 bytes of UTF-16: one whole block of fill follows.
    const std::string stored = GameDataUtils::Encrypt(engine, "abcdefgh");
    EXPECT_EQ(stored.size(), 44U); // 32 bytes of ciphertext
    EXPECT_EQ(GameDataUtils::Decrypt(engine, stored), "abcdefgh");
    // Outside the BMP takes a surrogate pair each way.
    EXPECT_EQ(GameDataUtils::Decrypt(engine, GameDataUtils::Encrypt(engine, "x\xF0\x9F\xA6\xB7y")),
              "x\xF0\x9F\xA6\xB7y");
}

TEST_F(GameDataUtilsTest, SavedRecordReadsBackFromTheFile) {
    GameData data = FixtureRecord();
    data.Levels.push_back({"Empty", {}, {}, {}, 0, 0});
    data.shopItems.push_back({{"cat"}, {1}, {}, {"bg"}, {0}, {}, {}, {}, {"fx\xF0\x9F\xA6\xB7"}});
    Save(data, "1001");
    const std::string first = ReadText(File("1001"));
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
    fs::remove(File("A"));
    auto cached = Load("A");
    ASSERT_TRUE(cached.has_value()) << "a load right after a save does not read the file";
    cached->SoftCurrency = 999;
    EXPECT_EQ(Load("A")->SoftCurrency, -7) << "changing a loaded record does not change the cache";
    EXPECT_THROW(GameDataUtils::LoadGameData<int>(engine, "A"), std::bad_any_cast);

    // A, then B, then A again reads A's file a second time.
    Save(FixtureRecord(), "A");
    Save(GameData{}, "B");
    GameData changed;
    changed.SoftCurrency = 42;
    WriteText(File("A"), GameDataUtils::Encrypt(engine, engine::json::ToJson(changed)));
    EXPECT_EQ(Load("A")->SoftCurrency, 42);
    EXPECT_EQ(Load("B")->SoftCurrency, 0);
}

TEST_F(GameDataUtilsTest, NukeDeletesTheFileAndItsCachedRecord) {
    Save(FixtureRecord(), "A");
    Save(FixtureRecord(), "B");
    GameDataUtils::NukeGameData(engine, "A"); // not the cached one
    EXPECT_EQ(Load("B")->SoftCurrency, -7);
    GameDataUtils::NukeGameData(engine, "B");
    EXPECT_FALSE(GameDataUtils::GameDataFileExists(engine, "B"));
    EXPECT_FALSE(Load("B").has_value());
    GameDataUtils::NukeGameData(engine, "B"); // nothing there: nothing happens
}

TEST_F(GameDataUtilsTest, UnreadableFileIsLoggedMovedAsideAndLoadsAsNew) {
    GameData otherKeyRecord;
    engine::Engine otherKey;
    otherKey.Settings().SetString(GameDataUtils::encryptionKeyKey, "ZZZZ0000ZZZZ0000");
    const std::string wrongKey = GameDataUtils::Encrypt(otherKey, engine::json::ToJson(otherKeyRecord));
    const struct {
        const char* name;
        std::string stored;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(File("bad"), c.stored);
        EXPECT_FALSE(Load("bad").has_value());
        EXPECT_FALSE(GameDataUtils::GameDataFileExists(engine, "bad"));
        EXPECT_EQ(ReadText(File("bad").string() + GameDataUtils::unreadableSuffix), c.stored);
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors().back().find(c.reason), std::string::npos) << log.Errors().back();
    }
    EXPECT_EQ(Load("cached")->SoftCurrency, -7) << "the cache keeps its entry";
    EXPECT_THROW(GameDataUtils::Decrypt(engine, "QUFB"), Havlora::GameDataFormatError);
}

TEST_F(GameDataUtilsTest, KeyTextAndSaltAreSettings) {
    EXPECT_EQ(GameDataUtils::EncryptionKey(engine), GameDataUtils::defaultEncryptionKey);
    EXPECT_EQ(GameDataUtils::EncryptionBytes(engine).size(), 13U);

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
    EXPECT_EQ(service.LoadGameData(nullptr)->SoftCurrency, -7);
    service.NukeGameData(profile);
    EXPECT_FALSE(fs::exists(File("77")));
    EXPECT_THROW(GameDataUtils::ComputeDataPath(engine, "../x"), std::invalid_argument);
}

} // namespace
