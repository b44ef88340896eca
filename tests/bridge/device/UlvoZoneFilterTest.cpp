/*
 * Checks how the handler settles on one mouth zone from a phone message of weighted candidates,
 * and the table of levels it uses. The case table feeds candidate lists straight into
 * OnUlvoToothbrushZoneUpdate, with no phone involved, and compares the resulting zone, the raised
 * events, the switch line and the errors. The remaining tests cover messages with nothing usable
 * in them, the restart after a lost connection, and the level table, which is static and so shared
 * by all handlers in the process.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "bridge/device/UlvoDeviceHandler.h"
#include "bridge/device/UlvoProcessData.h"

namespace {

using namespace Havlora;
using device_test::Candidate;
using Zone = UlvoToothbrushZone;

// One message to the filter and everything it should cause. The expected zone is also the one the
// Zone event must carry, whether or not a switch took place.
struct FilterCase {
    const char* name;
    Zone current; // made current by a first message of its own; None: a fresh filter
    std::vector<UlvoZoneData> candidates;
    Zone expected;
    std::optional<std::string> logLine; // the switch line, when there is one
    std::string raw;                    // the raw event's zones, heaviest first
    // Cases that leave this out expect no error on the console.
    bool reportsError = false;
};

// A switch needs the best weight to be strictly above level x the current zone's weight, so with
// level 100 and weight 40, 4000 stays and 4001 switches. In the case with a zone listed twice, the
// lower entry counts: 3000 is above 100 x 20 = 2000, but would not be above 100 x 40 = 4000.
// Invalid numbers are dropped before the ranking, so they are missing from the raw line too.
const std::vector<FilterCase> kCases = {
    {"first message takes the heaviest at once",
     Zone::None,
     {Candidate(Zone::BottomMolarRightOcclusal, 20), Candidate(Zone::TopMolarLeftExterior, 50),
      Candidate(Zone::BottomMolarRightExterior, 30)},
     Zone::TopMolarLeftExterior,
     std::nullopt,
     "Raw 9 4 3"},
    {"confused pair: 60 is not above 100 x 40",
     Zone::BottomMolarLeftOcclusal,
     {Candidate(Zone::BottomMolarRightOcclusal, 60), Candidate(Zone::BottomMolarLeftOcclusal, 40)},
     Zone::BottomMolarLeftOcclusal,
     std::nullopt,
     "Raw 3 0"},
    {"plain pair: 50 beats 30",
     Zone::TopMolarLeftExterior,
     {Candidate(Zone::TopMolarLeftOcclusal, 50), Candidate(Zone::TopMolarLeftExterior, 30)},
     Zone::TopMolarLeftOcclusal,
     "Switch TopMolarLeftExterior to TopMolarLeftOcclusal with level 1",
     "Raw 8 9"},
    {"confused pair: exactly 100 times is not enough",
     Zone::BottomMolarLeftOcclusal,
     {Candidate(Zone::BottomMolarRightOcclusal, 4000), Candidate(Zone::BottomMolarLeftOcclusal, 40)},
     Zone::BottomMolarLeftOcclusal,
     std::nullopt,
     "Raw 3 0"},
    {"confused pair: more than 100 times switches",
     Zone::BottomMolarLeftOcclusal,
     {Candidate(Zone::BottomMolarRightOcclusal, 4001), Candidate(Zone::BottomMolarLeftOcclusal, 40)},
     Zone::BottomMolarRightOcclusal,
     "Switch BottomMolarLeftOcclusal to BottomMolarRightOcclusal with level 100",
     "Raw 3 0"},
    {"equal weights never switch (best listed first)",
     Zone::BottomMolarRightInterior,
     {Candidate(Zone::BottomIncisorInterior, 40), Candidate(Zone::BottomMolarRightInterior, 40)},
     Zone::BottomMolarRightInterior,
     std::nullopt,
     "Raw 7 5"},
    {"equal weights never switch (current listed first)",
     Zone::BottomMolarRightInterior,
     {Candidate(Zone::BottomMolarRightInterior, 40), Candidate(Zone::BottomIncisorInterior, 40)},
     Zone::BottomMolarRightInterior,
     std::nullopt,
     "Raw 5 7"},
    {"ties keep the phone's order: first listed wins a fresh filter",
     Zone::None,
     {Candidate(Zone::TopMolarRightExterior, 50), Candidate(Zone::TopIncisorExterior, 50)},
     Zone::TopMolarRightExterior,
     std::nullopt,
     "Raw 12 14"},
    {"ties keep the phone's order: reversed",
     Zone::None,
     {Candidate(Zone::TopIncisorExterior, 50), Candidate(Zone::TopMolarRightExterior, 50)},
     Zone::TopIncisorExterior,
     std::nullopt,
     "Raw 14 12"},
    {"current not among the candidates stays, however heavy they are",
     Zone::BottomMolarLeftInterior,
     {Candidate(Zone::TopMolarLeftInterior, 900), Candidate(Zone::TopMolarRightOcclusal, 800)},
     Zone::BottomMolarLeftInterior,
     std::nullopt,
     "Raw 10 11"},
    {"empty list keeps the current zone",
     Zone::BottomIncisorExterior,
     {},
     Zone::BottomIncisorExterior,
     std::nullopt,
     "Raw"},
    {"a zone listed twice weighs its later, lower entry",
     Zone::BottomMolarLeftExterior,
     {Candidate(Zone::BottomIncisorExterior, 3000), Candidate(Zone::BottomMolarLeftExterior, 40),
      Candidate(Zone::BottomMolarLeftExterior, 20)},
     Zone::BottomIncisorExterior,
     "Switch BottomMolarLeftExterior to BottomIncisorExterior with level 100",
     "Raw 6 1 1"},
    {"numbers outside 0..15 take no part in a fresh filter",
     Zone::None,
     {Candidate(static_cast<Zone>(16), 99), Candidate(Zone::None, 80),
      Candidate(Zone::BottomMolarRightExterior, 10)},
     Zone::BottomMolarRightExterior,
     std::nullopt,
     "Raw 4",
     true},
    {"numbers outside 0..15 never outweigh the current zone",
     Zone::BottomMolarRightExterior,
     {Candidate(static_cast<Zone>(2147483647), 1000), Candidate(Zone::BottomMolarRightExterior, 5)},
     Zone::BottomMolarRightExterior,
     std::nullopt,
     "Raw 4",
     true},
};

class ZoneFilterCases : public ::testing::TestWithParam<FilterCase> {};

// Sends up to two messages: one to set the starting zone where the case has one, then the case's
// own, whose effects alone are compared.
TEST_P(ZoneFilterCases, SwitchesOnlyWhenTheBestCandidateOutweighsTheCurrentZone) {
    const FilterCase& c = GetParam();
    engine::Engine engine;
    device_test::ConsoleLog console(engine);
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    auto& log = engine.CreateObject("Log").AddComponent<device_test::HandlerEventLog>();
    if (c.current != Zone::None) {
        // A fresh filter takes the heaviest candidate at once, so a single one of weight 1 is
        // enough to set the starting zone.
        handler.OnUlvoToothbrushZoneUpdate({Candidate(c.current, 1)});
        ASSERT_EQ(handler.CurrentZone(), c.current);
    }
    // Throws away the events of the preparing message. The console lines are not cleared, so their
    // number is kept instead and the older ones are skipped below.
    log.Take();
    auto infosBefore = console.Infos().size();

    handler.OnUlvoToothbrushZoneUpdate(c.candidates);

    EXPECT_EQ(handler.CurrentZone(), c.expected);
    // Both events are expected in every case, even when the zone stays the same or the candidate
    // list is empty.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{c.raw, "Zone " + device_test::ZoneName(c.expected)}));
    auto infos = console.Infos();
    std::vector<std::string> newInfos(infos.begin() + static_cast<std::ptrdiff_t>(infosBefore), infos.end());
    EXPECT_EQ(newInfos, c.logLine ? std::vector<std::string>{*c.logLine} : std::vector<std::string>{});
    // Counts from the start of the test; the preparing message holds a valid zone and adds no
    // error.
    EXPECT_EQ(console.Errors().size(), c.reportsError ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(UlvoDeviceHandler, ZoneFilterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                             // GoogleTest parameter names may hold only letters, digits and
                             // underscores, so other characters become underscores. The index in
                             // front keeps names unique even if two texts end up alike.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return std::to_string(info.index) + "_" + name;
                         });

// Differs from the empty list in the case table, where a zone was already current and both events
// were still raised.
TEST(UlvoZoneFilter, EmptyListWithNoCurrentZoneChangesNothingAndRaisesNothing) {
    engine::Engine engine;
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    auto& log = engine.CreateObject("Log").AddComponent<device_test::HandlerEventLog>();
    handler.OnUlvoToothbrushZoneUpdate({});
    EXPECT_EQ(handler.CurrentZone(), Zone::None);
    EXPECT_TRUE(log.heard.empty());
}

TEST(UlvoZoneFilter, OnlyOutOfRangeCandidatesAreReportedAndLeaveAFreshFilterAlone) {
    engine::Engine engine;
    device_test::ConsoleLog console(engine);
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    auto& log = engine.CreateObject("Log").AddComponent<device_test::HandlerEventLog>();
    // Both numbers lie outside 0..15, so nothing is left to rank and the message ends like an
    // empty one on a fresh filter.
    handler.OnUlvoToothbrushZoneUpdate({{-5, 10}, {99, 20}});
    EXPECT_EQ(handler.CurrentZone(), Zone::None);
    EXPECT_TRUE(log.heard.empty());
    ASSERT_EQ(console.Errors().size(), 1u);
    // One error covers the whole message. It lists the numbers in the order sent, -5 before 99,
    // although 99 is the heavier.
    EXPECT_NE(console.Errors()[0].find("-5, 99"), std::string::npos) << console.Errors()[0];
}

TEST(UlvoZoneFilter, TerminatedStartsTheFilterAgainFromNone) {
    engine::Engine engine;
    auto& handler = engine.CreateObject("UlvoDeviceHandler").AddComponent<UlvoDeviceHandler>();
    handler.OnUlvoToothbrushZoneUpdate({Candidate(Zone::BottomMolarLeftOcclusal, 40)});
    // Without the reset this light confused candidate could never replace zone 0.
    handler.OnUlvoConnectionState(static_cast<int>(BluetoothConnectionState::TERMINATED));
    EXPECT_EQ(handler.CurrentZone(), Zone::None);
    // Zones 0 and 3 are a confused pair. With zone 0 still current, 50 would have to exceed 100 x
    // 40 = 4000; from None, the heavier zone 3 is simply taken.
    handler.OnUlvoToothbrushZoneUpdate(
        {Candidate(Zone::BottomMolarRightOcclusal, 50), Candidate(Zone::BottomMolarLeftOcclusal, 40)});
    EXPECT_EQ(handler.CurrentZone(), Zone::BottomMolarRightOcclusal);
}

TEST(UlvoLevelTable, HoldsFourteenSymmetricPairsOfHundredAndOnesElsewhere) {
    // Making an object fills the static table, so the levels read below do not depend on what ran
    // before.
    UlvoProcessData data;
    EXPECT_EQ(data.Current, Zone::None);
    const std::vector<std::pair<int, int>> pairs = {{0, 3},   {1, 5},   {1, 6},   {2, 4},  {2, 6},
                                                    {4, 6},   {5, 6},   {8, 11},  {9, 13}, {9, 14},
                                                    {10, 12}, {10, 14}, {12, 14}, {13, 14}};
    int hundreds = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool paired = false;
            for (auto [a, b] : pairs) {
                // Accepts the pair in either order, which checks the symmetry: (0, 3) and (3, 0)
                // must both be 100.
                paired = paired || (a == y && b == x) || (a == x && b == y);
            }
            EXPECT_EQ(UlvoProcessData::GetLevel(y, x), paired ? 100 : 1) << y << "," << x;
            hundreds += UlvoProcessData::GetLevel(y, x) == 100 ? 1 : 0;
        }
    }
    // Fourteen pairs fill two cells each, which gives 28; no zone is paired with itself, so the
    // diagonal holds ones.
    EXPECT_EQ(hundreds, 28);
    // Zones 7 and 15 appear in no pair, so a plain majority of weight is enough to switch to or
    // from them.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(UlvoProcessData::GetLevel(7, x), 1);
        EXPECT_EQ(UlvoProcessData::GetLevel(15, x), 1);
    }
}

TEST(UlvoLevelTable, EveryMakingRestoresTheTableAndCellsOutsideItRaise) {
    // Changes the shared table, not a copy. The object made next puts the cell back to 1, so the 7
    // does not leak into other tests.
    UlvoProcessData::SetLevel(0, 1, 7);
    UlvoProcessData fresh;
    EXPECT_EQ(UlvoProcessData::GetLevel(0, 1), 1);
    // Valid indexes are 0 to 15 on both axes. The checks take the first value past each end, for
    // reading and for writing.
    EXPECT_THROW(UlvoProcessData::GetLevel(16, 0), std::out_of_range);
    EXPECT_THROW(UlvoProcessData::GetLevel(0, -1), std::out_of_range);
    EXPECT_THROW(UlvoProcessData::SetLevel(-1, 0, 1), std::out_of_range);
}

} // namespace
