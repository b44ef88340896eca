/*
 * Swaps only the exact no-profile text for "0"; other ids pass through unchanged.
 */
#include "core/analytics/ICurrentProfileID.h"

namespace TovixCore::Analytics {

std::string AnalyticsProfileID(const ICurrentProfileID& profile) {
    std::string id = profile.CurrentProfileIDOrDefault();
    return id == ICurrentProfileID::NoProfileID ? "0" : id;
}

} // namespace TovixCore::Analytics
