/*
 * Plays scripted brushing sessions against the builder and compares the zones, passes, quality,
 * points and duration that come out. A session runs engine frames, a component hands the engine's
 * time to the builder in each frame, and the script registers positions between runs. Registering
 * a position closes the stretch since the last registration as a pass, so a script has to let time
 * run first and name the zone afterwards. Session time is in seconds, while passes and zone goals
 * are recorded in tenths of a second. The last test follows one session through to its JSON text
 * and finished record.
 */
#include "bridge/brushing/BrushingBuilder.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Havlora;
using Zone = UlvoToothbrushZone;
using Position = ToothbrushPosition;
using Passes = std::vector<HVBrushingPass>;

// Advances the builder every frame, as the game loop does.
class BrushingClock : public engine::Component {
public:
    explicit BrushingClock(BrushingBuilder& builder) : builder_(builder) {}

protected:
    // The builder has no clock of its own here: it knows the time it was last given, so
    // registrations count up to the latest frame.
    void Update() override { builder_.Update(GetEngine().GetTime()); }

private:
    BrushingBuilder& builder_;
};

// One brushing with its own engine and builder, so no time or passes carry over between cases.
struct Session {
    Session(BrushingMode mode, int goal) : builder(mode, goal) {
        engine.CreateObject("brushing").AddComponent<BrushingClock>(builder);
    }

    // Rounds to the nearest number of frames, because a float division such as 119.9 / 0.1 may
    // land just below 1199 and a plain cast would then drop a frame.
    void Run(float seconds, float step) { engine.Run(static_cast<int>(std::lround(seconds / step)), step); }

    BrushingBuilder builder; // outlives the engine, whose component refers to it
    engine::Engine engine;
};

// A script and the record expected after it. Quality is a percentage, duration is in whole
// seconds, and passes list zone, start and length, the last two in tenths of a second.
struct ExampleCase {
    const char* name;
    BrushingMode mode;
    int goal;
    std::function<void(Session&)> script;
    int quality;
    int points;
    int duration;
    std::map<std::string, Passes> passes;           // by zone key; unlisted zones have none
    std::vector<std::pair<int, std::string>> zones; // zone numbers and keys in order, when given
    int zoneGoalTenths = 0;                         // checked when above 0
};

// The order is part of the expectation and does not follow the zone numbers: outer and inner faces
// come first, the four Occ zones last.
const std::vector<std::pair<int, std::string>> kKeys16 = {
    {1, "LoMolLeExt"}, {2, "LoMolLeInt"},  {4, "LoMolRiExt"},  {5, "LoMolRiInt"},
    {9, "UpMolLeExt"}, {10, "UpMolLeInt"}, {12, "UpMolRiExt"}, {13, "UpMolRiInt"},
    {14, "UpIncExt"},  {15, "UpIncInt"},   {6, "LoIncExt"},    {7, "LoIncInt"},
    {0, "LoMolLeOcc"}, {3, "LoMolRiOcc"},  {8, "UpMolLeOcc"},  {11, "UpMolRiOcc"},
};
// The first twelve zones of the list above in the same order, with 12 added to each key and no Occ
// zones.
const std::vector<std::pair<int, std::string>> kKeys12 = {
    {1, "LoMolLeExt12"}, {2, "LoMolLeInt12"},  {4, "LoMolRiExt12"},  {5, "LoMolRiInt12"},
    {9, "UpMolLeExt12"}, {10, "UpMolLeInt12"}, {12, "UpMolRiExt12"}, {13, "UpMolRiInt12"},
    {14, "UpIncExt12"},  {15, "UpIncInt12"},   {6, "LoIncExt12"},    {7, "LoIncInt12"},
};
// The incisor zones are gone too, and the keys lose their Mol part while the zone numbers stay the
// same.
const std::vector<std::pair<int, std::string>> kKeys8 = {
    {1, "LoLeExt"}, {2, "LoLeInt"},  {4, "LoRiExt"},  {5, "LoRiInt"},
    {9, "UpLeExt"}, {10, "UpLeInt"}, {12, "UpRiExt"}, {13, "UpRiInt"},
};
// Only Ext zones remain, and the upper incisor zone is back, so Position::CENTER has a zone in
// this mode but none with eight zones.
const std::vector<std::pair<int, std::string>> kKeys5 = {
    {1, "LoLeExt"}, {4, "LoRiExt"}, {9, "UpLeExt"}, {12, "UpRiExt"}, {14, "UpIncExt"},
};

