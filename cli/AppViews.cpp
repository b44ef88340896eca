/*
 * Builds an AppView in two ways, both wrapping the caller's functions in a `read` closure that
 * owns them and runs them only when called.
 */
#include "cli/AppViews.h"

#include <utility>

#include "cli/AppSession.h"

namespace TovixCli {

AppView AppView::Of(std::function<std::optional<nlohmann::json>(engine::Engine&)> record,
                    std::function<std::vector<std::string>(const nlohmann::json&)> lines) {
    return {[record = std::move(record),
             lines = std::move(lines)](AppSession& session) -> std::optional<AppReport> {
        std::optional<nlohmann::json> shown = record(session.Engine());
        if (!shown) {
            return std::nullopt;
        }
        // Must come before the record is moved into the report. Without a `lines` function nothing
        // is printed, but the record is still kept.
        std::vector<std::string> printed = lines ? lines(*shown) : std::vector<std::string>{};
        return AppReport{std::move(printed), std::move(*shown)};
    }};
}

AppView AppView::Now(std::function<AppReport(AppSession&)> report) {
    return {[report = std::move(report)](AppSession& session) -> std::optional<AppReport> {
        return report(session);
    }};
}

} // namespace TovixCli
