/*
 * Runs the shop and gallery scenarios through the command line and checks them against the JSON
 * record each run writes. The helpers pick the named reports out of the record's timeline and find
 * cells in a shop report; the tests then compare reports by position, so the number and order of
 * the script's looks matter. Several tests run the command more than once on one data folder,
 * where diamonds and purchases carry over from run to run. The remaining checks cover how options
 * become script steps and how bad steps fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "cli/AppCommand.h"
#include "cli/AppScenarios.h"
#include "cli/AppScript.h"
#include "cli/AppSession.h"
#include "cli/TovixCommand.h"
#include "platform/phone/SimulatedBackendStore.h"
#include "support/TempFolder.h"

namespace {

using cli_test::Contains;
using cli_test::Ran;
using cli_test::ReadJson;
using cli_test::RunTovix;

namespace fs = std::filesystem;
using nlohmann::json;
using TovixCli::AppScenarios;
using TovixCli::AppScript;
using TovixCli::AppSeams;
using TovixCli::AppStepKind;
using TovixCli::TovixCommand;

// The "show" events of a run, by name.
std::vector<json> Shown(const json& run, const std::string& name) {
    // The reports are copies in timeline order, so an index into the result means the same look in
    // each run of the same script.
    std::vector<json> reports;
    for (const json& event : run["timeline"]) {
        if (event["kind"] == "show" && event["view"] == name) {
            reports.push_back(event["value"]);
        }
    }
    return reports;
}

// Gives a pointer into report, or null when no cell has the item. The report has to outlive the
// pointer, so pass a named one, not a temporary; callers assert that it is not null before they
// read through it.
const json* CellOf(const json& report, const std::string& item) {
    for (const json& cell : report["grid"]) {
        if (cell["item"] == item) {
            return &cell;
        }
    }
    return nullptr;
}

// Keeps the grid's order, so comparing two results also checks that the cells stand in the same
// order.
std::vector<std::string> ItemsOf(const json& report) {
    std::vector<std::string> items;
    for (const json& cell : report["grid"]) {
        items.push_back(cell["item"]);
    }
    return items;
}

TEST(ShopScenarioTest, RepeatedOptionsAddTheirStepsInOrderWhereTheScriptTakesThem) {
    const auto& shop = AppScenarios::Find("shop");
    // The buys stand after the tries, however they were given.
    const auto steps = AppScript::Read(AppScenarios::Script(
        shop, {}, {{"--buy", "shop_cat"}, {"--try", "fx_stars"}, {"--try", "a \"b\" {x}"}}));
    // Only the item steps are kept. The name with quotes and braces has to come back unchanged
    // after being written into the script's text and parsed again, which shows that such
    // characters are escaped on the way.
    std::vector<std::pair<AppStepKind, std::string>> items;
    for (const auto& step : steps) {
        if (step.kind == AppStepKind::TapItem || step.kind == AppStepKind::Buy) {
            items.emplace_back(step.kind, step.name);
        }
    }
    EXPECT_EQ(items, (std::vector<std::pair<AppStepKind, std::string>>{{AppStepKind::TapItem, "fx_stars"},
                                                                       {AppStepKind::TapItem, "a \"b\" {x}"},
                                                                       {AppStepKind::Buy, "shop_cat"}}));
    // Shown, the script runs as it stands; without values the places stay as comments.
    EXPECT_EQ(AppScript::Read(AppScenarios::Show(shop, {}, {{"--buy", "shop_cat"}})).size(),
              AppScript::Read(AppScenarios::Script(shop, {}, {{"--buy", "shop_cat"}})).size());
    // With no values the place for --try holds just a comment, which adds no step when the script
    // is read.
    EXPECT_TRUE(Contains(AppScenarios::Script(shop, {}), "# --try: none given\n"));

    // Script itself throws for an option the scenario does not take; through the command line the
    // same mistake becomes an exit code and a message.
    EXPECT_THROW(AppScenarios::Script(AppScenarios::Find("home"), {}, {{"--buy", "shop_cat"}}),
                 std::invalid_argument);
    const Ran home = RunTovix({"app", "--scenario", "home", "--buy", "shop_cat"});
    EXPECT_EQ(home.code, TovixCli::AppCommand::kScriptError);
    EXPECT_TRUE(Contains(home.err, "the scenario home takes no --buy\n")) << home.err;
    test_support::TempFolder folder;
    const fs::path script = folder.Path() / "user.script";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(script) << "list\n";
    const Ran file = RunTovix({"app", "--script", script.string(), "--try", "shop_cat"});
    EXPECT_EQ(file.code, TovixCli::AppCommand::kScriptError);
    EXPECT_TRUE(Contains(file.err, "--try is for a scenario; a script file has its own steps")) << file.err;
}

// A new user's run of the shop scenario: the family and a first game are made, the child's
// diamonds buy a mask and a background through their cells, an owned item offers no purchase,
// and `tovix play` afterwards tells the items owned and the diamonds left.
TEST(ShopScenarioTest, TheChildBuysWithTheDiamondsOfAGameAndPlayTellsWhatIsOwned) {
    test_support::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path record = folder.Path() / "run.json";
    cli_test::ShortGamesFolder(data);
    // Winter: the snowman is on offer, the pumpkin is not.
    const Ran shop = RunTovix({"app", "--scenario", "shop", "--data", data.string(), "--at",
                               "2026-12-20T10:00", "--json", record.string(), "--try", "fx_stars", "--buy",
                               "shop_cat", "--buy", "shop_castle", "--buy", "jungle_parrot"});
    ASSERT_EQ(shop.code, 0) << shop.out << shop.err;
    EXPECT_TRUE(Contains(shop.out, "  shop_cat             mask       30     new\n")) << shop.out;
    EXPECT_TRUE(Contains(shop.out, "the buy screen offers no purchase of jungle_parrot")) << shop.out;
    const json run = ReadJson(record);
    // The presses are recorded in the order of the command line, each with its value as text.
    EXPECT_EQ(run["options"]["presses"], (json{{{"option", "--try"}, {"value", "fx_stars"}},
                                               {{"option", "--buy"}, {"value", "shop_cat"}},
                                               {{"option", "--buy"}, {"value", "shop_castle"}},
                                               {{"option", "--buy"}, {"value", "jungle_parrot"}}}));

    const auto grids = Shown(run, "shop");
    // On entering, then the three tabs without and with each filter (the FX tab with one).
    ASSERT_EQ(grids.size(), 13u);
    // After the look on entering, indexes 1 to 5 are the masks tab, 6 to 10 the backgrounds and 11
    // to 12 the FX: 1 + 5 + 5 + 2 = 13. Within the masks, 1 has no filter, 2 lists the new ones, 3
    // the owned, 4 the locked, and 5 is unfiltered again.
    const json& masks = grids[1];
    EXPECT_EQ(masks["tab"], "masks");
    EXPECT_EQ(masks["filter"], "none");
    EXPECT_EQ(masks["columns"], 3) << "a phone of 1080 x 1920";
    // The balance depends on how the first game went, so the later amounts are given relative to
    // it and not as fixed numbers.
    const int start = masks["diamonds"]["saved"];
    EXPECT_EQ(masks["diamonds"]["shown"], std::to_string(start));
    // shop_cat costs 30 and shop_castle 60. With less than 90 the purchases below could not both
    // go through, so the test stops here.
    ASSERT_GE(start, 90) << "the first game earns what two purchases cost";
    ASSERT_NE(CellOf(masks, "shop_cat"), nullptr);
    EXPECT_EQ(
        *CellOf(masks, "shop_cat"),
        (json{
            {"item", "shop_cat"}, {"kind", "mask"}, {"status", "on sale"}, {"price", "30"}, {"new", true}}));
    ASSERT_NE(CellOf(masks, "ocean_diver"), nullptr);
    // A locked item shows dashes for its price and is not marked as new, unlike shop_cat, which is
    // on sale.
    EXPECT_EQ((*CellOf(masks, "ocean_diver"))["status"], "locked");
    EXPECT_EQ((*CellOf(masks, "ocean_diver"))["price"], "--");
    EXPECT_FALSE((*CellOf(masks, "ocean_diver"))["new"].get<bool>());
    EXPECT_EQ(masks["badges"]["masks"], nullptr) << "opening the window hides the tab's badge";
    // The badge has to be read from the look on entering, as it is gone by the next one.
    EXPECT_EQ(grids[0]["badges"]["masks"], std::to_string(grids[2]["grid"].size()))
        << "the masks badge counts the new masks";

    // Filters narrow the list; the owned filter keeps the won mask only.
    EXPECT_EQ(grids[3]["filter"], "owned");
    EXPECT_EQ(ItemsOf(grids[3]), (std::vector<std::string>{"jungle_parrot"}));
    EXPECT_EQ(grids[4]["filter"], "locked");
    // jungle_parrot is owned, so here a null pointer is the wanted result: the locked filter has
    // to leave it out.
    EXPECT_EQ(CellOf(grids[4], "jungle_parrot"), nullptr);
    EXPECT_EQ(ItemsOf(grids[5]), ItemsOf(masks)) << "the filter cleared by a second tap";
    EXPECT_EQ(grids[6]["tab"], "backgrounds");
    EXPECT_EQ((*CellOf(grids[6], "shop_castle"))["price"], "60");
    // FX are all owned, whatever the filter.
    EXPECT_EQ(grids[11]["tab"], "fx");
    EXPECT_EQ(ItemsOf(grids[11]), (std::vector<std::string>{"fx_sepia", "fx_bubbles", "fx_stars"}));
    EXPECT_EQ(ItemsOf(grids[12]), ItemsOf(grids[11]));
    // A null text means that the grid shows no message for an empty list.
    EXPECT_EQ(grids[12]["emptyText"], nullptr);

    const auto buys = Shown(run, "buy");
    // One report for each --try and --buy, in the order the steps ran: fx_stars, shop_cat,
    // shop_castle, jungle_parrot.
    ASSERT_EQ(buys.size(), 4u);
    EXPECT_EQ(buys[0]["tried"]["cell"], "fx_stars");
    EXPECT_EQ(buys[0]["buyScreen"], nullptr) << "an effect is never sold";
    // After the purchase the screen still tells the price, but the button is gone and the unlocked
    // view has replaced the locked one.
    EXPECT_EQ(buys[1]["buyScreen"],
              (json{{"price", "30"}, {"buyButton", false}, {"locked", false}, {"unlocked", true}}));
    // The number on the screen and the number saved are compared apart, so a label that was not
    // refreshed would be noticed. A start of 100 would give 70 here and 10 after the castle.
    EXPECT_EQ(buys[1]["diamonds"], (json{{"shown", std::to_string(start - 30)}, {"saved", start - 30}}));
    EXPECT_EQ(buys[2]["diamonds"]["saved"], start - 90);
    EXPECT_EQ(buys[3]["diamonds"]["saved"], start - 90) << "the owned mask costs nothing";
    EXPECT_EQ(buys[3]["tried"]["mask"], "owned");

    // Leaving marks what was shown as seen: only the winter offers keep their new marks.
    const auto badges = Shown(run, "badges");
    ASSERT_FALSE(badges.empty());
    EXPECT_EQ(badges.back()["badges"], (json{{"masks", "1"}, {"backgrounds", "1"}, {"fx", nullptr}}));
    // The same result is checked once more in the data as saved at the end of the run, where the
    // two purchases stand in separate lists for masks and backgrounds.
    const json saved = run["final"]["appData"]["1"]["externalAppData"];
    EXPECT_EQ(saved["Diamonds"], start - 90);
    EXPECT_EQ(saved["ShopUnlockedMasks"], (json{"shop_cat"}));
    EXPECT_EQ(saved["ShopUnlockedBackgrounds"], (json{"shop_castle"}));

    std::ostringstream out;
    std::ostringstream err;
    const fs::path game = folder.Path() / "game.json";
    // A separate command on the same folder: it has to find the purchases and the balance from
    // disk, since nothing else passes from the run above.
    ASSERT_EQ(TovixCommand::Run({"play", "--data", data.string(), "--json", game.string()}, out, err, false),
              0)
        << err.str();
    const json debrief = ReadJson(game)["debrief"];
    const int earned = debrief["diamonds"];
    // The new game's diamonds are added to what the purchases left. With 10 left and 25 earned, 35
    // are saved.
    EXPECT_EQ(debrief["savedDiamonds"], start - 90 + earned);
    // Two strings in braces make a JSON array, so the order counts: the mask comes before the
    // background.
    EXPECT_EQ(debrief["shopItems"], (json{"shop_cat", "shop_castle"}));
    EXPECT_TRUE(Contains(out.str(), "diamonds saved: " + std::to_string(start - 90 + earned) + "\n"))
        << out.str();
    EXPECT_TRUE(Contains(out.str(), "shop items owned: shop_cat, shop_castle\n")) << out.str();
}

// Show names what it can show; an item with neither the shop nor the gallery showing is a
// failed step, said so.
TEST(ShopScenarioTest, AnUnknownReportOrItemFailsTheStepWithItsReason) {
    test_support::TempFolder folder;
    const fs::path script = folder.Path() / "user.script";
    std::ofstream(script) << "show nosuch\n";
    const Ran shown =
        RunTovix({"app", "--data", (folder.Path() / "data").string(), "--script", script.string()});
    // The script could be read, so this is kFailed and not kScriptError: the name is looked up
    // when the step runs.
    EXPECT_EQ(shown.code, TovixCli::AppCommand::kFailed);
    EXPECT_TRUE(Contains(shown.out, "the app has no view nosuch (its views: badges, buy, ")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, "gallery, island, map, ")) << shown.out;
    // Opening the file again empties it first, so this script replaces the one before. The show
    // step only reports that there is no shop; it is the tap on an item that fails.
    std::ofstream(script) << "show shop\ntap-item shop_cat\n";
    const Ran item =
        RunTovix({"app", "--data", (folder.Path() / "data").string(), "--script", script.string()});
    EXPECT_EQ(item.code, TovixCli::AppCommand::kFailed);
    EXPECT_TRUE(Contains(item.out, "no shop in the loaded scenes")) << item.out;
    EXPECT_TRUE(Contains(item.out, "failed: neither the shop nor the gallery is showing")) << item.out;
}

// A new user's run of the gallery scenario: two pictures taken in the photo booth land in the
// phone's gallery as PNG files, the first thumbnail (the last delivered) becomes the avatar, here
// and at the backend, and the second is deleted with its thumbnail.
TEST(ShopScenarioTest, PicturesTakenInThePhotoBoothAreListedMadeTheAvatarAndDeleted) {
    test_support::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path record = folder.Path() / "run.json";
    cli_test::ShortGamesFolder(data);
    const Ran gallery = RunTovix({"app", "--scenario", "gallery", "--data", data.string(), "--json",
                                  record.string(), "--photo", "2", "--avatar", "1", "--delete", "2"});
    ASSERT_EQ(gallery.code, 0) << gallery.out << gallery.err;
    const json run = ReadJson(record);
    EXPECT_EQ(run["options"]["presses"], (json{{{"option", "--photo"}, {"value", "2"}},
                                               {{"option", "--avatar"}, {"value", "1"}},
                                               {{"option", "--delete"}, {"value", "2"}}}));
    // Read after the whole run, so this holds what the deletion left, while the reports below tell
    // the states in between.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data / "Gallery")) {
        files.push_back(entry.path());
    }
    const auto reports = Shown(run, "gallery");
    // One look after the pictures were taken, one after the avatar was chosen and one after the
    // deletion.
    ASSERT_EQ(reports.size(), 3u);
    const json& listed = reports[0];
    ASSERT_EQ(listed["thumbnails"].size(), 2u);
    EXPECT_EQ(listed["files"].size(), 2u);
    EXPECT_FALSE(listed["loading"].get<bool>());
    EXPECT_FALSE(listed["advertisement"].get<bool>());
    EXPECT_EQ(listed["preview"], nullptr);
    // Null at this point, so the picture found at the backend in the next report must come from
    // the avatar step.
    EXPECT_EQ(listed["backendPicture"], nullptr);
    const std::string first = listed["thumbnails"][0];
    const std::string second = listed["thumbnails"][1];
    // rfind from position 0 can match only at the start of the text, so a result of 0 means that
    // the name begins with the prefix.
    EXPECT_EQ(first.rfind("Tovix_", 0), 0u) << first;

    const json& avatar = reports[1];
    EXPECT_EQ(avatar["preview"], first);
    // Asserted before the text is searched, since a null avatar could not be read as a string.
    ASSERT_TRUE(avatar["avatar"].is_string());
    EXPECT_TRUE(Contains(avatar["avatar"], first)) << avatar;
    EXPECT_EQ(avatar["backendPicture"], avatar["avatar"]) << "uploaded as the profile's picture";

    const json& deleted = reports[2];
    // --delete 2 counts from 1, so the second thumbnail goes and the first, now the avatar, stays.
    EXPECT_EQ(deleted["thumbnails"], (json{first}));
    EXPECT_EQ(deleted["preview"], second) << "the preview stays as it was";
    EXPECT_EQ(deleted["avatar"], avatar["avatar"]);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string(), first);
    // The picture is the painted screen as PNG.
    std::ifstream png(files[0], std::ios::binary);
    // A PNG file begins with one byte outside ASCII, followed by the letters PNG, hence the offset
    // of 1. The zeroed buffer makes a file that is too short fail the comparison.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// With the diamonds at exactly the mask's price the purchase goes through and leaves none; the
// next item offered brings the buy button and the locked view back, and is refused.
TEST(ShopScenarioTest, AtExactlyItsPriceAMaskIsBoughtAndWithoutDiamondsTheNextIsRefused) {
    test_support::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path record = folder.Path() / "run.json";
    cli_test::ShortGamesFolder(data);
    // A run without purchases makes the user and the saved data, which have to exist before the
    // balance can be changed below.
    const Ran first = RunTovix({"app", "--scenario", "shop", "--data", data.string()});
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    {
        // The inner block destroys the store before the next run works on the same backend file.
        platform::SimulatedBackendStore store((data / TovixCli::AppSession::kBackendFile).string());
        json saved = json::parse(store.AppData(1).value());
        // Set to the price of shop_cat, so the purchase tests the boundary: 30 - 30 = 0 must be
        // allowed. The rest of the data is written back as it was read.
        saved["externalAppData"]["Diamonds"] = 30;
        store.SaveAppData(1, saved.dump());
    }
    const Ran shop = RunTovix({"app", "--scenario", "shop", "--data", data.string(), "--json",
                               record.string(), "--buy", "shop_cat", "--buy", "shop_unicorn"});
    ASSERT_EQ(shop.code, 0) << shop.out << shop.err;
    const json run = ReadJson(record);
    const auto buys = Shown(run, "buy");
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[0]["buyScreen"],
              (json{{"price", "30"}, {"buyButton", false}, {"locked", false}, {"unlocked", true}}));
    EXPECT_EQ(buys[0]["diamonds"], (json{{"shown", "0"}, {"saved", 0}}));
    // At 50 the item costs more than the 0 left, so the button and the locked view remain and the
    // balance does not go below 0.
    EXPECT_EQ(buys[1]["buyScreen"],
              (json{{"price", "50"}, {"buyButton", true}, {"locked", true}, {"unlocked", false}}));
    EXPECT_EQ(buys[1]["diamonds"], (json{{"shown", "0"}, {"saved", 0}}));
    EXPECT_EQ(buys[1]["tried"]["mask"], "not owned");
    const json saved = run["final"]["appData"]["1"]["externalAppData"];
    EXPECT_EQ(saved["Diamonds"], 0);
    EXPECT_EQ(saved["ShopUnlockedMasks"], (json{"shop_cat"}));
}

} // namespace