TEST(BrushingBuilderTest, ExamplesOfTheRecord) {
    // The zone goals at the end of the fresh cases equal 120 s shared out in whole seconds: 120 /
    // 16 gives 7 s, so 70 tenths and not 75, then 100, 150 and 240 for 12, 8 and 5 zones. They do
    // not follow the session goal: the exact record further down has a goal of 20 s and still
    // expects 240.
    const std::vector<ExampleCase> cases = {
        {"fresh 16 zones", BrushingMode::Mode16Zone, 120, [](Session&) {}, 0, 0, 0, {}, kKeys16, 70},
        {"fresh 12 zones", BrushingMode::Mode12Zone, 120, [](Session&) {}, 0, 0, 0, {}, kKeys12, 100},
        {"fresh 8 zones", BrushingMode::Mode8Zone, 120, [](Session&) {}, 0, 0, 0, {}, kKeys8, 150},
        {"fresh 5 zones", BrushingMode::Mode5Zone, 120, [](Session&) {}, 0, 0, 0, {}, kKeys5, 240},
        {"centre good after 3 s, 12 zones",
         BrushingMode::Mode12Zone,
         120,
         [](Session& s) {
             // Quality drops its fraction: 3 / 120 is 2.5 percent and gives 2. Points are duration
             // / goal x quality x 1.2, here 0.06, which gives 0.
             s.Run(3.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
         },
         2, // 3 of 120 s
         0,
         3,
         {{"UpIncExt12", {{Zone::TopIncisorExterior, 0, 30}}}}},
        {"centre good after 3 s, 8 zones lack the zone",
         BrushingMode::Mode8Zone,
         120,
         [](Session& s) {
             s.Run(3.0f, 0.5f);
             // CENTER maps to the upper incisor zone, which this mode does not have. The call
             // returns 0 and records no pass, but the state still turns good.
             EXPECT_EQ(s.builder.RegisterNewGoodPosition(BrushingBuilder::TovixToUlvoZone(Position::CENTER)),
                       0.0f);
             EXPECT_TRUE(s.builder.IsGood());
         },
         0,
         0,
         3,
         {}},
        {"quarter seconds round halves to even",
         BrushingMode::Mode12Zone,
         120,
         [](Session& s) {
             // 0.25 s is 2.5 tenths and rounds to 2, both as the first length and as the second
             // start. The second length, 0.75 s or 7.5 tenths, rounds to 8.
             s.Run(0.25f, 0.25f);
             s.builder.RegisterNewFalsePosition(Position::HAUT_GAUCHE);
             s.Run(0.75f, 0.25f);
             s.builder.RegisterNewFalsePosition(Position::HAUT_GAUCHE);
         },
         0,
         0,
         1,
         {{"UpMolLeExt12", {{Zone::TopMolarLeftExterior, 0, 2}, {Zone::TopMolarLeftExterior, 2, 8}}}}},
        {"90 of 120 s in good passes: quality 75, points 90",
         BrushingMode::Mode12Zone,
         120,
         [](Session& s) {
             // Only the good pass counts for quality, 90 / 120 = 75. Points use the full 120 s:
             // 120 / 120 x 75 x 1.2 = 90.
             s.Run(90.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
             s.Run(30.0f, 0.5f);
             s.builder.RegisterNewFalsePosition(Position::HAUT_GAUCHE);
         },
         75,
         90,
         120,
         {{"UpIncExt12", {{Zone::TopIncisorExterior, 0, 900}}},
          {"UpMolLeExt12", {{Zone::TopMolarLeftExterior, 900, 300}}}}},
        {"twice the goal caps points at 120 and good time at the goal",
         BrushingMode::Mode12Zone,
         120,
         [](Session& s) {
             // The good time is 240 s but counts as 120 at most, so quality stops at 100. The
             // passes keep their full lengths of 1000 and 1400 tenths.
             s.Run(100.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
             s.Run(140.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::HAUT_DROITE);
         },
         100,
         120,
         240,
         {{"UpIncExt12", {{Zone::TopIncisorExterior, 0, 1000}}},
          {"UpMolRiExt12", {{Zone::TopMolarRightExterior, 1000, 1400}}}}},
        {"119.9 s is 119 whole seconds",
         BrushingMode::Mode5Zone,
         120,
         [](Session& s) {
             // 1199 frames of 0.1 s. The duration is cut to whole seconds, not rounded, and
             // without a registration there are no passes and no quality.
             s.Run(119.9f, 0.1f);
             EXPECT_EQ(s.builder.ToBrushing({}).Duration, 119);
         },
         0,
         0,
         119,
         {}},
        {"the good time is the good passes, not the time after them",
         BrushingMode::Mode5Zone,
         120,
         [](Session& s) {
             // Three stretches of 10 s become good, false and good passes starting at 0, 100 and
             // 200 tenths. The last 5 s count for the duration of 35 but belong to no pass.
             s.Run(10.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
             EXPECT_TRUE(s.builder.IsGood());
             s.Run(10.0f, 0.5f);
             s.builder.RegisterNewFalsePosition(Position::HAUT_GAUCHE);
             EXPECT_FALSE(s.builder.IsGood());
             s.Run(10.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
             s.Run(5.0f, 0.5f); // still on the zone, not registered yet
         },
         16, // 20 of 120 s
         5,  // 35 / 120 x 16 x 1.2 = 5.6
         35,
         {{"UpIncExt", {{Zone::TopIncisorExterior, 0, 100}, {Zone::TopIncisorExterior, 200, 100}}},
          {"UpLeExt", {{Zone::TopMolarLeftExterior, 100, 100}}}}},
        {"INACTIVE adds no pass but restarts the pass time",
         BrushingMode::Mode12Zone,
         120,
         [](Session& s) {
             // The first 2 s belong to no zone, so the good pass starts at 20 tenths and lasts 10.
             // Without the restart it would start at 0 and last 30.
             s.Run(2.0f, 0.5f);
             s.builder.RegisterNewFalsePosition(Position::INACTIVE);
             s.Run(1.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
         },
         0,
         0,
         3,
         {{"UpIncExt12", {{Zone::TopIncisorExterior, 20, 10}}}}},
        {"a paused game adds no time",
         BrushingMode::Mode5Zone,
         120,
         [](Session& s) {
             // Frames still run at time scale 0, but the engine's time stands still, so the pass
             // afterwards starts at 0 and lasts only the 1 s played.
             s.engine.SetTimeScale(0);
             s.Run(10.0f, 0.5f);
             s.engine.SetTimeScale(1);
             s.Run(1.0f, 0.5f);
             s.builder.RegisterNewGoodPosition(Position::CENTER);
         },
         0,
         0,
         1,
         {{"UpIncExt", {{Zone::TopIncisorExterior, 0, 10}}}}},
        {"a false list shares the time among its zones",
         BrushingMode::Mode5Zone,
         120,
         [](Session& s) {
             // The 2 s are split into 1 s for each of the two zones. Both passes end now, so both
             // start at 10 tenths and overlap instead of following one another.
             s.Run(2.0f, 0.5f);
             s.builder.RegisterNewFalsePosition(
                 {Zone::BottomMolarLeftExterior, Zone::BottomMolarRightExterior});
         },
         0,
         0,
         2,
         {{"LoLeExt", {{Zone::BottomMolarLeftExterior, 10, 10}}},
          {"LoRiExt", {{Zone::BottomMolarRightExterior, 10, 10}}}}},
        {"a given false pass leaves the pass time running",
         BrushingMode::Mode5Zone,
         120,
         [](Session& s) {
             s.Run(3.0f, 0.5f);
             // The last argument is the length: 1 s ending now, at 3 s, gives a start of 20
             // tenths. The 99 leaves no trace in the recorded pass. The next registration still
             // covers the full 3 s, so the two passes overlap.
             s.builder.RegisterNewFalsePosition(Zone::BottomMolarLeftExterior, 99.0f, 1.0f);
             EXPECT_FALSE(s.builder.IsGood());
             EXPECT_FLOAT_EQ(s.builder.RegisterNewGoodPosition(Zone::TopIncisorExterior), 3.0f);
         },
         2,
         0,
         3,
         {{"LoLeExt", {{Zone::BottomMolarLeftExterior, 20, 10}}},
          {"UpIncExt", {{Zone::TopIncisorExterior, 0, 30}}}}},
    };

    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(c.mode, c.goal);
        c.script(session);
        const BrushingBuilder& builder = session.builder;
        EXPECT_EQ(builder.Quality(), c.quality);
        EXPECT_EQ(builder.Points(), c.points);
        EXPECT_EQ(builder.BrushingDuration(), c.duration);

        const auto& zones = builder.Data().brushingZones;
        // The value of each mode is its number of zones. This has to hold before the zones are
        // compared one by one.
        ASSERT_EQ(zones.size(), static_cast<std::size_t>(c.mode));
        if (!c.zones.empty()) {
            std::vector<std::pair<int, std::string>> actual;
            for (const HVBrushingZone& zone : zones) {
                actual.emplace_back(static_cast<int>(zone.MouthZone), zone.ZoneKey);
            }
            EXPECT_EQ(actual, c.zones);
        }
        for (const HVBrushingZone& zone : zones) {
            SCOPED_TRACE(zone.ZoneKey);
            if (c.zoneGoalTenths > 0) {
                EXPECT_EQ(zone.GoalTime, c.zoneGoalTenths);
            }
            const auto expected = c.passes.find(zone.ZoneKey);
            // Each zone is checked, so a pass filed under the wrong zone fails twice: once where
            // it is missing and once where it should not be.
            EXPECT_EQ(zone.BrushingPasses, expected == c.passes.end() ? Passes{} : expected->second);
        }
    }
}

TEST(BrushingBuilderTest, GamePositionsMapToTheirDeviceZones) {
    // Plain numbers pin down the values of the positions as well as their zones. Numbers without a
    // zone, including -1, give None instead of an error.
    const std::vector<std::pair<int, Zone>> table = {
        {0, Zone::TopMolarLeftExterior},
        {1, Zone::TopMolarRightExterior},
        {2, Zone::BottomMolarLeftExterior},
        {3, Zone::BottomMolarRightExterior},
        {4, Zone::TopIncisorExterior},
        {5, Zone::None},
        {6, Zone::None},
        {-1, Zone::None},
    };
    for (const auto& [position, zone] : table) {
        EXPECT_EQ(BrushingBuilder::TovixToUlvoZone(static_cast<Position>(position)), zone) << position;
    }
}

TEST(BrushingBuilderTest, RefusesUnknownModesAndGoalsThatAreNotPositive) {
    // Neither 7 nor 0 is a mode with a zone list, and the cast lets such values reach the
    // constructor.
    EXPECT_THROW(BrushingBuilder(static_cast<BrushingMode>(7), 120), std::invalid_argument);
    EXPECT_THROW(BrushingBuilder(static_cast<BrushingMode>(0), 120), std::invalid_argument);
    EXPECT_THROW(BrushingBuilder(BrushingMode::Mode12Zone, 0), std::invalid_argument);
    EXPECT_THROW(BrushingBuilder(BrushingMode::Mode12Zone, -30), std::invalid_argument);

    BrushingBuilder builder(BrushingMode::Mode12Zone, 120);
    // A refused goal must leave the old one in place, which the next line checks.
    EXPECT_THROW(builder.SetBrushingDurationGoal(0), std::invalid_argument);
    EXPECT_EQ(builder.BrushingDurationGoal(), 120);
    builder.SetBrushingDurationGoal(60);
    EXPECT_EQ(builder.BrushingDurationGoal(), 60);
}

TEST(BrushingBuilderTest, ScriptedBrushingGivesTheExactRecord) {
    // The short goal makes a few seconds count visibly in quality and points, while the zone goals
    // in the text stay at 240.
    Session session(BrushingMode::Mode5Zone, 20);
    BrushingBuilder& builder = session.builder;
    session.Run(1.5f, 0.1f);
    builder.RegisterNewGoodPosition(Position::HAUT_GAUCHE);
    session.Run(2.0f, 0.1f);
    builder.RegisterNewFalsePosition(Position::BAS_DROITE);
    // This half second ends as INACTIVE and is dropped, which leaves a gap in the passes: the
    // false one ends at 35 tenths and the next good one starts at 40.
    session.Run(0.5f, 0.1f);
    builder.RegisterNewFalsePosition(Position::INACTIVE);
    session.Run(1.0f, 0.1f);
    builder.RegisterNewGoodPosition(Position::CENTER);
    // Never registered, so these 0.7 s add to the duration but not to the passes or the quality.
    session.Run(0.7f, 0.1f);

    const std::string expectedJson =
        R"({"brushingZones":[)"
        R"({"MouthZone":1,"GoalTime":240,"ZoneKey":"LoLeExt","BrushingPasses":[]},)"
        R"({"MouthZone":4,"GoalTime":240,"ZoneKey":"LoRiExt","BrushingPasses":[)"
        R"({"MouthZone":4,"TimeFromBeginning":15,"EffectiveTime":20}]},)"
        R"({"MouthZone":9,"GoalTime":240,"ZoneKey":"UpLeExt","BrushingPasses":[)"
        R"({"MouthZone":9,"TimeFromBeginning":0,"EffectiveTime":15}]},)"
        R"({"MouthZone":12,"GoalTime":240,"ZoneKey":"UpRiExt","BrushingPasses":[]},)"
        R"({"MouthZone":14,"GoalTime":240,"ZoneKey":"UpIncExt","BrushingPasses":[)"
        R"({"MouthZone":14,"TimeFromBeginning":40,"EffectiveTime":10}]}]})";
    // The text is compared character by character, so the order of the fields and of the zones is
    // fixed as well, and zones without passes appear with an empty list.
    EXPECT_EQ(builder.ToString(), expectedJson);

    using namespace std::chrono;
    const DateTime end{local_days{2001y / 1 / 1} + 1h};
    Brushing expected;
    expected.Duration = 5;                                         // 5.7 s
    // Ticks of 100 ns since the start of year 1: 730,485 days of 864,000,000,000 ticks up to
    // midnight, plus 3600 s x 10,000,000 for the hour.
    expected.Timestamp = 631'139'040'000'000'000 + 36'000'000'000; // 2001-01-01 01:00
    expected.Coins = 0;
    expected.Points = 4;   // 5.7 / 20 x 12 x 1.2 = 4.1
    expected.Quality = 12; // the good passes, 1.5 and 1.0 of 20 s
    expected.GoalDuration = 20;
    expected.ProcessedData = expectedJson;
    EXPECT_EQ(builder.ToBrushing(end), expected);
    EXPECT_EQ(builder.ToBrushing(end), expected) << "taking the record changes nothing";

    // The text reads back through the engine's records into the same zone data.
    EXPECT_EQ(engine::json::FromJson<HVBrushingData>(expectedJson), builder.Data());
}

} // namespace
