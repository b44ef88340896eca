// The app-data store over the Android services and the simulated phone's backend.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/backend/ConnectorFixture.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "game/progress/GameProgress.h"
#include "game/stores/ExternalAppDataStore.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using Havlora::GameProgress;
using nlohmann::json;

// Keeps any text, even one the phone's backend would refuse, as a faulty backend might answer.
class RawTextBackend final : public Havlora::Detail::IExternalAppDataBackend {
public:
    void SaveExternalAppData(const std::string& data, const std::shared_ptr<Havlora::Profile>&) override {
        text = data;
    }
    std::string FetchExternalAppData(const std::shared_ptr<Havlora::Profile>&) override { return text; }

    std::string text;
};

// Two stores share this fixture: store writes through the services to the simulated phone,
// rawStore to a string in memory. Texts that are not proper documents are planted in the second.
class ExternalAppDataStoreTest : public ::testing::Test {
protected:
    ExternalAppDataStoreTest() {
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
        connector->SetMediaWrapper({[this] { return loader; }, [] {}});
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
        connector->CreateAccount("Ada", "ada@example.test", 34);
        for (int i = 0; i < 2; ++i) {
            engine.Tick(0.1f);
        }
        // Read after the engine has ticked twice, which gives the account creation frames to
        // complete in. The tests that go through the phone assert first that this is not null.
        ada = connector->CurrentProfile();
    }

    ~ExternalAppDataStoreTest() override {
        phone.Bridge().UnregisterClass(platform::SimulatedApiProvider::className);
    }

    // The backend's document, raw.
    json Stored() { return json::parse(services->FetchExternalAppData(ada)); }
    void Store(const std::string& text) { services->SaveExternalAppData(text, ada); }

    // The store's own reports.
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (auto& line : test_support::TaggedLines(*logger)) {
            if (line.find("ExternalAppDataStore") != std::string::npos) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    // Declaration order matters, as members are built top to bottom: phone takes engine, factory
    // takes loader, services take factory, logger and engine, connector takes factory and
    // services, and the stores take their backends.
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(1000);
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<Havlora::Detail::AndroidBackendServices> services =
        std::make_shared<Havlora::Detail::AndroidBackendServices>(factory, logger, engine);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, services, logger);
    Havlora::ExternalAppDataStore<GameProgress> store{services};
    std::shared_ptr<RawTextBackend> rawBackend = std::make_shared<RawTextBackend>();
    Havlora::ExternalAppDataStore<GameProgress> rawStore{rawBackend};
    std::shared_ptr<Havlora::Profile> ada;
};

struct MergeCase {
    const char* name;
    const char* stored;
    GameProgress saved;
    const char* expected; // the whole document after the save
};

GameProgress Progress(std::int32_t diamonds, std::optional<std::string> colour,
                      std::vector<std::string> masks, std::map<std::string, std::int32_t> played = {}) {
    GameProgress progress;
    progress.Diamonds = diamonds;
    progress.FavoriteColor = std::move(colour);
    progress.UnlockedMasks = std::move(masks);
    progress.NumberOfGamesPlayedByWorld = std::move(played);
    return progress;
}

// The document and its record hold the members expected names, with exactly those values; the
// record's other members are not checked.
void ExpectHolds(const json& actual, const json& expected, int depth = 0) {
    // Depth 0 is the document, 1 a member such as externalAppData, 2 a value inside it. For
    // {"externalAppData":{"Diamonds":40}} the sizes are compared at depth 0, Diamonds is looked up
    // at depth 1, and 40 must match exactly at depth 2.
    if (depth == 2 || !expected.is_object()) {
        EXPECT_EQ(actual, expected);
        return;
    }
    ASSERT_TRUE(actual.is_object()) << actual;
    // An extra top-level member fails here; the loop below looks up expected names alone and would
    // miss it.
    if (depth == 0) {
        EXPECT_EQ(actual.size(), expected.size()) << actual;
    }
    for (const auto& [key, value] : expected.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(actual.contains(key)) << actual;
        ExpectHolds(actual.at(key), value, depth + 1);
    }
}

