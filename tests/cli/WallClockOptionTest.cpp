/*
 * Checks a command-line option that takes a local date and time, by registering it on a throwaway
 * CLI11 command and parsing typed words. Good values come back as whole local seconds, an absent
 * option leaves the optional empty, and bad values surface as a validation error whose text is
 * searched.
 */
#include "cli/WallClockOption.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace {

using namespace std::chrono;

// The option on a command of its own, parsed from the words typed after it.
std::optional<local_seconds> Parse(const std::string& words) {
    CLI::App command;
    std::optional<local_seconds> at;
    // Parsing writes the result into at, so it has to stay alive until parse returns.
    TovixCli::AddWallClockOption(command, at);
    command.parse(words);
    return at;
}

TEST(WallClockOptionTest, ALocalTimeStartsTheClockAndNoneLeavesItToTheSystem) {
    EXPECT_EQ(Parse("--at 2025-06-30T08:00"), local_days{2025y / 6 / 30} + 8h);
    EXPECT_EQ(Parse("--at=2025-06-30T08:00:30"), local_days{2025y / 6 / 30} + 8h + 30s);
    EXPECT_EQ(Parse(""), std::nullopt);
}

TEST(WallClockOptionTest, ABadTimeIsRefusedWithTheOptionAndTheReason) {
    for (const auto& [value, reason] : {std::pair{"2025-02-30T08:00", "no such day: 2025-02-30"},
                                        std::pair{"2025-06-30T25:00", "no such time of day: 25:00"},
                                        std::pair{"tomorrow", "YYYY-MM-DDTHH:MM[:SS]"}}) {
        try {
            Parse(std::string("--at ") + value);
            // Reached only when nothing was thrown; without it an accepted bad value would pass
            // unnoticed.
            ADD_FAILURE() << value << " was taken";
        } catch (const CLI::ValidationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("--at"), std::string::npos) << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
    }
}

} // namespace
