#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/OnboardingAnalyticsEvent.h"
#include "core/analytics/OnboardingScreens.h"
#include "core/collections/ScriptableDictionary.h"
#include "engine/Forward.h"

namespace engine {
class Resources;
}

namespace TovixApp {

using OnboardingScreenInfo = TovixCore::ScriptableDictionaryEntry<OnboardingScreens, std::string>;
using OnboardingAnalyticsEventMapEntry =
    TovixCore::ScriptableDictionaryEntry<OnboardingAnalyticsEvent, Havlora::Analytics::AnalyticsEvent>;

// Onboarding screen to analytics screen name, kept in an asset:
// {"content": [{"key": "Welcome", "value": "..."}]}; keys by name or number.
class AnalyticsOnboardingScreensMap : public TovixCore::ScriptableDictionary<OnboardingScreens, std::string> {
public:
    std::vector<OnboardingScreenInfo> content;

    std::vector<OnboardingScreenInfo>& Content() override { return content; }

    // An asset that cannot be read is logged with its reason and read as an empty map.
    static std::shared_ptr<AnalyticsOnboardingScreensMap> Load(const engine::Resources& resources,
                                                               std::string_view path);
};

void from_json(const engine::json::Json& json, AnalyticsOnboardingScreensMap& map);

// Onboarding analytics code to the event it sends, kept in an asset:
// {"content": [{"key": "ScreenEngagement_GoToAgeCheck", "value": {"Category": ..., "Action": ...,
// "Label": ..., "Value": ...}}]}.
class OnboardingAnalyticsEventMap
    : public TovixCore::ScriptableDictionary<OnboardingAnalyticsEvent, Havlora::Analytics::AnalyticsEvent> {
public:
    std::vector<OnboardingAnalyticsEventMapEntry> content;

    std::vector<OnboardingAnalyticsEventMapEntry>& Content() override { return content; }

    static std::shared_ptr<OnboardingAnalyticsEventMap> Load(const engine::Resources& resources,
                                                             std::string_view path);
};

void from_json(const engine::json::Json& json, OnboardingAnalyticsEventMap& map);

} // namespace TovixApp
