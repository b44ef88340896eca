/*
 * Sends screen views and events to a web-analytics client looked up in the scenes and, if switched
 * on, events to an injected product-analytics client. InjectBindings has to run before a web hit
 * goes out, because the hit carries getID, which throws without a profile source. The web client
 * is remembered weakly and searched for again once it is gone. Each target has its own switch, and
 * a missing client drops only its own share.
 */
#include "core/analytics/AnalyticsSendEvent.h"

#include <stdexcept>

#include "core/analytics/ICurrentProfileID.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "platform/analytics/ProductAnalyticsClient.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace {

// The first match in root order wins, so with several clients in a scene the order of the roots
// decides.
platform::WebAnalyticsClient* FindIn(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (auto* client = root->GetComponentInChildren<platform::WebAnalyticsClient>()) {
            return client;
        }
    }
    return nullptr;
}

} // namespace

void AnalyticsSendEvent::Inject(const engine::Container& container) {
    container.Invoke(*this, &AnalyticsSendEvent::InjectBindings);
}

void AnalyticsSendEvent::InjectBindings(
    std::shared_ptr<platform::ProductAnalyticsClient> productAnalytics,
    std::shared_ptr<const TovixCore::Analytics::ICurrentProfileID> currentProfile) {
    // Both are checked before either is stored, so a rejected call leaves earlier bindings
    // untouched.
    if (!productAnalytics || !currentProfile) {
        throw std::invalid_argument("the analytics front needs the product client and the current profile");
    }
    productAnalytics_ = std::move(productAnalytics);
    currentProfile_ = std::move(currentProfile);
}

std::string AnalyticsSendEvent::getID() const {
    if (!currentProfile_) {
        throw std::logic_error("the analytics front was not injected");
    }
    return TovixCore::Analytics::AnalyticsProfileID(*currentProfile_);
}

platform::WebAnalyticsClient* AnalyticsSendEvent::Client() {
    // A client can be marked destroyed while a shared pointer still holds it, so a successful lock
    // alone is not enough. The pointer returned owns nothing: use it at once and do not keep it.
    if (auto held = googleAnalytics.lock(); held && !held->IsDestroyed()) {
        return held.get();
    }
    auto& scenes = GetEngine().Scenes();
    // The persistent scene is searched first, so its client wins over one in a loaded scene.
    platform::WebAnalyticsClient* found = FindIn(scenes.Persistent());
    for (const auto& scene : scenes.Loaded()) {
        if (found) {
            break;
        }
        found = FindIn(*scene);
    }
    // A miss stores nothing, so the next hit searches again and finds a client that has appeared
    // since.
    if (found) {
        googleAnalytics = found->WeakFromThis<platform::WebAnalyticsClient>();
    }
    return found;
}

platform::ProductAnalyticsClient* AnalyticsSendEvent::ProductClient() {
    if (!productAnalytics_ && !productMissingLogged_) {
        productMissingLogged_ = true;
        Havlora::MobileDebugView::LogWarning(
            "AnalyticsSendEvent: no product-analytics client is bound; its events are dropped");
    }
    return productAnalytics_.get();
}

void AnalyticsSendEvent::SendEventScreen(const std::string& eventName) {
    if (!enableGoogleAnalytics) {
        return;
    }
    if (auto* client = Client()) {
        client->LogScreen({eventName, {{1, getID()}}});
    }
}

void AnalyticsSendEvent::SendEvent(const std::string& eventName) {
    // The product event goes first and needs no profile id; it is sent even when the web switch is
    // off.
    if (auto* product = enableAmplitude ? ProductClient() : nullptr) {
        product->LogEvent(eventName);
    }
    if (!enableGoogleAnalytics) {
        return;
    }
    if (auto* client = Client()) {
        client->LogEvent({"navigationEvent", eventName, std::nullopt, std::nullopt, {{1, getID()}}});
    }
}

// The product client gets label as the parameter's key and data as its value, while the web hit
// takes name, data, label in that order. SendProfileEvent("EndGame_Score", "120") for profile 42
// thus gives the product {"42": "120"} and the web hit "EndGame_Score", "120", "42".
void AnalyticsSendEvent::SendEventWithParameters(const std::string& eventName, const std::string& label,
                                                 const std::string& data) {
    if (auto* product = enableAmplitude ? ProductClient() : nullptr) {
        product->LogEvent(eventName, {{label, data}});
    }
    if (!enableGoogleAnalytics) {
        return;
    }
    if (auto* client = Client()) {
        client->LogEvent({eventName, data, label, std::nullopt, {{1, getID()}}});
    }
}
