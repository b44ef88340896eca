/*
 * Checks how messages reach a component's handler by object name and message name. Posting to the
 * inbox only queues, also from another thread; the next Tick delivers in posting order.
 * DeliverMessage runs the handler at once and returns whether there was one.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class Receiver : public engine::Component {
public:
    std::vector<std::string> got;

protected:
    void Awake() override {
        RegisterMessage("OnPing", [this](const std::string& payload) { got.push_back(payload); });
    }
};

struct MessageDeliveryTest : ::testing::Test {
    engine::Engine engine;
    // Needs engine to be built already, so it must stay declared after it.
    Receiver& receiver = engine.CreateObject("Listener").AddComponent<Receiver>();
    std::vector<std::string> reports;
    MessageDeliveryTest() {
        engine.onReport.Add([this](engine::Severity, const std::string& text) { reports.push_back(text); });
    }
};

TEST_F(MessageDeliveryTest, PostedMessagesArriveAtTheNextFrameInOrder) {
    std::thread sender([&] {
        for (int i = 0; i < 5; ++i) {
            engine.Inbox().Post({"Listener", "OnPing", std::to_string(i)});
        }
    });
    // Once the sender has joined, all five posts are in, so an empty list means queued and not
    // merely late.
    sender.join();
    EXPECT_TRUE(receiver.got.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST_F(MessageDeliveryTest, UnhandledMessagesAreDroppedWithADebugReport) {
    EXPECT_FALSE(engine.DeliverMessage({"Listener", "Destroy", ""}));
    EXPECT_FALSE(engine.DeliverMessage({"Nobody", "OnPing", "x"}));
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_TRUE(receiver.got.empty());
    EXPECT_TRUE(engine.DeliverMessage({"Listener", "OnPing", "x"}));
}

} // namespace
