/*
 * Sets up the analytics services and binds them in the container as one combined service.
 * InjectBindings must come first, since InstallBindings asks the toggle whether to add web
 * analytics. Each service added leaves a disposer behind, which Dispose runs later.
 */
#include "core/analytics/AnalyticsInstaller.h"

#include <stdexcept>

#include "core/analytics/AnalyticsLogger.h"
#include "core/analytics/AnalyticsServicesSet.h"
#include "core/analytics/TovixGoogleAnalytics.h"
#include "core/composition/IChinaToggle.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace TovixApp {

using Havlora::Analytics::AnalyticsLogger;
using Havlora::Analytics::AnalyticsServicesSet;
using Havlora::Analytics::IAnalyticsService;
using TovixCore::Analytics::ICurrentProfileID;
using TovixCore::Analytics::TovixGoogleAnalytics;

void AnalyticsInstaller::InjectBindings(std::shared_ptr<const TovixCore::IChinaToggle> chinaToggle) {
    if (!chinaToggle) {
        throw std::invalid_argument("the analytics installer needs the China toggle");
    }
    chinaToggle_ = std::move(chinaToggle);
}

void AnalyticsInstaller::InstallBindings(engine::Container& container, engine::SceneObject& parent) {
    if (!chinaToggle_) {
        throw std::logic_error("the analytics installer was not injected");
    }
    auto set = std::make_shared<AnalyticsServicesSet>();
    if (addDebugAnalyticsLogger) {
        auto logger = std::make_shared<AnalyticsLogger>(container.Resolve<Havlora::ILogger>());
        container.Bind(logger);
        set->Add(logger);
        logger->Initialize();
        // The disposer holds its own share of the logger, so the logger lives at least until
        // Dispose has run.
        disposers_.emplace_back([logger] { logger->Dispose(); });
    }
    if (!chinaToggle_->IsChinaBuild()) {
        // A missing template and one without the client both leave `client` null and end in the
        // same error.
        engine::SceneObject* root =
            googleAnalyticsPrefab ? container.InstantiatePrefab(googleAnalyticsPrefab, parent) : nullptr;
        auto* client = root ? root->GetComponentInChildren<platform::WebAnalyticsClient>(true) : nullptr;
        if (!client) {
            throw std::invalid_argument("the web-analytics template builds no web-analytics client");
        }
        client->Object().SetActive(true);
        auto shared = client->WeakFromThis<platform::WebAnalyticsClient>().lock();
        container.Bind(shared);
        auto web = std::make_shared<TovixGoogleAnalytics>(shared, container.Resolve<ICurrentProfileID>());
        container.Bind(web);
        set->Add(web);
        web->Initialize();
        disposers_.emplace_back([web] { web->Dispose(); });
    }
    // Bound last and on every path, so a China build without the debug logger still gets a
    // service, with an empty set behind it.
    container.Bind<IAnalyticsService>(set);
}

void AnalyticsInstaller::Dispose() {
    // The list is emptied before anything runs, so a second call does nothing. Going backwards
    // disposes of web analytics before the debug logger.
    auto disposers = std::move(disposers_);
    disposers_.clear();
    for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) {
        (*it)();
    }
}

} // namespace TovixApp