TEST_F(ExternalAppDataStoreTest, SaveMergesIntoTheStoredDocument) {
    ASSERT_NE(ada, nullptr);
    // Masks form a union that keeps the stored order: owl, cat saved with dog, cat gives owl, cat,
    // dog, with cat not repeated. Counts merge by key and the saved value wins: A 3, B 1 saved
    // with B 2, C 1 gives A 3, B 2, C 1, so nothing is added up.
    const MergeCase cases[] = {
        {"nothing stored: the record is written whole", "{}", Progress(5, "blue", {"cat"}),
         R"({"externalAppData":{"Diamonds":5,"FavoriteColor":"blue","UnlockedMasks":["cat"]}})"},
        {"a stored mask missing from the save stays; new ones are appended",
         R"({"externalAppData":{"UnlockedMasks":["owl","cat"]}})", Progress(0, std::nullopt, {"dog", "cat"}),
         R"({"externalAppData":{"UnlockedMasks":["owl","cat","dog"]}})"},
        {"numbers are replaced, also downwards", R"({"externalAppData":{"Diamonds":100}})",
         Progress(40, std::nullopt, {}), R"({"externalAppData":{"Diamonds":40}})"},
        {"no colour saved keeps the stored one", R"({"externalAppData":{"FavoriteColor":"red"}})",
         Progress(0, std::nullopt, {}), R"({"externalAppData":{"FavoriteColor":"red"}})"},
        {"a colour saved replaces the stored one", R"({"externalAppData":{"FavoriteColor":"red"}})",
         Progress(0, "green", {}), R"({"externalAppData":{"FavoriteColor":"green"}})"},
        {"per-world counts merge key by key",
         R"({"externalAppData":{"NumberOfGamesPlayedByWorld":{"A":3,"B":1}}})",
         Progress(0, std::nullopt, {}, {{"B", 2}, {"C", 1}}),
         R"({"externalAppData":{"NumberOfGamesPlayedByWorld":{"A":3,"B":2,"C":1}}})"},
        {"other apps' members stay unchanged", R"({"other":{"keep":[1,null,"x"]},"externalAppData":{}})",
         Progress(1, std::nullopt, {}),
         R"({"other":{"keep":[1,null,"x"]},"externalAppData":{"Diamonds":1}})"},
        {"a stored member of the wrong kind is replaced", R"({"externalAppData":{"UnlockedMasks":"cat"}})",
         Progress(0, std::nullopt, {"dog"}), R"({"externalAppData":{"UnlockedMasks":["dog"]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces what the last case left, so the cases do not depend on their order.
        Store(c.stored);
        store.Save(ada, c.saved);
        ExpectHolds(Stored(), json::parse(c.expected));
        if (std::string(c.stored).empty()) {
            EXPECT_EQ(Stored()["externalAppData"]["FavoriteColor"], nullptr)
                << "a null is added when missing";
        }
    }
}

TEST_F(ExternalAppDataStoreTest, FetchReadsBackWhatWasSaved) {
    ASSERT_NE(ada, nullptr);
    GameProgress progress = Progress(12, "yellow", {"cat", "owl"}, {{"A", 2}});
    progress.ShopUnlockedBackgrounds = {"castle"};
    store.Save(ada, progress);
    const GameProgress back = store.Fetch(ada);
    EXPECT_EQ(engine::json::ToJson(back), engine::json::ToJson(progress));
}

TEST_F(ExternalAppDataStoreTest, FetchGivesADefaultRecordWhenNoneIsStored) {
    ASSERT_NE(ada, nullptr);
    const auto before = Logged().size();
    for (const char* stored : {"{}", R"({"other":1})", R"({"externalAppData":null})"}) {
        SCOPED_TRACE(stored);
        Store(stored);
        EXPECT_EQ(engine::json::ToJson(store.Fetch(ada)), engine::json::ToJson(GameProgress{}));
    }
    // Empty text is not valid JSON, yet it must read as nothing stored rather than as an
    // unreadable document, so it may not add a log line either.
    rawBackend->text = "";
    EXPECT_EQ(engine::json::ToJson(rawStore.Fetch(ada)), engine::json::ToJson(GameProgress{}));
    EXPECT_EQ(Logged().size(), before) << "nothing stored is not an error";
}

TEST_F(ExternalAppDataStoreTest, EmptyTextReadsAsAnEmptyDocument) {
    // The raw backend still holds its initial empty text, so this save has to start a document of
    // its own instead of refusing text that does not parse.
    rawStore.Save(ada, Progress(5, std::nullopt, {}));
    const json written = json::parse(rawBackend->text);
    EXPECT_EQ(written["externalAppData"]["Diamonds"], 5);
    // The name is checked before the lookup below, because operator[] on a const json must not be
    // given a missing key.
    ASSERT_TRUE(written["externalAppData"].contains("FavoriteColor"));
    EXPECT_EQ(written["externalAppData"]["FavoriteColor"], nullptr) << "a null is added when missing";
}

TEST_F(ExternalAppDataStoreTest, UnreadableDocumentIsReportedAndLeftAsItIs) {
    ASSERT_NE(ada, nullptr);
    // The first text does not parse, the next two parse but are not objects, and the last is an
    // object whose Diamonds is not a number. Fetch answers each with a default record and one log
    // line, not an exception.
    for (const char* stored :
         {"not json", "[1,2]", "\"text\"", R"({"externalAppData":{"Diamonds":"many"}})"}) {
        SCOPED_TRACE(stored);
        rawBackend->text = stored;
        const auto before = Logged().size();
        EXPECT_EQ(engine::json::ToJson(rawStore.Fetch(ada)), engine::json::ToJson(GameProgress{}));
        const auto lines = Logged();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_NE(lines.back().find("unreadable"), std::string::npos) << lines.back();
    }
    // A document that is not an object is never written over.
    for (const char* stored : {"not json", "[1,2]"}) {
        SCOPED_TRACE(stored);
        rawBackend->text = stored;
        const auto before = Logged().size();
        // Save merges into what is stored, so it has to read that first. Unlike Fetch it cannot
        // fall back on a default record, since writing one would lose the old content; it throws
        // instead.
        EXPECT_THROW(rawStore.Save(ada, Progress(3, std::nullopt, {})), std::runtime_error);
        EXPECT_EQ(Logged().size(), before + 1);
        EXPECT_EQ(rawBackend->text, stored);
    }
}

TEST_F(ExternalAppDataStoreTest, RecordOfTheWrongShapeIsReportedWithWhereItIsWrong) {
    // The reason gives the path from the record down to the bad value. List positions count from
    // 0, so [1,2] in UnlockedMasks is reported at UnlockedMasks[0], and a map entry is named by a
    // dot and its key, as in NumberOfGamesPlayedByWorld.Sea.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"externalAppData":[1,2]})", "not an object"},
        {R"({"externalAppData":{"UnlockedMasks":[1,2]}})", "UnlockedMasks[0]: expected a string"},
        {R"({"externalAppData":{"NumberOfGamesPlayedByWorld":{"Sea":"two"}}})",
         "NumberOfGamesPlayedByWorld.Sea: expected a number"},
    };
    for (const auto& [stored, reason] : cases) {
        SCOPED_TRACE(stored);
        rawBackend->text = stored;
        EXPECT_EQ(engine::json::ToJson(rawStore.Fetch(ada)), engine::json::ToJson(GameProgress{}));
        ASSERT_FALSE(Logged().empty());
        EXPECT_NE(Logged().back().find(reason), std::string::npos) << Logged().back();
    }
}

