/*
 * Covers the manager that keeps small settings in the prefs, mostly under keys built from a fixed
 * name and a profile's id. A table of cases checks setters against their key and getter. Further
 * tests cover the defaults, the offline brushings stored as a JSON list, the copying of keys from
 * one id to another and the reset of the offline data. The favourite colour stands apart, as its
 * key has no id and is shared by all profiles.
 */
#include "game/stores/ProfilePersistentDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakePictureLoader.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/fake/FakeBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "engine/Engine.h"
#include "game/stores/InMemoryPrefs.h"
#include "support/ConsoleLog.h"

namespace {

using Havlora::Brushing;
using Havlora::NotifStatus;
using Manager = Havlora::ProfilePersistentDataManager;
using Value = std::variant<int, std::string>;

// The expected key texts in the table below end with this id, so it cannot be changed on its own.
constexpr const char* id = "1001";

class DataManagerTest : public ::testing::Test {
protected:
    // Turns a prefs entry into one comparable value: a missing key gives the marker "<missing>", a
    // non-empty text gives that text, and the rest gives the integer. For example, Gallery1001 set
    // to 4 has no text and gives 4. An empty text is thus read as a number, so tests that care
    // about one ask the prefs directly.
    Value Stored(const std::string& key) {
        if (!prefs->HasKey(key)) {
            return "<missing>";
        }
        const std::string text = prefs->GetString(key);
        return text.empty() ? Value(prefs->GetInt(key)) : Value(text);
    }

    std::shared_ptr<Havlora::InMemoryPrefs> prefs = std::make_shared<Havlora::InMemoryPrefs>();
    // A transfer looks for checkShop_ keys of these item names alone. The callable reads the
    // member when it is called, so it hands out the list as it is at that moment.
    std::vector<std::string> items{"mask_a", "bkg_b"};
    Manager manager{prefs, [this] { return items; }};
};

// ---- the key table ----

struct KeyCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters and digits.
    std::string name;
    std::function<void(Manager&)> write;
    std::string key;
    Value stored;
    // Returns a Value whatever the getter's own type is, with flags as 1 or 0 and the status as
    // its number, so one test body serves all cases.
    std::function<Value(Manager&)> read;
};

class KeyTable : public DataManagerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, WritesUnderItsNameAndReadsItBack) {
    const auto& c = GetParam();
    // Kept to prove that the write changes what the getter returns. A case that stores the
    // getter's default, such as 0 for a counter, would fail the inequality below.
    const Value before = c.read(manager);
    c.write(manager);
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_NE(c.read(manager), before);
    EXPECT_EQ(c.read(manager), c.stored);
}

Value B(bool b) {
    // Gives the variant its int alternative, so that a flag compares equal to the 1 kept in the
    // prefs.
    return b ? 1 : 0;
}

