/*
 * Prepares a local profile, its save and a scripted Java media class for tests that depend on the
 * pictures in the device gallery. A gallery query goes over the Java bridge to the recorded class,
 * which notes the search pattern and answers with the list the test has set.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/ScriptedBackend.h"
#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "bridge/profiles/ProfileFactory.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "game/progress/ResourcesBankFixture.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"
#include "platform/phone/SimulatedPhone.h"

namespace badges_test {

using namespace Havlora;
using namespace Havlora::ResourcesBankFixture;

// The real game save of the connector's local profile, over a device gallery whose pictures the
// test sets: none is a gallery that gives no list.
class BadgesFixture : public BankTest {
protected:
    BadgesFixture() {
        engine.Settings().SetString(GenericGalleryWrapper::persistentDataPathKey, folder.Path().string());
        engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->SetCurrentActivity(std::make_shared<platform::SimulatedActivity>());
        // The list is read at each query, so a test can change it between two calls. An unset list
        // is answered with an empty JavaValue, which differs from a list of no pictures.
        media->Answers("GetAllImagePath", [this](const std::vector<platform::JavaValue>& args) {
            searched.push_back(args.at(1).As<std::string>());
            return pictures ? platform::JavaValue(*pictures) : platform::JavaValue();
        });
        bridge->RegisterClass(media);
        // The profile has to exist before it is copied into the inherited connector, so that both
        // connectors hold the same current child.
        appConnector->CreateLocalProfile("Kid", "6");
        connector->current = appConnector->CurrentProfile();
        connector->list = ProfileList{connector->current};
    }

    // Replaces any earlier list. Pictures(2) gives Tovix_0.png and Tovix_1.png; Pictures(0) gives
    // an empty list, not a missing one.
    void Pictures(int count) {
        pictures.emplace();
        for (int i = 0; i < count; ++i) {
            pictures->push_back("file:///g/Tovix_" + std::to_string(i) + ".png");
        }
    }

    const std::string id = std::to_string(Profile::LocalProfileID);

    std::optional<std::vector<std::string>> pictures = std::vector<std::string>{};
    // The search pattern of every gallery query.
    std::vector<std::string> searched;
    // Declared before the connector because members are initialised in this order and the
    // connector's initialiser uses the factory.
    std::shared_ptr<ProfileFactory> factory =
        std::make_shared<ProfileFactory>(std::make_shared<profile_test::RecordingPictureLoader>());
    std::shared_ptr<HavloraBackendConnector> appConnector = std::make_shared<HavloraBackendConnector>(
        factory, std::make_shared<backend_test::ScriptedBackend>(engine, factory), log.logger);
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    std::shared_ptr<platform::RecordingJavaClass> media =
        std::make_shared<platform::RecordingJavaClass>(AndroidGalleryWrapper::AndroidMediaClass);
};

} // namespace badges_test
