/*
 * Checks message routing on desktop builds, where the native library sends through a callback. A
 * message names a target object and a handler, waits in the engine's inbox, and is delivered at
 * the next frame. The static Instance points to the current receiver, and once that receiver is
 * destroyed the callback drops what the library sends. The tests run only when
 * TOVIX_DESKTOP_NATIVE is set.
 */
#include "bridge/native/StandalonePluginListener.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ReceiverFixture.h"
#include "bridge/native/PluginEventListener.h"
#include "engine/Engine.h"
#include "platform/native/VessaLibrary.h"

#if TOVIX_DESKTOP_NATIVE

namespace {

using Havlora::PluginEventListener;
using Havlora::StandalonePluginListener;
using receiver_test::ReceiverFixture;
using Texts = std::vector<std::string>;

// Another scene object that takes one named message.
class Pinged : public engine::Component {
public:
    Texts got;

protected:
    void Awake() override {
        RegisterMessage("Ping", [this](const std::string& payload) { got.push_back(payload); });
    }
};

class DesktopRouting : public ReceiverFixture {
protected:
    // The base fixture is complete before this reference is bound, so phoneSide and its library
    // already exist.
    platform::VessaLibrary& library = phoneSide.Library();
};

TEST_F(DesktopRouting, InitialisationHandsTheLibraryTheCallbackAndTheName) {
    EXPECT_EQ(StandalonePluginListener::Instance(), receiver);
    EXPECT_EQ(library.ListenerName(), receiverName);
}

TEST_F(DesktopRouting, MessagesGoToTheObjectNamedAsTarget) {
    auto& other = engine.CreateObject("Other").AddComponent<Pinged>();
    library.SendMessage("Other", "Ping", "a");
    library.SendMessageFromThread("Other", "Ping", "b");
    library.SendMessage(receiverName, "OnPositionDetectedManaged", "2");
    EXPECT_TRUE(other.got.empty()) << "delivered at the next frame, not on the sender's call";
    engine.Tick(0.1f);
    EXPECT_EQ(other.got, (Texts{"a", "b"}));
    EXPECT_EQ(listener->heard, Texts{"OnPositionDetected 2"});
}

TEST_F(DesktopRouting, OnlyRegisteredHandlersCanBeReached) {
    auto& other = engine.CreateObject("Other").AddComponent<Pinged>();
    // Each of these four messages misses for its own reason: no object has the name, Awake is a
    // method but not a registered handler, and the last two name a handler that only the other
    // object has. Each leaves one debug report.
    library.SendMessage("Nobody", "Ping", "lost");
    library.SendMessage("Other", "Awake", "");
    library.SendMessage("Other", "OnPositionDetectedManaged", "1");
    library.SendMessage(receiverName, "Ping", "x");
    engine.Tick(0.1f);
    EXPECT_TRUE(other.got.empty());
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(debugReports.size(), 4u);
    EXPECT_TRUE(otherReports.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DesktopRouting, ADestroyedReceiverIsNeverReached) {
    engine.Destroy(receiver->Object());
    engine.Tick(0.1f);
    EXPECT_EQ(StandalonePluginListener::Instance(), nullptr);
    library.SendMessage(receiverName, "OnPositionDetectedManaged", "1");
    // Even a message for another object is dropped, because the library's callback goes through
    // the receiver.
    library.SendMessageFromThread("Other", "Ping", "x");
    // Checked without a further frame, since a Tick would empty the inbox and hide a message that
    // had been queued.
    EXPECT_TRUE(engine.Inbox().Empty());
}

TEST_F(DesktopRouting, SendersOnOtherThreadsRaceTheReceiversDestructionSafely) {
    std::vector<std::thread> senders;
    for (int s = 0; s < 2; ++s) {
        senders.emplace_back([this] {
            // Two threads send 200 messages each. The remainder by 5 keeps the payloads between 0
            // and 4, so each one is readable and none can cause an error report.
            for (int i = 0; i < 200; ++i) {
                library.SendMessage(receiverName, "OnPositionDetectedManaged", std::to_string(i % 5));
            }
        });
    }
    engine.Tick(0.1f);
    // The senders may still be running here, so how many messages arrive differs from run to run.
    // For that reason the test makes no claim about what the listener heard.
    engine.Destroy(receiver->Object());
    engine.Tick(0.1f);
    // Joining comes before the checks, so no sender can queue anything while the inbox is
    // examined.
    for (auto& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(StandalonePluginListener::Instance(), nullptr);
    // What was queued before the receiver went is dropped at the next frame; nothing after it is queued.
    engine.Tick(0.1f);
    library.SendMessage(receiverName, "OnPositionDetectedManaged", "1");
    EXPECT_TRUE(engine.Inbox().Empty()) << "nothing queued once the receiver is gone";
    EXPECT_TRUE(Errors().empty());
}

TEST(DesktopReceiverTest, AnEngineGoingAwayTakesItsReceiverAlong) {
    // Declared outside the block so that it outlives the engine, which lets the test send once the
    // receiver has gone with it.
    platform::VessaLibrary library;
    {
        engine::Engine engine;
        engine.CreateObject("Receiver").AddComponent<PluginEventListener>();
        EXPECT_NE(StandalonePluginListener::Instance(), nullptr);
    }
    EXPECT_EQ(StandalonePluginListener::Instance(), nullptr);
    EXPECT_TRUE(library.SendToListener("OnPositionDetectedManaged", "1")) << "the callback drops it";
}

} // namespace

#endif
