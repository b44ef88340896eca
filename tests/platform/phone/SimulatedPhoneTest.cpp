/*
 * Checks how the simulated phone passes messages to engine components and how it shares a Java
 * bridge. A receiver registers its name through the bridge's wrapper class, SendMessage then
 * queues for that name, and the next tick delivers the queue. The phone's classes stay on the
 * bridge only as long as the phone lives.
 */
#include "platform/phone/SimulatedPhone.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/phone/SimulatedMediaUtils.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"

namespace {

// Writes each message it gets as "name:payload" into a list the test owns. The list is held by
// reference, so it must exist whenever a message is delivered.
class Inbox : public engine::Component {
public:
    explicit Inbox(std::vector<std::string>& seen) : seen_(seen) {}

protected:
    void Awake() override {
        for (const char* name : {"First", "Second"}) {
            // The parentheses make ":" + payload a std::string first; name + ":" alone would try
            // to add two pointers and not compile.
            RegisterMessage(
                name, [this, name](const std::string& payload) { seen_.push_back(name + (":" + payload)); });
        }
    }

private:
    std::vector<std::string>& seen_;
};

TEST(SimulatedPhoneTest, RegisteredReceiverGetsMessagesAtTheNextFrameInOrder) {
    engine::Engine engine;
    platform::SimulatedPhone phone(engine);
    std::vector<std::string> seen;
    engine.CreateObject("Receiver").AddComponent<Inbox>(seen);

    // This message is dropped, not kept for later: "lost" is missing from the final list.
    EXPECT_FALSE(phone.SendMessage("First", "lost")) << "no receiver name registered yet";

    auto bridge = engine.Services().Resolve<platform::JavaBridge>();
    EXPECT_EQ(bridge.get(), &phone.Bridge());
    bridge->FindClass(platform::SimulatedMessageWrapper::className)
        .CallStatic("RegisterVessaModuleName", "Receiver");
    EXPECT_EQ(phone.MessageWrapper().ModuleName(), "Receiver");

    EXPECT_TRUE(phone.SendMessage("First", "1"));
    std::thread other([&] { phone.SendMessage("Second", "2"); });
    // Joining before the third send fixes the order; otherwise "Second:2" and "First:3" could
    // change places.
    other.join();
    phone.SendMessage("First", "3");
    EXPECT_TRUE(seen.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"First:1", "Second:2", "First:3"}));
}

TEST(SimulatedPhoneTest, WrapperAnswersOnlyWhatItHas) {
    engine::Engine engine;
    platform::SimulatedPhone phone(engine);
    auto wrapper = phone.Bridge().FindClass(platform::SimulatedMessageWrapper::className);
    EXPECT_THROW(wrapper.CallStatic("Unknown"), platform::JavaException);
    // The method exists but takes a string, so a wrong argument type throws just as an unknown
    // name does.
    EXPECT_THROW(wrapper.CallStatic("RegisterVessaModuleName", 3), platform::JavaException);
    EXPECT_EQ(phone.Bridge().GetCurrentActivity().ClassName(), platform::SimulatedActivity::className);
}

TEST(SimulatedPhoneTest, GoingAwayTakesItsClassesOffTheBridge) {
    engine::Engine engine;
    // Created outside the phone's scope so that it can still be queried once the phone is gone.
    auto bridge = std::make_shared<platform::JavaBridge>();
    {
        platform::SimulatedPhone phone(engine, bridge);
        // The media class appears only after UseGalleryFolder, unlike the message wrapper.
        EXPECT_FALSE(bridge->HasClass(platform::SimulatedMediaUtils::className));
        phone.UseGalleryFolder(std::filesystem::temp_directory_path() / "tovix-phone-test-gallery");
        EXPECT_TRUE(bridge->HasClass(platform::SimulatedMessageWrapper::className));
        EXPECT_TRUE(bridge->HasClass(platform::SimulatedMediaUtils::className));
    }
    EXPECT_FALSE(bridge->HasClass(platform::SimulatedMessageWrapper::className));
    EXPECT_FALSE(bridge->HasClass(platform::SimulatedMediaUtils::className));
    EXPECT_THROW(bridge->GetCurrentActivity(), platform::JavaException);
}

} // namespace
