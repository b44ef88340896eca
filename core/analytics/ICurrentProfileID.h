#pragma once

#include <string>

namespace TovixCore::Analytics {

// Who is playing, as analytics tag it: the backend connector's current profile id in decimal,
// or "offlinedata" when no profile is current. Bound by the composition.
class ICurrentProfileID {
public:
    static constexpr const char* NoProfileID = "offlinedata";

    virtual ~ICurrentProfileID() = default;
    virtual std::string CurrentProfileIDOrDefault() const = 0;
};

// The id text hits carry: "0" in place of "offlinedata".
std::string AnalyticsProfileID(const ICurrentProfileID& profile);

} // namespace TovixCore::Analytics
