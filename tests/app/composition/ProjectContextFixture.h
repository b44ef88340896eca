#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/composition/ProjectContext.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "engine/Engine.h"
#include "platform/phone/SimulatedPhone.h"
#include "support/TempFolder.h"

namespace composition_test {

// The project context installed into the engine's services over the simulated phone, with the
// connector's receiver in place and the app's data in a folder of its own.
class ProjectContextFixture : public ::testing::Test {
protected:
    static constexpr const char* email = "ada@example.test";

    ProjectContextFixture() {
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                    data.Path().string());
        phone.UseGalleryFolder(data.Path() / "Gallery");
        context.Install(engine, Services());
        connector = Services().Resolve<HavloraBackendConnector>();
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);
        Frames();
    }

    engine::Container& Services() { return engine.Services(); }

    void Frames(int count = 2) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(0.1f);
        }
    }

    // An account made on the phone's backend and its first profile current.
    void SignIn() {
        connector->CreateAccount("Ada", email, 34);
        Frames();
        ASSERT_NE(connector->CurrentProfile(), nullptr);
    }

    test_support::TempFolder data;
    engine::Engine engine;
    platform::SimulatedPhone phone{engine};
    TovixApp::ProjectContext context;
    std::shared_ptr<HavloraBackendConnector> connector;
};

} // namespace composition_test