// A backend answer nested this deep overflowed the stack when it was read or merged.
TEST_F(ExternalAppDataStoreTest, DocumentNestedTooDeepIsRefusedAndLeftAsItIs) {
    // One opening bracket per level gives 100,000 levels against a limit of 64.
    const std::size_t depth = 100'000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    // The nesting sits once in another app's member, which a save would have to carry over, and
    // once in a member of the record itself.
    for (const std::string& stored :
         {R"({"other":)" + nested + "}", R"({"externalAppData":{"UnlockedMasks":)" + nested + "}}"}) {
        rawBackend->text = stored;
        EXPECT_EQ(engine::json::ToJson(rawStore.Fetch(ada)), engine::json::ToJson(GameProgress{}));
        EXPECT_THROW(rawStore.Save(ada, Progress(3, std::nullopt, {"cat"})), std::runtime_error);
        EXPECT_EQ(rawBackend->text, stored) << "never written over";
        const auto lines = Logged();
        // Fetch and Save are each expected to report the refusal, so the last two lines are
        // examined. The size check must come first: with fewer than two lines, size() - 2 would
        // wrap round to a huge index.
        ASSERT_GE(lines.size(), 2u);
        for (std::size_t i = lines.size() - 2; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find("nested deeper than 64 levels"), std::string::npos) << lines[i];
        }
    }
}

TEST_F(ExternalAppDataStoreTest, NoProfileIsMisuse) {
    // A missing profile or backend is the caller's error and throws, unlike a bad stored document,
    // which Fetch answers with a default record. A null backend is refused at construction, not at
    // first use.
    EXPECT_THROW(store.Save(nullptr, GameProgress{}), std::invalid_argument);
    EXPECT_THROW(store.Fetch(nullptr), std::invalid_argument);
    EXPECT_THROW(Havlora::ExternalAppDataStore<GameProgress>(nullptr), std::invalid_argument);
}

} // namespace
