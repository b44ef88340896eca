#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/composition/ProjectContext.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "platform/java/JavaClass.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"
#include "support/TempFolder.h"

namespace startup_test {

constexpr float kFrame = 0.1f;

// The project composition over the simulated phone, the app's data in a folder of its own, the
// connector's receiver on "BackendReceiver" (as the runner makes it), and every scene load heard.
class AppFixture : public ::testing::Test {
public:
    static constexpr const char* receiverName = "BackendReceiver";
    static constexpr const char* email = "ada@example.test";
    static constexpr const char* password = "brush twice";

    AppFixture() {
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                    data.Path().string());
        phone.UseGalleryFolder(data.Path() / "Gallery");
        context.Install(engine, engine.Services());
        connector = engine.Services().Resolve<HavloraBackendConnector>();
        loaded = engine.Scenes().sceneLoaded.Connect(
            [this](engine::Scene& scene, engine::LoadSceneMode) { loads.push_back(scene.Name()); });
    }

    void AddReceiver() {
        engine.CreateObject(receiverName)
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kFrame);
        }
    }

    platform::SimulatedBackendWrapper& Backend() {
        return dynamic_cast<platform::SimulatedBackendWrapper&>(
            *phone.Bridge()
                 .FindClass(platform::SimulatedApiProvider::className)
                 .CallStatic<platform::JavaValue>("getBackendWrapper")
                 .As<platform::JavaValue::Object>());
    }

    // An account on the phone with its first child current there and a password, signed in on
    // the phone only when asked; the connector knows nothing of it.
    std::int64_t PhoneAccount(bool signedIn, const std::string& child = "Ada") {
        auto& store = Backend().Store();
        const std::int64_t account = store.CreateAccount(email, "");
        store.SetPassword(account, password);
        store.SetParentalConsent(account, true);
        store.SetCurrentProfile(account, store.AddProfile(account, child, 7));
        if (signedIn) {
            store.SetSession(account);
        }
        return account;
    }

    // A signed-in account with these children (6 years old), the one at `current` current, and the
    // connector started on it: the children's ids.
    std::vector<std::int64_t> SignedInFamily(const std::vector<std::string>& children, std::size_t current) {
        auto& store = Backend().Store();
        const std::int64_t account = store.CreateAccount(email, "");
        store.SetParentalConsent(account, true);
        std::vector<std::int64_t> made;
        for (const std::string& child : children) {
            made.push_back(store.AddProfile(account, child, 6));
        }
        store.SetCurrentProfile(account, made.at(current));
        store.SetSession(account);
        connector->ConnectOnStart();
        Frames(2);
        return made;
    }

    // A backend answer, delivered to the receiver at the start of the next frame.
    void Answer(const std::string& method, const std::string& payload) {
        engine.Inbox().Post({receiverName, method, payload});
    }
    void AnswerFailure(std::int64_t code) {
        Answer(Havlora::HavloraBackendConnectorReceiver::OnConnectionFailedMessage,
               nlohmann::json{{"Message", "refused"}, {"Details", ""}, {"ErrorCode", code}}.dump());
    }

    int Loads(const std::string& scene) const {
        return static_cast<int>(std::count(loads.begin(), loads.end(), scene));
    }
    int JavaCalls(const std::string& method) {
        return static_cast<int>(
            phone.Bridge().CallsTo(platform::SimulatedBackendWrapper::className, method).size());
    }

    test_support::TempFolder data;
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    TovixApp::ProjectContext context;
    std::shared_ptr<HavloraBackendConnector> connector;
    std::vector<std::string> loads;
    engine::Subscription loaded;
};

} // namespace startup_test
