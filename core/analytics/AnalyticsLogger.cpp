/*
 * Turns each analytics call into one line of text and hands it to the injected logger at the level
 * chosen on construction. The logging calls build their text and meet in Write, while the overload
 * for a whole event first picks the variant that fits the fields the event carries. The profile id
 * is stored but appears in no line.
 */
#include "core/analytics/AnalyticsLogger.h"

#include <stdexcept>

#include "core/analytics/AnalyticsEvent.h"

namespace Havlora::Analytics {

AnalyticsLogger::AnalyticsLogger(std::shared_ptr<ILogger> logger, LogLevel logType)
    : logger_(std::move(logger)), logType_(logType) {
    // Checked once here, so Write can dereference logger_ without a test of its own.
    if (!logger_) {
        throw std::invalid_argument("an analytics logger needs a logger");
    }
}

void AnalyticsLogger::Write(const std::string& line) {
    logger_->Log(logType_, tag, line, {});
}

void AnalyticsLogger::LogScreen(const std::string& screenName) {
    Write("Logging screen " + screenName);
}

void AnalyticsLogger::LogEvent(const std::string& eventCategory, const std::string& eventAction) {
    Write("Logging event " + eventCategory + " / " + eventAction);
}

void AnalyticsLogger::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                               const std::string& eventLabel) {
    Write("Logging event " + eventCategory + " / " + eventAction + " / " + eventLabel);
}

void AnalyticsLogger::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                               std::int64_t value) {
    Write("Logging event " + eventCategory + " / " + eventAction + " / " + std::to_string(value));
}

void AnalyticsLogger::LogEvent(const std::string& eventCategory, const std::string& eventAction,
                               const std::string& eventLabel, std::int64_t value) {
    Write("Logging event " + eventCategory + " / " + eventAction + " / " + eventLabel + " / " +
          std::to_string(value));
}

// The case with both label and value must come first, or such an event would lose one of them.
// "Game", "End" with label "Score" and value 5 logs "Logging event Game / End / Score / 5";
// without the label it logs "Logging event Game / End / 5". The tests on value ask whether one is
// held, so a held 0 is still logged.
void AnalyticsLogger::LogEvent(const AnalyticsEvent& analyticsEvent) {
    const auto& [category, action, label, value] = analyticsEvent;
    if (analyticsEvent.HasLabel() && value) {
        LogEvent(category, action, *label, *value);
    } else if (value) {
        LogEvent(category, action, *value);
    } else if (analyticsEvent.HasLabel()) {
        LogEvent(category, action, *label);
    } else {
        LogEvent(category, action);
    }
}

void AnalyticsLogger::Initialize() {
    Write("Initializing analytics service");
}

void AnalyticsLogger::Dispose() {
    Write("Disposing analytics service");
}

} // namespace Havlora::Analytics
