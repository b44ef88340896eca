/*
 * When the debrief panel is enabled, a one-time guard lets a single pass through that stores the
 * brushing date, then the consent flag, then sends two analytics events. The steps run from most
 * to least independent: the date needs no backend connector, the flag needs one, and the events
 * need an analytics object in the scene. What was written and sent is also kept in two lists,
 * which the accessors expose. Removing the masks is a separate hook that shares none of this
 * state.
 */
#include "app/game/UIOnDebrief.h"

#include <chrono>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/core/WallClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/session/GameDataManager.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"

namespace TovixApp {

// Day and month are padded to two digits and the year is not: 5 March 2024 gives "05/03/2024".
std::string UIOnDebrief::DateText(std::chrono::year_month_day day) {
    return fmt::format("{:02}/{:02}/{}", static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                       static_cast<int>(day.year()));
}

// Created on first call and then reused, so a panel that never records builds no store.
Havlora::ProfilePersistentDataManager& UIOnDebrief::playerPrefs() {
    if (!playerPrefs_) {
        playerPrefs_ = std::make_shared<Havlora::ProfilePersistentDataManager>(
            std::make_shared<Havlora::VessaPrefs>(GetEngine()));
    }
    return *playerPrefs_;
}

void UIOnDebrief::OnEnable() {
    // A panel shown again for the same game would count its brushing twice.
    if (recorded_) {
        return;
    }
    // Set before recording, so an exception out of Record does not lead to a second, partly
    // duplicated pass at the next enable.
    recorded_ = true;
    Record();
}

void UIOnDebrief::Record() {
    auto* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr) {
        // Made on first use: nothing may have asked for it before the first game.
        if (auto made = GetEngine().Services().TryResolve<HavloraBackendConnector>()) {
            connector = made.get();
        }
    }
    // Without a connector the id comes from a null profile, so the date is still stored under a
    // key.
    const std::string id =
        connector != nullptr ? connector->CurrentProfileIDOrDefault() : Havlora::Profile::GetID(nullptr);
    const std::string date = DateText(GetEngine().GetWallClock().Today());
    playerPrefs().SetLastBrush(id, date);
    written_.push_back({Havlora::ProfilePersistentDataManager::LastBrushKey + id, date});
    if (connector != nullptr) {
        try {
            // The flag is inverted: consent given stores 0, consent missing stores 1. If the query
            // throws, the key keeps its earlier value and the events below still go out.
            const int withoutConsent = connector->HasParentalConsent() ? 0 : 1;
            GetEngine().Settings().SetInt(BrushWithoutConsentKey + id, withoutConsent);
            written_.push_back({BrushWithoutConsentKey + id, std::to_string(withoutConsent)});
        } catch (const std::exception& error) {
            // No session on the native side (a child playing offline): nothing to tell the parents.
            Havlora::MobileDebugView::LogWarning(
                std::string("UIOnDebrief: the parental consent is unknown: ") + error.what());
        }
    } else {
        Havlora::MobileDebugView::LogError(
            "UIOnDebrief: no backend connector to ask for the parental consent");
    }

    auto* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName);
    auto* analytics = object != nullptr ? object->GetComponent<::AnalyticsSendEvent>() : nullptr;
    if (analytics == nullptr) {
        return;
    }
    const auto* perGame = Havlora::GameDataManager::Instance();
    const auto debrief = infoDebriefing.lock();
    // The profile's id, never the child's name.
    const std::string label = analytics->getID();
    const auto send = [&](const char* name, const std::string& data) {
        analytics->SendEventWithParameters(name, label, data);
        sent_.push_back({name, label, data});
    };
    // A missing data manager or an expired debrief view sends 0, which reads the same as a real
    // zero.
    send(ScoreEvent, std::to_string(perGame != nullptr ? perGame->CollectiblesCount : 0));
    send(QualityEvent, std::to_string(debrief ? debrief->getPercent() : 0));
}

void UIOnDebrief::destroyAllMasks() {
    for (engine::SceneObject* mask : GetEngine().FindAllWithTag(MaskLayerTag)) {
        GetEngine().Destroy(*mask);
    }
}

} // namespace TovixApp
