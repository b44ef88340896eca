/*
 * Checks that the Android listener hands a receiver's name to the Java message wrapper through the
 * engine's JavaBridge. A recording Java class stands in for the wrapper and is scripted to return
 * or throw, so the tests can read back the call and its arguments. They also count open class
 * handles after success and failure. On builds without the desktop library, further tests create
 * the real receiver, whose creation does the registering, and send a message through a simulated
 * phone.
 */
#include "bridge/native/AndroidPluginListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/native/PluginEventListener.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/RecordingJavaClass.h"

#if !TOVIX_DESKTOP_NATIVE
#include "platform/phone/SimulatedPhone.h"
#endif

namespace {

using Havlora::AndroidPluginListener;
using Havlora::PluginEventListener;
using platform::JavaException;
using platform::RecordingJavaClass;

const std::string wrapperClass(AndroidPluginListener::AndroidPluginName);

class AndroidRegistration : public ::testing::Test {
protected:
    AndroidRegistration() {
        // The members declared below are already built when this body runs, so the bridge and the
        // class can be used here. Both steps must come before a test calls InitializePlugin, which
        // reaches Java through them.
        engine.Services().Bind<platform::JavaBridge>(bridge);
        bridge->RegisterClass(wrapper);
    }

    engine::Engine engine;
    std::shared_ptr<platform::JavaBridge> bridge = std::make_shared<platform::JavaBridge>();
    std::shared_ptr<RecordingJavaClass> wrapper = std::make_shared<RecordingJavaClass>(wrapperClass);
};

TEST_F(AndroidRegistration, RegistersTheGivenNameWithTheMessageWrapper) {
    EXPECT_EQ(AndroidPluginListener::AndroidPackageName(), "com.havlora.vessa.wrapper.VessaMessageWrapper");
    wrapper->Returns("RegisterVessaModuleName");
    auto& listener = engine.CreateObject("Holder").AddComponent<AndroidPluginListener>();
    listener.InitializePlugin("Some Name");
    auto calls = bridge->CallsTo(wrapperClass, "RegisterVessaModuleName");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, platform::JavaCallKind::Static);
    EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"Some Name"});
    // A count of zero after the call shows that the class handle was closed again, not kept by the
    // listener.
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

TEST_F(AndroidRegistration, AJavaFailureIsPassedOnAndTheHandleReleased) {
    wrapper->Throws("RegisterVessaModuleName", "java.lang.RuntimeException: no module");
    auto& listener = engine.CreateObject("Holder").AddComponent<AndroidPluginListener>();
    EXPECT_THROW(listener.InitializePlugin("Receiver"), JavaException);
    // The throwing call is counted too, so a count of one also shows that the listener does not
    // try again.
    EXPECT_EQ(wrapper->CallCount("RegisterVessaModuleName"), 1u);
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);

    // With the class unregistered the scripted throw can no longer be the cause, yet the caller
    // still sees the same exception type and no handle stays open.
    bridge->UnregisterClass(wrapperClass);
    EXPECT_THROW(listener.InitializePlugin("Receiver"), JavaException);
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

#if !TOVIX_DESKTOP_NATIVE
TEST_F(AndroidRegistration, TheReceiverRegistersItsObjectsNameWhenCreated) {
    wrapper->Returns("RegisterVessaModuleName");
    engine.CreateObject("NativeReceiver").AddComponent<PluginEventListener>();
    // Calls holds JavaValue arguments, unlike the bridge's CallsTo, which is compared as strings.
    // Using at makes a missing call fail the test with an exception instead of reading past the
    // end.
    EXPECT_EQ(wrapper->Calls().at(0).arguments, std::vector<platform::JavaValue>{"NativeReceiver"});

    // The receiver's creation passes a Java failure on.
    wrapper->Throws("RegisterVessaModuleName", "java.lang.RuntimeException: boom");
    EXPECT_THROW(engine.CreateObject("Other").AddComponent<PluginEventListener>(), JavaException);
    EXPECT_EQ(bridge->OpenClassHandles(), 0u);
}

TEST(AndroidReceiverTest, OverTheSimulatedPhoneMessagesReachTheReceiversObject) {
    engine::Engine engine;
    // The phone has to exist before the receiver, because the receiver registers its name while it
    // is being created.
    platform::SimulatedPhone phone(engine);
    engine.CreateObject("Receiver").AddComponent<PluginEventListener>();
    EXPECT_EQ(phone.MessageWrapper().ModuleName(), "Receiver");
    std::vector<std::int32_t> positions;
    auto subscription =
        PluginEventListener::OnPositionDetected.Connect([&](std::int32_t p) { positions.push_back(p); });
    phone.SendMessage("OnPositionDetectedManaged", "4");
    engine.Tick(0.1f);
    EXPECT_EQ(positions, std::vector<std::int32_t>{4});
}
#endif

} // namespace
