#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Havlora {

// Higher is more severe; filtering compares the numbers.
enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// One stored entry, copied wherever it is passed. The time stamp is taken when it is made.
struct Log {
    using Clock = std::chrono::system_clock;

    Log(LogLevel level, std::string tag, std::string message)
        : Level(level), Timestamp(Clock::now()), Tag(std::move(tag)), Message(std::move(message)) {}

    LogLevel Level;
    Clock::time_point Timestamp; // UTC
    std::string Tag;
    std::string Message;
};

// Arguments of a formatted entry, already turned into text.
using LogArgs = std::vector<std::string>;

// A format whose placeholders do not match its arguments.
class LogFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's logging sink.
class ILogger {
public:
    ILogger() = default;
    ILogger(const ILogger&) = delete;
    ILogger& operator=(const ILogger&) = delete;
    virtual ~ILogger() = default;

    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool value) = 0;
    // Raised once for every stored entry.
    virtual engine::Event<const Havlora::Log&>& NewLog() = 0;
    virtual bool IsLogLevelAllowed(LogLevel logType) const = 0;
    // With no args the format is stored as it stands, braces included.
    virtual void Log(LogLevel logType, const std::string& tag, const std::string& format,
                     const LogArgs& args) = 0;
};

// Keeps the newest `maxSize` entries, oldest first. Once full it reuses the evicted node, so
// logging allocates no further list node.
class Logger : public ILogger {
public:
    static constexpr std::int32_t defaultMaxSize = 200;

    explicit Logger(std::int32_t maxSize = defaultMaxSize);

    bool LogEnabled() const override { return logEnabled_; }
    void SetLogEnabled(bool value) override { logEnabled_ = value; }
    engine::Event<const Havlora::Log&>& NewLog() override { return newLog_; }
    bool IsLogLevelAllowed(LogLevel logType) const override;
    void Log(LogLevel logType, const std::string& tag, const std::string& format,
             const LogArgs& args) override;

    LogLevel FilterLogLevel() const { return filterLogLevel_; }
    void SetFilterLogLevel(LogLevel level) { filterLogLevel_ = level; }
    std::int32_t MaxSize() const { return maxSize_; }
    const std::list<Havlora::Log>& Logs() const { return logs_; }

    // "{0}", "{1}" ... replaced by the arguments; "{{" and "}}" are literal braces.
    static std::string Format(const std::string& format, const LogArgs& args);

private:
    engine::Event<const Havlora::Log&> newLog_;
    std::int32_t maxSize_;
    std::list<Havlora::Log> logs_;
    bool logEnabled_ = true;
    LogLevel filterLogLevel_ = LogLevel::Debug;
};

} // namespace Havlora
