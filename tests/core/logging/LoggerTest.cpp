/*
 * Checks a bounded in-memory log: a message is dropped if logging is off or its level is below the
 * filter, otherwise it is formatted, stored and announced to subscribers. When the list is full
 * the oldest entry gives way, and the stored list runs from oldest to newest. A format error must
 * surface before anything is stored or announced, so a failed call leaves the list as it was.
 */
#include "core/logging/Logger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Havlora::LogArgs;
using Havlora::Logger;
using Havlora::LogLevel;

// Copies the texts in stored order, so tests can compare the whole list at once.
std::vector<std::string> Messages(const Logger& logger) {
    std::vector<std::string> out;
    for (const auto& entry : logger.Logs()) {
        out.push_back(entry.Message);
    }
    return out;
}

TEST(LoggerTest, KeepsTheNewestEntriesUpToCapacityOldestFirst) {
    Logger logger; // the app's default capacity
    ASSERT_EQ(logger.MaxSize(), 200);
    // One more than the capacity, so that exactly entry "1" is pushed out. Index 0 then holds "2"
    // and index 199 holds "201", hence the i + 2 below.
    for (int i = 1; i <= 201; ++i) {
        logger.Log(LogLevel::Info, "t", std::to_string(i), {});
    }
    const auto messages = Messages(logger);
    ASSERT_EQ(messages.size(), 200U);
    EXPECT_EQ(messages.front(), "2");
    EXPECT_EQ(messages.back(), "201");
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i], std::to_string(i + 2));
    }
}

TEST(LoggerTest, CapacityOfOneKeepsOnlyTheLastAndRefillsEveryField) {
    Logger logger(1);
    // The first entry has longer texts than the second, so any leftover from a reused entry would
    // show in the tag or message.
    logger.Log(LogLevel::Error, "first tag", "a long first message that does not fit in a small string", {});
    logger.Log(LogLevel::Debug, "t2", "b", {});
    ASSERT_EQ(logger.Logs().size(), 1U);
    const auto& entry = logger.Logs().front();
    EXPECT_EQ(entry.Level, LogLevel::Debug);
    EXPECT_EQ(entry.Tag, "t2");
    EXPECT_EQ(entry.Message, "b");
}

// A log needs room for at least one entry, so zero and negative sizes are refused on construction.
TEST(LoggerTest, CapacityBelowOneIsRefused) {
    EXPECT_THROW(Logger(0), std::invalid_argument);
    EXPECT_THROW(Logger(-5), std::invalid_argument);
}

TEST(LoggerTest, EntryCarriesLevelTagMessageAndCurrentUtcTime) {
    Logger logger;
    // The two clock readings bracket the call. Equality is allowed on both sides because the clock
    // need not advance between them.
    const auto before = std::chrono::system_clock::now();
    logger.Log(LogLevel::Warning, "Local data save", "saved", {});
    const auto after = std::chrono::system_clock::now();
    const auto& entry = logger.Logs().back();
    EXPECT_EQ(entry.Level, LogLevel::Warning);
    EXPECT_EQ(entry.Tag, "Local data save");
    EXPECT_EQ(entry.Message, "saved");
    EXPECT_GE(entry.Timestamp, before);
    EXPECT_LE(entry.Timestamp, after);
}

TEST(LoggerTest, FilterAndMasterSwitchDropEntriesWithoutAnnouncing) {
    Logger logger;
    std::vector<std::string> announced;
    logger.NewLog().Add([&](const Havlora::Log& entry) { announced.push_back(entry.Message); });

    // The filter is a lowest accepted level and includes the level itself: Warning passes, Debug
    // and Info do not.
    logger.SetFilterLogLevel(LogLevel::Warning);
    logger.Log(LogLevel::Debug, "t", "debug", {});
    logger.Log(LogLevel::Info, "t", "info", {});
    logger.Log(LogLevel::Warning, "t", "warning", {});
    logger.Log(LogLevel::Error, "t", "error", {});
    EXPECT_EQ(announced, (std::vector<std::string>{"warning", "error"}));

    // The master switch overrides the filter, so even an Error is dropped, without touching the
    // entries already stored.
    logger.SetLogEnabled(false);
    logger.Log(LogLevel::Error, "t", "off", {});
    EXPECT_EQ(announced.size(), 2U);
    EXPECT_EQ(Messages(logger), (std::vector<std::string>{"warning", "error"}));

    // Messages logged while it was off are not delivered later; the next announcement is the new
    // one.
    logger.SetLogEnabled(true);
    logger.Log(LogLevel::Error, "t", "on again", {});
    EXPECT_EQ(announced.back(), "on again");
}

