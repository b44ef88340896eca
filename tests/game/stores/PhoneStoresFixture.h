/*
 * Joins the progress stores to a simulated phone, so that tests can follow progress from the
 * progress store through the backend services to what the backend keeps. The connector and the
 * app-data store share one services object, so both see the same backend. A test calls
 * CreateAccount first to make a remote profile current, and can then compare what was written
 * through Stored.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgressStoresFixture.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/backend/android/AndroidBackendServices.h"
#include "bridge/profiles/ProfileFactory.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "game/stores/ExternalAppDataStore.h"
#include "game/stores/GameProgressStore.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedPhone.h"

namespace stores_test {

// The stores over a connector to the simulated phone's backend: the progress store picks the
// backend's app data while an account's profile is current.
class PhoneStoresFixture : public ProgressStoresFixture {
protected:
    PhoneStoresFixture() {
        // The first callable captures this and reads loader when it is called, so it must not be
        // used after the fixture is gone; the second does nothing.
        connector->SetMediaWrapper({[this] { return loader; }, [] {}});
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
    }
    ~PhoneStoresFixture() override {
        // The destructor body runs before the members are destroyed, so the phone and its bridge
        // are still alive here.
        phone.Bridge().UnregisterClass(platform::SimulatedApiProvider::className);
    }

    // Ada's account made on the backend; her profile is then current.
    std::shared_ptr<Profile> CreateAccount() {
        connector->CreateAccount("Ada", "ada@example.test", 34);
        // The account is completed through the engine's ticks, so the profile is read after two of
        // them and not right after the call.
        for (int i = 0; i < 2; ++i) {
            engine.Tick(0.1f);
        }
        return connector->CurrentProfile();
    }
    // The profile's whole app-data document on the backend.
    nlohmann::json Stored(const std::shared_ptr<Profile>& profile) {
        const std::string text = services->FetchExternalAppData(profile);
        // Empty text means that nothing is stored, and parse would throw on it, so it becomes an
        // empty object.
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }

    // Members are built in this order: the factory takes the loader, the services take the
    // factory, the connector takes both, and the store takes the app data and the connector.
    // Moving one above what it takes would use a pointer that is not built yet.
    platform::SimulatedPhone phone{engine};
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<Havlora::Detail::AndroidBackendServices> services =
        std::make_shared<Havlora::Detail::AndroidBackendServices>(factory, log.logger, engine);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, services, log.logger);
    std::shared_ptr<Havlora::ExternalAppDataStore<GameProgress>> appData =
        std::make_shared<Havlora::ExternalAppDataStore<GameProgress>>(services);
    std::shared_ptr<Havlora::GameProgressStore> store =
        std::make_shared<Havlora::GameProgressStore>(appData, connector, localStore);
};

} // namespace stores_test
