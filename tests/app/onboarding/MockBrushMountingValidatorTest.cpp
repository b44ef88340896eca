/*
 * Checks a mock that plays back a list of mounting states. Reset picks the next state and restarts
 * the count of looks; DetectBrushMounting then reports Unknown until enough looks have passed, and
 * the picked state after that. Init goes back to the start of the list, and the tests follow it
 * with Reset before they look. Reading the list from JSON text and from an asset is checked too.
 */
#include "app/onboarding/MockBrushMountingValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace {

using TovixApp::BrushMountingState;
using TovixApp::MockBrushMountingValidator;

// The states the mock reports over `looks` looks.
std::vector<BrushMountingState> Looks(MockBrushMountingValidator& mock, int looks) {
    std::vector<BrushMountingState> seen;
    for (int i = 0; i < looks; ++i) {
        seen.push_back(mock.DetectBrushMounting());
    }
    return seen;
}

TEST(MockBrushMountingValidatorTest, ReportsUnknownFor89LooksThenTheNextStateUntilTheNextReset) {
    MockBrushMountingValidator mock;
    mock.brushStates = {BrushMountingState::PoorMounting, BrushMountingState::Good};
    mock.Init();
    // Two states and three resets: the third expects the first state again, so the list wraps
    // around.
    for (const BrushMountingState expected :
         {BrushMountingState::PoorMounting, BrushMountingState::Good, BrushMountingState::PoorMounting}) {
        mock.Reset();
        const auto seen = Looks(mock, 200);
        // Of 200 looks the first 89 are Unknown, and the other 111, from the 90th on, give the
        // state.
        EXPECT_EQ(std::count(seen.begin(), seen.begin() + 89, BrushMountingState::Unknown), 89);
        EXPECT_EQ(std::count(seen.begin() + 89, seen.end(), expected), 111);
    }
    mock.Init(); // back to the first state
    mock.Reset();
    EXPECT_EQ(Looks(mock, 90).back(), BrushMountingState::PoorMounting);
}

TEST(MockBrushMountingValidatorTest, AnEmptyOrShortenedListNeverReadsOutsideIt) {
    MockBrushMountingValidator mock;
    mock.brushStates.clear();
    mock.Reset();
    // Even past the 90th look an empty list has no state to give, so Unknown stays.
    EXPECT_EQ(Looks(mock, 100).back(), BrushMountingState::Unknown);

    mock.brushStates = {BrushMountingState::OnlyPlugged};
    // An index such as a longer list could leave behind: it has to come back from 5 to 0, the one
    // place in the list.
    mock.brushStateIndex = 5;
    mock.Reset();
    EXPECT_EQ(Looks(mock, 90).back(), BrushMountingState::OnlyPlugged);
    EXPECT_EQ(mock.brushStateIndex, 0);
}

TEST(MockBrushMountingValidatorTest, ReadsItsStatesByNameOrNumberAndRefusesOthers) {
    const auto read = MockBrushMountingValidator::Read(R"({"brushStates": ["BrushFacesDown", 1, "Good"]})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->brushStates,
              (std::vector<BrushMountingState>{BrushMountingState::BrushFacesDown,
                                               BrushMountingState::OnlyPlugged, BrushMountingState::Good}));
    // 5 and -1 lie outside the states, and 4294967296 is 2^32, which cut to 32 bits would turn
    // into 0 and no longer look out of range.
    for (const char* bad : {R"({"brushStates": ["Sideways"]})", R"({"brushStates": [5]})",
                            R"({"brushStates": [-1]})", R"({"brushStates": [4294967296]})",
                            R"({"brushStates": "Good"})", R"({"brushStates": [1.5]})", "[]", "{"}) {
        SCOPED_TRACE(bad);
        const auto refused = MockBrushMountingValidator::Read(bad);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.error().empty());
    }
}

TEST(MockBrushMountingValidatorTest, TheShippedAssetReportsGoodAndAMissingOneIsLoggedAndReadAsGood) {
    engine::Engine engine;
    test_support::ConsoleLog log(engine);
    const auto shipped = MockBrushMountingValidator::Load(engine.Assets());
    EXPECT_EQ(shipped->brushStates, std::vector<BrushMountingState>{BrushMountingState::Good});
    EXPECT_TRUE(log.Errors().empty());

    const auto missing = MockBrushMountingValidator::Load(engine.Assets(), "config/onboarding/Nowhere.json");
    // A missing asset gives the same list as the shipped one, so only the log tells the two apart.
    EXPECT_EQ(missing->brushStates, std::vector<BrushMountingState>{BrushMountingState::Good});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Mock brush mounting validator config/onboarding/Nowhere.json not read"),
              std::string::npos);
}

} // namespace