// A true answer therefore does not promise that a message will be stored, since the switch may
// still be off.
TEST(LoggerTest, LevelAllowedComparesWithTheFilterOnly) {
    Logger logger;
    logger.SetFilterLogLevel(LogLevel::Info);
    logger.SetLogEnabled(false); // not looked at
    EXPECT_FALSE(logger.IsLogLevelAllowed(LogLevel::Debug));
    EXPECT_TRUE(logger.IsLogLevelAllowed(LogLevel::Info));
    EXPECT_TRUE(logger.IsLogLevelAllowed(LogLevel::Error));
}

TEST(LoggerTest, AnnouncesTheStoredEntryToEachSubscriberUntilRemoved) {
    Logger logger(2);
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The key identifies this subscriber for Remove; the second one needs none because it stays to
    // the end.
    auto key = logger.NewLog().Add(
        [&](const Havlora::Log& entry) { first.push_back(entry.Tag + ":" + entry.Message); });
    logger.NewLog().Add([&](const Havlora::Log& entry) {
        // The announced entry is the one now last in the list.
        EXPECT_EQ(&entry, &logger.Logs().back());
        second.push_back(entry.Message);
    });
    logger.Log(LogLevel::Info, "a", "1", {});
    logger.NewLog().Remove(key);
    logger.Log(LogLevel::Info, "b", "2", {});
    EXPECT_EQ(first, (std::vector<std::string>{"a:1"}));
    // The second subscriber sees both entries, so removing the first did not disturb its
    // registration.
    EXPECT_EQ(second, (std::vector<std::string>{"1", "2"}));
}

struct FormatCase {
    std::string format;
    LogArgs args;
    std::string expected;
};

TEST(LoggerTest, FormatsNumberedPlaceholdersOnlyWhenArgumentsAreGiven) {
    // Placeholders may be repeated or out of order, and surplus arguments are ignored. Doubled
    // braces stand for one literal brace, so "{{0}} is {0}" with "z" gives "{0} is z". An index
    // may have several digits: "{10}" takes the eleventh argument, not the second followed by a
    // zero.
    const std::vector<FormatCase> cases = {
        {"value {0}", {}, "value {0}"}, // no arguments: stored as it stands
        {"{oops} }{", {}, "{oops} }{"},
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{{0}} is {0}", {"z"}, "{0} is z"},
        {"no placeholder", {"unused"}, "no placeholder"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    };
    for (const auto& c : cases) {
        Logger logger;
        logger.Log(LogLevel::Info, "t", c.format, c.args);
        ASSERT_EQ(logger.Logs().size(), 1U) << c.format;
        EXPECT_EQ(logger.Logs().back().Message, c.expected) << c.format;
    }
}

TEST(LoggerTest, PlaceholderNotMatchingTheArgumentsIsAFormatErrorAndStoresNothing) {
    // One argument is passed, so 0 is the only valid index and "{1}" is just past it. The others
    // are unclosed or stray braces, or contents that are not a bare number: a name, nothing, a
    // sign, a space or a format suffix.
    const std::vector<std::string> bad = {"{1}", "{", "tail {0", "}", "{x}", "{}", "{-1}", "{ 0}", "{0:d}"};
    for (const auto& format : bad) {
        // With room for one entry, storing anything would push out "kept", so its survival shows
        // that the error came before the list was changed.
        Logger logger(1);
        logger.Log(LogLevel::Info, "t", "kept", {});
        int announced = 0;
        logger.NewLog().Add([&](const Havlora::Log&) { ++announced; });
        EXPECT_THROW(logger.Log(LogLevel::Info, "t", format, {"only"}), Havlora::LogFormatError) << format;
        EXPECT_EQ(announced, 0) << format;
        EXPECT_EQ(Messages(logger), (std::vector<std::string>{"kept"})) << format;
    }
}

} // namespace
