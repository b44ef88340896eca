/*
 * Checks how the text of a processed brushing becomes a grade: Read picks the known zones out of
 * the JSON and sums their passes, and HalfPoints grades either one zone or the whole text. The
 * cases sit on the thresholds and on malformed input, which must yield fewer zones or no points
 * instead of an error.
 */
#include "app/parents/ProcessedZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TovixApp::ProcessedZones;

TEST(ProcessedZonesGrade, AZoneEarnsAFullPointAboveFourFifthsAndAHalfFromHalfOfItsTime) {
    struct Case {
        std::int64_t expected;
        std::int64_t effective;
        int halfPoints;
    };
    // Four fifths of 240 is 192, which must be exceeded, while half, 120, is enough when just
    // reached. With 5 expected, 2 already earns the half point, so half is rounded down to whole
    // units. With nothing expected, 0 reaches the half and 1 exceeds the rest.
    for (const Case& c : {Case{240, 193, 2}, Case{240, 192, 1}, Case{240, 120, 1}, Case{240, 119, 0},
                          Case{0, 0, 1}, Case{0, 1, 2}, Case{5, 2, 1}, Case{5, 3, 1}, Case{5, 5, 2}}) {
        EXPECT_EQ(ProcessedZones::HalfPoints(c.expected, c.effective), c.halfPoints)
            << c.expected << " " << c.effective;
    }
}

TEST(ProcessedZonesRead, OnlyTheFiveZonesCountAndTheirPassesAreSummed) {
    // Numbers may come as strings, so 50 and "40" add up to 90; an empty or absent time adds
    // nothing.
    const std::string data = R"({
        "UpMolLeExt12": {"expected_time": 100, "passes": [{"effective_time": 50}, {"effective_time": "40"}]},
        "UpIncExt12": {"passes": [{"effective_time": ""}, {}, {"effective_time": 30}]},
        "LoMolRiExt12": {"expected_time": "120"},
        "InMolLeInt12": {"expected_time": 10, "passes": [{"effective_time": 10}]}
    })";
    const auto zones = ProcessedZones::Read(data);
    ASSERT_EQ(zones.size(), 3u);
    // The zones come in a fixed order and not in that of the text, where UpIncExt12 stands before
    // LoMolRiExt12.
    EXPECT_EQ(zones[0].position, Havlora::ToothbrushPosition::HAUT_GAUCHE);
    EXPECT_EQ(zones[0].Expected(), 100);
    EXPECT_EQ(zones[0].effective, 90);
    EXPECT_EQ(zones[1].position, Havlora::ToothbrushPosition::BAS_DROITE);
    EXPECT_EQ(zones[1].Expected(), 120);
    EXPECT_EQ(zones[1].effective, 0);
    EXPECT_EQ(zones[2].position, Havlora::ToothbrushPosition::CENTER);
    EXPECT_EQ(zones[2].Expected(), ProcessedZones::DefaultExpected) << "no expected time: graded against 240";
    EXPECT_EQ(zones[2].effective, 30);
    // 90 > 80: a point; 0 < 60: none; 30 < 120: none.
    EXPECT_EQ(ProcessedZones::HalfPoints(data), 2);
}

TEST(ProcessedZonesRead, TextThatIsNotAnObjectHoldsNoZone) {
    // The object cut off before its closing brace gives no zone at all, even though one entry
    // could be read from it.
    for (const char* text : {"", "not json", "[1, 2]", "42", "{\"UpIncExt12\": 7", "null"}) {
        EXPECT_TRUE(ProcessedZones::Read(text).empty()) << text;
        EXPECT_EQ(ProcessedZones::HalfPoints(text), 0) << text;
    }
    // A zone that is not an object is there but earns as if never brushed.
    const auto zones = ProcessedZones::Read(R"({"UpIncExt12": 5, "UpMolRiExt12": {"passes": 3}})");
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].effective, 0);
    EXPECT_EQ(zones[1].effective, 0);
}

} // namespace
