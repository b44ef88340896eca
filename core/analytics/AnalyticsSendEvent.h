#pragma once

#include <memory>
#include <string>

#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"

namespace platform {
class ProductAnalyticsClient;
class WebAnalyticsClient;
} // namespace platform
namespace TovixCore::Analytics {
class ICurrentProfileID;
}

// The older analytics front on the scene object "AnalyticsEvent": screen views and events to the
// web-analytics client and, when enabled, events to the product-analytics client.
class AnalyticsSendEvent : public engine::Component, public engine::IInjectable {
public:
    static constexpr const char* ObjectName = "AnalyticsEvent";

    std::weak_ptr<platform::WebAnalyticsClient> googleAnalytics; // found in the scenes when empty
    bool enableGoogleAnalytics = true;
    bool enableAmplitude = false;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<platform::ProductAnalyticsClient> productAnalytics,
                        std::shared_ptr<const TovixCore::Analytics::ICurrentProfileID> currentProfile);

    // The current profile's id, "0" without one. Also the label where a sender would name the
    // child: no personal text goes into analytics.
    std::string getID() const;

    void SendEventScreen(const std::string& eventName);
    void SendEvent(const std::string& eventName);
    void SendEventWithParameters(const std::string& eventName, const std::string& label,
                                 const std::string& data);
    // An event about the current child ("EndGame_Score", "Game_quality"): labelled with the
    // profile's id, never the child's name.
    void SendProfileEvent(const std::string& eventName, const std::string& data) {
        SendEventWithParameters(eventName, getID(), data);
    }

private:
    // Null, and the hit skipped, when no client exists in the loaded scenes.
    platform::WebAnalyticsClient* Client();
    // Null, and the event dropped, until InjectBindings ran; the first drop is logged.
    platform::ProductAnalyticsClient* ProductClient();

    std::shared_ptr<platform::ProductAnalyticsClient> productAnalytics_;
    std::shared_ptr<const TovixCore::Analytics::ICurrentProfileID> currentProfile_;
    bool productMissingLogged_ = false;
};