// Each case states the key text literally, since changing a key would leave values already stored
// under the old one unread. The Color case writes for one id and reads with "other", which works
// because its key ignores the id. The ShopItem key puts the item's name before the id, as in
// checkShop_mask_a_1001.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"EndTuto", [](Manager& m) { m.SetEndBrushingTutoViewed(id, true); }, "tutoGameEndDisplay1001",
                1, [](Manager& m) { return B(m.GetEndBrushingTutoViewed(id)); }},
        KeyCase{"MapFirstTuto", [](Manager& m) { m.SetMapFirstTutoViewed(id, true); }, "tutoDisplay1001", 1,
                [](Manager& m) { return B(m.GetMapFirstTutoViewed(id)); }},
        KeyCase{"MapSecondTuto", [](Manager& m) { m.SetMapSecondTutoViewed(id, true); },
                "tutoSecondGameDisplay1001", 1, [](Manager& m) { return B(m.GetMapSecondTutoViewed(id)); }},
        KeyCase{"Color", [](Manager& m) { m.SetFavoriteColor(id, "red"); }, "FavoriteColor", "red",
                [](Manager& m) { return Value(m.GetFavoriteColor("other")); }},
        KeyCase{"LastBrush", [](Manager& m) { m.SetLastBrush(id, "07/03/2026"); }, "lastBrush1001",
                "07/03/2026", [](Manager& m) { return Value(m.GetLastBrush(id)); }},
        KeyCase{"Gallery", [](Manager& m) { m.SetPictureNotificationCount(id, 4); }, "Gallery1001", 4,
                [](Manager& m) { return Value(m.GetPictureNotificationCount(id)); }},
        KeyCase{"ShopItem",
                [](Manager& m) { m.SetShopItemNotificationStatus("mask_a", id, NotifStatus::ItemViewed); },
                "checkShop_mask_a_1001", 1,
                [](Manager& m) {
                    return Value(static_cast<int>(m.GetShopItemNotificationStatus("mask_a", id)));
                }},
        KeyCase{"MustDisplay", [](Manager& m) { m.SetMustDisplayFirstItemInShop(id, 2); },
                "MustDisplayFirstItemInShop1001", 2,
                [](Manager& m) { return Value(m.GetMustDisplayFirstItemInShop(id)); }},
        KeyCase{"AlreadyDisplay", [](Manager& m) { m.SetAlreadyDisplayFirstShoptItem(id, 3); },
                "AlreadyDisplayFirstShoptItem1001", 3,
                [](Manager& m) { return Value(m.GetAlreadyDisplayFirstShoptItem(id)); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(DataManagerTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_FALSE(manager.GetMapFirstTutoViewed(id));
    EXPECT_EQ(manager.GetFavoriteColor(id), "");
    EXPECT_EQ(manager.GetShopItemNotificationStatus("mask_a", id), NotifStatus::NewItem);
    EXPECT_EQ(manager.GetPictureNotificationCount(id), 0);
    EXPECT_TRUE(manager.GetLocalBrushings(id).listLocalBrushing.empty());
    // Reading a list that does not exist must not create it.
    EXPECT_FALSE(prefs->HasKey("LocalBrushing1001"));
    // Only 1 is a viewed flag or item; other stored numbers do not count.
    prefs->SetInt("tutoDisplay1001", 2);
    prefs->SetInt("checkShop_mask_a_1001", 5);
    EXPECT_FALSE(manager.GetMapFirstTutoViewed(id));
    EXPECT_EQ(manager.GetShopItemNotificationStatus("mask_a", id), NotifStatus::NewItem);
}

TEST_F(DataManagerTest, LastBrushDefaultsToNeverAndOnlyARealDateCountsAsBrushed) {
    struct Case {
        std::optional<std::string> stored;
        std::string last;
        bool brushed;
    };
    // The default date doubles as the marker for never: a missing or empty entry reads as it, and
    // storing it outright still counts as not brushed. The fourth case stores another date and so
    // gives true.
    for (const auto& c : {Case{std::nullopt, "01/01/2000", false}, Case{"", "01/01/2000", false},
                          Case{"01/01/2000", "01/01/2000", false}, Case{"07/03/2026", "07/03/2026", true}}) {
        // Keeps the cases independent of their order: the one without a stored value needs the key
        // to be absent, not left over from an earlier pass.
        prefs->DeleteKey("lastBrush1001");
        if (c.stored) {
            manager.SetLastBrush(id, *c.stored);
        }
        EXPECT_EQ(manager.GetLastBrush(id), c.last) << c.stored.value_or("<none>");
        EXPECT_EQ(manager.HasAlreadyBrushed(id), c.brushed) << c.stored.value_or("<none>");
    }
}

// ---- offline brushings ----

Brushing MakeBrushing(std::int32_t coins) {
    // Only the coins vary, so two brushings can be told apart by them. The timestamp does not fit
    // into 32 bits, so the round trip also shows that its full width is kept.
    return Brushing{120, 638'000'000'000'000'000, coins, 40, 87, 120, R"({"zones":[]})"};
}

TEST_F(DataManagerTest, LocalBrushingsAreKeptAsTheirJsonListAndCleaned) {
    manager.AddLocalBrushing(id, MakeBrushing(3));
    manager.AddLocalBrushing(id, MakeBrushing(5));
    const auto list = manager.GetLocalBrushings(id);
    // Compares contents and order: a new brushing goes to the end, so 3 coins come before 5.
    EXPECT_EQ(list.listLocalBrushing, (std::vector<Brushing>{MakeBrushing(3), MakeBrushing(5)}));
    EXPECT_TRUE(manager.GetLocalBrushings("other").listLocalBrushing.empty());

    const auto stored = nlohmann::json::parse(prefs->GetString("LocalBrushing1001"));
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored.at("listLocalBrushing").size(), 2u);
    const auto& first = stored["listLocalBrushing"][0];
    // The field names are part of the stored format. A renamed field would no longer match the
    // lists already saved, so they are checked against literal names and not by reading the list
    // back.
    for (const char* field :
         {"Duration", "Timestamp", "Coins", "Points", "Quality", "GoalDuration", "ProcessedData"}) {
        EXPECT_TRUE(first.contains(field)) << field;
    }
    EXPECT_EQ(first["Timestamp"], 638'000'000'000'000'000);

    // Cleaning removes the key itself rather than storing an empty list, which is the same state
    // as before the first brushing.
    manager.CleanLocalBrushings(id);
    EXPECT_FALSE(prefs->HasKey("LocalBrushing1001"));
}

TEST_F(DataManagerTest, AnUnreadableListIsLoggedKeptAsideAndANewOneStarts) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    // Three ways a stored list can fail: text that is not JSON, valid JSON with a wrong field
    // type, and valid JSON of another shape. The first copy gets the plain name and later ones a
    // number that starts at 2.
    const struct {
        std::string stored;
        const char* keptUnder;
    } lists[] = {{"{not json", "LocalBrushingUnreadable1001"},
                 {R"({"listLocalBrushing":[{"Coins":"many"}]})", "LocalBrushingUnreadable1001.2"},
                 {"[1,2]", "LocalBrushingUnreadable1001.3"}};
    for (const auto& list : lists) {
        prefs->SetString("LocalBrushing1001", list.stored);
        // Adding has to read the old list first, so this call meets the damage, puts the old text
        // aside and starts a list with the new brushing alone.
        manager.AddLocalBrushing(id, MakeBrushing(9));
        EXPECT_EQ(manager.GetLocalBrushings(id).listLocalBrushing, std::vector<Brushing>{MakeBrushing(9)})
            << list.stored;
    }
    // Every damaged list keeps its own copy: a later one never overwrites an earlier one.
    for (const auto& list : lists) {
        EXPECT_EQ(prefs->GetString(list.keptUnder), list.stored) << list.keptUnder;
    }
    // Three damaged lists make three copies. A fourth would mean that a readable list was set
    // aside too, or one text twice.
    EXPECT_FALSE(prefs->HasKey("LocalBrushingUnreadable1001.4"));
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("the local brushings of 1001 cannot be read (not valid JSON)"),
              std::string::npos)
        << errors[0];
    // The comma makes the match exact: without it, a message naming LocalBrushingUnreadable1001.2
    // would pass as well.
    EXPECT_NE(errors[0].find("kept under LocalBrushingUnreadable1001,"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("LocalBrushingUnreadable1001.3"), std::string::npos) << errors[2];
}

// ---- transfer ----

// Every key the transfer copies, with a source value for each.
const std::map<std::string, Value>& SourceKeys() {
    // The source id is 1 in each key, either at the end or before a suffix such as _mask. No value
    // is 0 or empty, because the transfer treats those differently from real ones.
    static const std::map<std::string, Value> keys{{"PHOTOBOOTH_1_mask", 4},
                                                   {"PHOTOBOOTH_1_bkg", 2},
                                                   {"PHOTOBOOTH_1_fx", 1},
                                                   {"GALLERY_1", 6},
                                                   {"SHOP_1", 9},
                                                   {"tutoDisplay1", 1},
                                                   {"tutoGameEndDisplay1", 1},
                                                   {"tutoSecondGameDisplay1", 1},
                                                   {"focusStartGame1", 1},
                                                   {"nbBrushOfDay1", 2},
                                                   {"brushDay1", 7},
                                                   {"brushMonth1", 3},
                                                   {"lastBrush1", "07/03/2026"},
                                                   {"brushWithoutConsent1", 1},
                                                   {"AlreadyDisplayFirstShoptItem1", 1},
                                                   {"MustDisplayFirstItemInShop1", 1},
                                                   {"checkShop_mask_a_1", 1},
                                                   {"checkShop_bkg_b_1", 1}};
    return keys;
}

std::string ToDestination(std::string key) {
    // Every source key ends in, or has before its suffix, the id "1".
    const auto at = key.rfind('1');
    // Swaps the last 1 for a 2, so PHOTOBOOTH_1_mask becomes PHOTOBOOTH_2_mask and SHOP_1 becomes
    // SHOP_2. A key without a 1 would make replace throw, as there is no position to replace at.
    return key.replace(at, 1, "2");
}

void Put(Havlora::InMemoryPrefs& prefs, const std::string& key, const Value& value) {
    // get_if gives null for a text, so numbers and texts each go through their own setter, and
    // Stored can read either kind back.
    if (const int* number = std::get_if<int>(&value)) {
        prefs.SetInt(key, *number);
    } else {
        prefs.SetString(key, std::get<std::string>(value));
    }
}

TEST_F(DataManagerTest, TransferCopiesEveryKeyAndCleansTheSourcesTotals) {
    for (const auto& [key, value] : SourceKeys()) {
        Put(*prefs, key, value);
    }
    // Gallery1 and LocalBrushing1 carry the source id too but are not transferred. Gallery1 must
    // not be confused with GALLERY_1, which is.
    prefs->SetInt("Gallery1", 5);
    prefs->SetString("LocalBrushing1", "{}");
    prefs->SetInt("checkShop_fx_c_1", 1); // no longer an item of the save

    manager.TransferPrefsBetween("1", "2");
    for (const auto& [key, value] : SourceKeys()) {
        EXPECT_EQ(Stored(ToDestination(key)), value) << key;
        // Keys with these three prefixes are gone from the source after the copy. The others, such
        // as tutoDisplay1, then exist under both ids.
        const bool cleaned =
            key.starts_with("PHOTOBOOTH_") || key.starts_with("GALLERY_") || key.starts_with("SHOP_");
        EXPECT_EQ(prefs->HasKey(key), !cleaned) << key;
    }
    EXPECT_FALSE(prefs->HasKey("Gallery2"));
    EXPECT_FALSE(prefs->HasKey("LocalBrushing2"));
    EXPECT_FALSE(prefs->HasKey("checkShop_fx_c_2"));
}

TEST_F(DataManagerTest, TransferNeverOverwritesTheDestinationWithMissingZeroOrEmptyValues) {
    // The destination starts with a full set of good values while the source holds just the three
    // poor ones below, so a wrong overwrite shows up as a changed value.
    for (const auto& [key, value] : SourceKeys()) {
        Put(*prefs, ToDestination(key), value);
    }
    prefs->SetInt("tutoDisplay1", 0);   // present but 0
    prefs->SetString("lastBrush1", ""); // present but empty
    prefs->SetInt("PHOTOBOOTH_1_fx", 0);
    manager.TransferPrefsBetween("1", "2");
    for (const auto& [key, value] : SourceKeys()) {
        EXPECT_EQ(Stored(ToDestination(key)), value) << key;
    }

    // Into a fresh id, a present 0 is copied, a missing key stays missing.
    manager.TransferPrefsBetween("1", "3");
    EXPECT_EQ(Stored("tutoDisplay3"), Value(0));
    EXPECT_EQ(Stored("focusStartGame3"), Value("<missing>"));
    // The empty text is not copied even into a fresh id, unlike the 0 above; if it were, the key
    // would exist and Stored would not give the marker.
    EXPECT_EQ(Stored("lastBrush3"), Value("<missing>"));
}

TEST_F(DataManagerTest, TransferBetweenEqualIdsOrWithoutItemsKeepsWhatItShould) {
    prefs->SetInt("GALLERY_1", 6);
    prefs->SetInt("tutoDisplay1", 1);
    // With equal ids, copying and then cleaning the source would delete the only GALLERY_1, so
    // such a transfer has to leave it alone.
    manager.TransferPrefsBetween("1", "1");
    EXPECT_EQ(Stored("GALLERY_1"), Value(6));

    prefs->SetInt("checkShop_mask_a_1", 1);
    // Made without the item callable: the transfer still copies the other keys and cleans the
    // source's totals, but skips the checkShop_ keys.
    Manager withoutItems(prefs);
    withoutItems.TransferPrefsBetween("1", "2");
    EXPECT_EQ(Stored("tutoDisplay2"), Value(1));
    EXPECT_FALSE(prefs->HasKey("checkShop_mask_a_2"));
    EXPECT_FALSE(prefs->HasKey("GALLERY_1"));
}

// ---- reset of the offline data ----

TEST_F(DataManagerTest, ResetForgetsTheLocalAccountAndTheNoProfileKeys) {
    // The id that stands in the keys when there is no profile; the reset works on keys built from
    // it.
    const std::string none = "offlinedata";
    // The reset handles its keys in different ways: these flags are set to 0 and stay present, the
    // next group is deleted, and the last group keeps its values.
    const std::vector<std::string> zeroed{"tutoDisplay" + none, "tutoGameEndDisplay" + none,
                                          "tutoSecondGameDisplay" + none, "focusStartGame" + none};
    const std::vector<std::string> deleted{"nbBrushOfDay" + none,
                                           "brushDay" + none,
                                           "brushMonth" + none,
                                           "lastBrush" + none,
                                           "AlreadyDisplayFirstShoptItem" + none,
                                           "MustDisplayFirstItemInShop" + none,
                                           "PHOTOBOOTH_" + none + "_mask",
                                           "PHOTOBOOTH_" + none + "_bkg",
                                           "PHOTOBOOTH_" + none + "_fx",
                                           "GALLERY_" + none,
                                           "SHOP_" + none};
    // Shows where the reset stops: some keys of the same id, a flag of another id and the picture
    // entry stay at 1.
    const std::vector<std::string> kept{"Gallery" + none,           "LocalBrushing" + none,
                                        "checkShop_mask_a_" + none, "brushWithoutConsent" + none,
                                        "tutoDisplay4284780378",    "Picture"};
    for (const auto& list : {zeroed, deleted, kept}) {
        for (const auto& key : list) {
            // Starting from 1 lets the checks tell a key set to 0, a deleted key and an untouched
            // one apart.
            prefs->SetInt(key, 1);
        }
    }
    for (const char* key : {"LocalAccount", "Age", "Male"}) {
        prefs->SetInt(key, 1);
    }
    prefs->SetString("FirstName", "Lou");
    prefs->SetString("FavoriteColor", "red");

    engine::Engine engine;
    auto loader = std::make_shared<game_test::FakePictureLoader>();
    auto factory = std::make_shared<Havlora::ProfileFactory>(loader);
    // The connector is never passed to the manager, yet the reset must end its current profile, so
    // it has to exist and hold one before ResetSaveData is called.
    HavloraBackendConnector connector(factory,
                                      std::make_shared<Havlora::Detail::FakeBackendServices>(factory, engine),
                                      std::make_shared<Havlora::Logger>());
    connector.CreateLocalProfile("Lou", "5");
    // Without a current local profile at this point, the HasProfile check after the reset would
    // pass without proving anything.
    ASSERT_TRUE(connector.IsProfileLocal());

    manager.ResetSaveData();
    EXPECT_FALSE(connector.HasProfile());
    for (const char* key : {"LocalAccount", "Age", "Male"}) {
        EXPECT_EQ(Stored(key), Value(0)) << key;
    }
    // The reset empties the name but keeps its key, so presence and text are checked separately.
    EXPECT_TRUE(prefs->HasKey("FirstName"));
    EXPECT_EQ(prefs->GetString("FirstName"), "");
    // The colour key exists but is empty: readers see "", not the default colour.
    EXPECT_TRUE(prefs->HasKey("FavoriteColor"));
    EXPECT_EQ(manager.GetFavoriteColor(id), "");
    for (const auto& key : zeroed) {
        EXPECT_EQ(Stored(key), Value(0)) << key;
    }
    for (const auto& key : deleted) {
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    }
    for (const auto& key : kept) {
        EXPECT_EQ(Stored(key), Value(1)) << key;
    }
}

} // namespace
