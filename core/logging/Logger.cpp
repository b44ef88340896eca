/*
 * Filters, formats and stores log entries in a bounded list, then announces each stored one to
 * subscribers. An entry passes the level and on/off checks first, has its placeholders filled in
 * next, and only then enters the list. Subscribers therefore see an entry that is already stored.
 */
#include "core/logging/Logger.h"

#include <cstddef>

#include "core/utils/TextParse.h"

namespace Havlora {

Logger::Logger(std::int32_t maxSize) : maxSize_(maxSize) {
    // With a limit of 0 the list would count as full while empty, and Log would have no oldest
    // node to move.
    if (maxSize < 1) {
        throw std::invalid_argument("Logger: maxSize must be at least 1, got " + std::to_string(maxSize));
    }
}

bool Logger::IsLogLevelAllowed(LogLevel logType) const {
    // A filter of Warning (2) lets Warning and Error through and drops Debug and Info.
    return static_cast<std::int32_t>(logType) >= static_cast<std::int32_t>(filterLogLevel_);
}

void Logger::Log(LogLevel logType, const std::string& tag, const std::string& format, const LogArgs& args) {
    if (!IsLogLevelAllowed(logType) || !logEnabled_) {
        return;
    }
    // Format before touching the list, so a bad format leaves the stored entries as they were.
    std::string formatted;
    // Without arguments the text skips Format, so a stray brace in it cannot throw.
    if (!args.empty()) {
        formatted = Format(format, args);
    }
    const std::string& message = args.empty() ? format : formatted;

    if (logs_.size() < static_cast<std::size_t>(maxSize_)) {
        logs_.emplace_back(logType, tag, message);
    } else {
        // Move the oldest node to the end and refill it in place: no node is allocated, and the
        // strings keep their buffers.
        logs_.splice(logs_.end(), logs_, logs_.begin());
        Havlora::Log& entry = logs_.back();
        entry.Level = logType;
        // No constructor runs for a reused node, so the time has to be renewed by hand.
        entry.Timestamp = Havlora::Log::Clock::now();
        entry.Tag.assign(tag);
        entry.Message.assign(message);
    }
    if (newLog_.HasSubscribers()) {
        newLog_.Raise(logs_.back());
    }
}

// Scans once from left to right, copying plain characters and resolving braces as it meets them.
// With the arguments "a" and "b", "{1}-{{{0}}}" becomes "b-{a}".
std::string Logger::Format(const std::string& format, const LogArgs& args) {
    std::string out;
    out.reserve(format.size());
    const std::size_t n = format.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw LogFormatError("unmatched '}' at " + std::to_string(i) + " in \"" + format + "\"");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string::npos) {
            throw LogFormatError("unclosed '{' at " + std::to_string(i) + " in \"" + format + "\"");
        }
        const auto parsed =
            TovixCore::ParseInteger<std::size_t>(std::string_view(format).substr(i + 1, close - i - 1));
        if (!parsed) {
            throw LogFormatError("bad placeholder \"" + format.substr(i, close - i + 1) + "\" in \"" +
                                 format + "\"");
        }
        const std::size_t index = *parsed;
        // Indexes start at 0, so two arguments allow {0} and {1}, while {2} throws. Unused
        // arguments are not an error.
        if (index >= args.size()) {
            throw LogFormatError("placeholder {" + std::to_string(index) + "} but " +
                                 std::to_string(args.size()) + " argument(s) in \"" + format + "\"");
        }
        out += args[index];
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}

} // namespace Havlora
