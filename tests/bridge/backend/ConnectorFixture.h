/*
 * Wires a connector to a scripted backend and records what comes out of it. A test calls the
 * connector, the backend notes the call and posts an answer, and the next frame hands that answer
 * to the receiver, which passes it on to the connector; the events raised end up in the recorder.
 * Profile state is compared as one line of text. Calls, events and log lines pile up until a test
 * takes or clears them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedBackend.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/profiles/RecordingPictureLoader.h"
#include "core/logging/DebugConsolePrefab.h"
#include "core/logging/Logger.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "support/ConsoleLog.h"

namespace backend_test {

// Hears every connection event, in order, by name.
class EventRecorder {
public:
    // The handlers capture this, so the recorder has to stay where it was built; the fixture
    // constructs it in place.
    explicit EventRecorder(Havlora::IBackendConnectionEvents& events) {
        Hear(events.OnConnection(), "OnConnection");
        Hear(events.OnActualConnection(), "OnActualConnection");
        subscriptions_.push_back(events.OnConnectionFailure().Connect([this](Havlora::ConnectionErrorID id) {
            heard.push_back("OnConnectionFailure(" + std::string(Havlora::ToString(id)) + ")");
        }));
        Hear(events.OnAccountCreated(), "OnAccountCreated");
        Hear(events.OnAccountDeleted(), "OnAccountDeleted");
        Hear(events.OnProfileCreated(), "OnProfileCreated");
        Hear(events.OnProfileDeleted(), "OnProfileDeleted");
        Hear(events.OnLogout(), "OnLogout");
        Hear(events.OnMagicLinkSent(), "OnMagicLinkSent");
        Hear(events.OnConnectedFromMagicLink(), "OnConnectedFromMagicLink");
        Hear(events.OnAccountCreatedWithSMS(), "OnAccountCreatedWithSMS");
        Hear(events.OnConnectedWithSMS(), "OnConnectedWithSMS");
        Hear(events.OnSMSCodeSent(), "OnSMSCodeSent");
    }

    // What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;

private:
    void Hear(engine::Sink<> event, std::string name) {
        subscriptions_.push_back(event.Connect([this, name] { heard.push_back(name); }));
    }

    std::vector<engine::Subscription> subscriptions_;
};

// The profile list as "[1001 Ada*, 1002 Ben]" (* marks the current one), "none" before any list.
inline std::string Describe(const Havlora::IProfilesProvider& provider) {
    const auto profiles = provider.Profiles();
    const auto current = provider.CurrentProfile();
    std::string text;
    if (!profiles) {
        text = "none";
    } else {
        text = "[";
        for (std::size_t i = 0; i < profiles->size(); ++i) {
            const auto& p = (*profiles)[i];
            // The star goes by object, not by ID: a current profile that is merely a copy of a
            // list entry gets none.
            text +=
                (i != 0 ? ", " : "") + std::to_string(p->ID()) + " " + p->Name() + (p == current ? "*" : "");
        }
        text += "]";
    }
    // A current profile outside the list is added behind it, so the mismatch is visible: without a
    // list, a current 5 Lou gives "none current 5 Lou".
    if (current != nullptr &&
        (!profiles || std::find(profiles->begin(), profiles->end(), current) == profiles->end())) {
        text += " current " + std::to_string(current->ID()) + " " + current->Name();
    }
    return text;
}

// A connector over the scripted backend, its receiver on "BackendReceiver", and a debug console
// whose logger keeps every line.
class ConnectorFixture : public ::testing::Test {
protected:
    static constexpr const char* receiverName = "BackendReceiver";
    static constexpr const char* email = "ada@example.test";

    ConnectorFixture() {
        auto& console = Havlora::DebugConsolePrefab::Build(engine);
        console.GetComponent<Havlora::MobileDebugView>()->InjectBindings(logger);
        // Pictures go to the recording loader and cache clears are just counted.
        connector->SetMediaWrapper({[this] { return loader; }, [this] { ++cacheClears; }});
        receiver =
            &engine.CreateObject(receiverName).AddComponent<Havlora::HavloraBackendConnectorReceiver>();
        // Injecting the connector registers the object's name with the backend, so a test starts
        // with Initialize(BackendReceiver) among the calls.
        receiver->InjectBindings(connector);
    }

    // One frame: the answers posted so far are delivered. Returns the events they raised.
    std::vector<std::string> Frame() {
        // Events that a call raised directly, and that nobody has taken yet, are returned as well,
        // ahead of those from this tick.
        engine.Tick(0.1f);
        return events.Take();
    }

    // An account made and logged in, then the calls and events so far forgotten.
    void SignedIn() {
        connector->CreateAccount("Ada", email, 34);
        // The result is dropped on purpose, which empties the recorder. The calls are cleared
        // afterwards, because handling the answer makes calls of its own.
        Frame();
        backend->calls.clear();
    }

    std::vector<std::string> Logged() const { return test_support::TaggedLines(*logger); }

    // The order of these members matters: the backend needs the engine and the factory, the
    // connector needs factory, backend and logger, and the recorder subscribes to a finished
    // connector. Destruction runs the other way, so the recorder goes before the connector.
    engine::Engine engine;
    std::shared_ptr<Havlora::Logger> logger = std::make_shared<Havlora::Logger>(1000);
    std::shared_ptr<profile_test::RecordingPictureLoader> loader =
        std::make_shared<profile_test::RecordingPictureLoader>();
    std::shared_ptr<Havlora::ProfileFactory> factory = std::make_shared<Havlora::ProfileFactory>(loader);
    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>(engine, factory);
    std::shared_ptr<HavloraBackendConnector> connector =
        std::make_shared<HavloraBackendConnector>(factory, backend, logger);
    EventRecorder events{*connector};
    Havlora::HavloraBackendConnectorReceiver* receiver = nullptr;
    int cacheClears = 0;
};

} // namespace backend_test
