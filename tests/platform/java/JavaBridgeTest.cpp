/*
 * Runs calls through a bridge to scripted Java classes and checks results, errors, tracing and the
 * lifetime of handles. The fixture scripts one class and registers it, and a second class is
 * reached through the object that the first one returns. Callers look up a class handle, call
 * through it and get values converted to the type they ask for. Failures of the Java side arrive
 * as JavaException, while misuse of the C++ side, such as a disposed handle or a repeated name,
 * raises a standard exception.
 */
#include "platform/java/JavaBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/java/RecordingJavaClass.h"

namespace {

using platform::JavaBridge;
using platform::JavaCallKind;
using platform::JavaClass;
using platform::JavaException;
using platform::JavaObject;
using platform::JavaValue;
using platform::RecordingJavaClass;
using Texts = std::vector<std::string>;

class JavaBridgeTest : public ::testing::Test {
protected:
    // The scripted classes are declared below but already exist here, since members are
    // initialised before the constructor's body runs.
    JavaBridgeTest() {
        tools->Answers("Add", [](const std::vector<JavaValue>& args) -> JavaValue {
            return args.at(0).As<std::int32_t>() + args.at(1).As<std::int32_t>();
        });
        tools->Throws("Fail", "java.lang.IllegalStateException: broken");
        tools->Returns("Make", JavaValue::Object(thing));
        // Without a given value the method answers null, which the object test relies on.
        tools->Returns("Nothing");
        tools->SetField("VERSION", "1.2");
        thing->Returns("Start", true);
        thing->SetField("size", std::int32_t{7});
        // Only the tools class is registered. The thing class is never looked up by name, so its
        // calls show that an object needs no registration.
        bridge.RegisterClass(tools);
    }

    JavaBridge bridge;
    std::shared_ptr<RecordingJavaClass> tools = std::make_shared<RecordingJavaClass>("com.example.Tools");
    std::shared_ptr<RecordingJavaClass> thing = std::make_shared<RecordingJavaClass>("com.example.Thing");
};

TEST_F(JavaBridgeTest, StaticCallsAnswerTypedAndAreTraced) {
    JavaClass cls = bridge.FindClass("com.example.Tools");
    EXPECT_EQ(cls.CallStatic<std::int32_t>("Add", 2, 3), 5);
    EXPECT_EQ(cls.GetStatic<std::string>("VERSION"), "1.2");
    cls.CallStatic("Nothing", "text", true);

    // Looking up the class leaves no entry: the three are two calls and one field read, in the
    // order they were made.
    ASSERT_EQ(bridge.Trace().size(), 3u);
    const auto& add = bridge.Trace()[0];
    EXPECT_EQ(add.kind, JavaCallKind::Static);
    EXPECT_EQ(add.className, "com.example.Tools");
    EXPECT_EQ(add.method, "Add");
    EXPECT_EQ(add.arguments, (Texts{"2", "3"}));
    EXPECT_EQ(bridge.Trace()[1].kind, JavaCallKind::StaticField);
    EXPECT_EQ(bridge.CallsTo("com.example.Tools", "Nothing").at(0).arguments, (Texts{"text", "true"}));
    // The scripted class counts its calls apart from the bridge's trace, so the two can be
    // compared.
    EXPECT_EQ(tools->CallCount("Add"), 1u);
}

TEST_F(JavaBridgeTest, WhatNobodyRegisteredRaisesAsJavaWould) {
    EXPECT_THROW(bridge.FindClass("com.example.Missing"), JavaException);
    JavaClass cls = bridge.FindClass("com.example.Tools");
    EXPECT_THROW(cls.CallStatic("NoSuchMethod"), JavaException);
    EXPECT_THROW(cls.GetStatic<std::int32_t>("NO_FIELD"), JavaException);
    EXPECT_THROW(cls.CallStatic<std::int32_t>("Fail"), JavaException);
    // A result of another type than asked is a Java failure too.
    EXPECT_THROW(cls.CallStatic<std::string>("Add", 1, 1), JavaException);
    // Failed calls are traced as well.
    EXPECT_EQ(bridge.CallsTo("com.example.Tools", "NoSuchMethod").size(), 1u);
}

TEST_F(JavaBridgeTest, ClassHandlesAreReleasedOnEveryPath) {
    {
        JavaClass cls = bridge.FindClass("com.example.Tools");
        EXPECT_EQ(bridge.OpenClassHandles(), 1u);
        // The move hands the open handle over, so the count stays at 1 instead of rising to 2 or
        // being released twice.
        JavaClass moved = std::move(cls);
        EXPECT_EQ(bridge.OpenClassHandles(), 1u);
        moved.Dispose();
        EXPECT_EQ(bridge.OpenClassHandles(), 0u);
        // A second Dispose must do nothing. A second release would take an unsigned count below
        // zero.
        moved.Dispose();
        EXPECT_EQ(bridge.OpenClassHandles(), 0u);
        EXPECT_THROW(moved.CallStatic("Nothing"), std::logic_error);
    }
    try {
        // The exception leaves the block, so the destructor releases the handle before the handler
        // is entered.
        JavaClass cls(bridge, "com.example.Tools");
        cls.CallStatic("Fail");
    } catch (const JavaException&) {
    }
    EXPECT_EQ(bridge.OpenClassHandles(), 0u);
}

TEST_F(JavaBridgeTest, ObjectsFromCallsTakeInstanceCallsAndFieldReads) {
    JavaClass cls = bridge.FindClass("com.example.Tools");
    JavaObject object = cls.CallStatic<JavaObject>("Make");
    ASSERT_FALSE(object.IsNull());
    EXPECT_EQ(object.ClassName(), "com.example.Thing");
    EXPECT_TRUE(object.Call<bool>("Start", 1.5f));
    EXPECT_EQ(object.Get<std::int32_t>("size"), 7);
    // The thing class has no script for this method, so an instance call fails just as a static
    // one does.
    EXPECT_THROW(object.Call("Stop"), JavaException);

    // Held by value, so it does not depend on how long the list it came from lives.
    const auto start = bridge.CallsTo("com.example.Thing", "Start").at(0);
    EXPECT_EQ(start.kind, JavaCallKind::Instance);
    EXPECT_EQ(start.arguments, (Texts{"1.5"}));

    // A Java null comes back as a null handle; calling through it is a NullPointerException.
    JavaObject none = cls.CallStatic<JavaObject>("Nothing");
    EXPECT_TRUE(none.IsNull());
    EXPECT_THROW(none.Call("Start"), JavaException);
    // An object passed as an argument is traced by its class.
    cls.CallStatic("Nothing", object);
    EXPECT_EQ(bridge.Trace().back().arguments, (Texts{"<com.example.Thing>"}));
}

TEST_F(JavaBridgeTest, WithTracingOffCallsStillRunAndNoneIsKept) {
    JavaClass cls = bridge.FindClass("com.example.Tools");
    // Switched off after the lookup, so that calls, field reads and object results are tried
    // through a handle that was made while tracing was on.
    bridge.SetTracing(false);
    EXPECT_EQ(cls.CallStatic<std::int32_t>("Add", 2, 3), 5);
    JavaObject object = cls.CallStatic<JavaObject>("Make");
    EXPECT_TRUE(object.Call<bool>("Start", 1.5f));
    EXPECT_EQ(object.Get<std::int32_t>("size"), 7);
    EXPECT_EQ(cls.GetStatic<std::string>("VERSION"), "1.2");
    EXPECT_TRUE(bridge.Trace().empty());
    // The call did reach the class, although the bridge kept no entry of it.
    EXPECT_EQ(tools->CallCount("Add"), 1u);

    bridge.SetTracing(true);
    object.Call<bool>("Start", 2.5f);
    // Only the call made since then is listed. Nothing from the silent stretch is added
    // afterwards.
    ASSERT_EQ(bridge.Trace().size(), 1u);
    EXPECT_EQ(bridge.Trace()[0].arguments, (Texts{"2.5"}));
}

TEST_F(JavaBridgeTest, CurrentActivityIsWhatThePhoneSet) {
    // There is no activity until one is set, and asking for it then raises instead of giving a
    // null object.
    EXPECT_THROW(bridge.GetCurrentActivity(), JavaException);
    bridge.SetCurrentActivity(thing);
    JavaObject activity = bridge.GetCurrentActivity();
    EXPECT_EQ(activity.ClassName(), "com.example.Thing");
    EXPECT_TRUE(activity.BelongsTo(bridge));
    // An object is tied to the bridge that produced it, and another bridge, even an empty one,
    // does not own it.
    EXPECT_FALSE(activity.BelongsTo(JavaBridge()));
}

TEST_F(JavaBridgeTest, HandlesOutlivingTheirBridgeFailInsteadOfDangling) {
    // A bridge of its own, because the fixture's bridge lives until the test is over.
    auto shortLived = std::make_unique<JavaBridge>();
    shortLived->RegisterClass(std::make_shared<RecordingJavaClass>("com.example.Short"));
    JavaClass cls = shortLived->FindClass("com.example.Short");
    shortLived.reset();
    EXPECT_THROW(cls.CallStatic("Anything"), JavaException);
    // Disposing after the bridge is gone must be harmless too, since the handle has nothing left
    // to give back to.
    cls.Dispose();
}

TEST_F(JavaBridgeTest, AClassNameIsRegisteredOnce) {
    EXPECT_THROW(bridge.RegisterClass(std::make_shared<RecordingJavaClass>("com.example.Tools")),
                 std::invalid_argument);
    // Removing the name makes later lookups fail as they do for a name that was never registered.
    bridge.UnregisterClass("com.example.Tools");
    EXPECT_FALSE(bridge.HasClass("com.example.Tools"));
    EXPECT_THROW(bridge.FindClass("com.example.Tools"), JavaException);
}

TEST(JavaValueTest, ArgumentsReadAsText) {
    struct Case {
        JavaValue value;
        std::string text;
        std::string type;
    };
    // The fractions are exact in binary, so their text has no rounding digits, and 1 << 40 needs
    // more than 32 bits. A string literal has to become a String, although C++ would rather turn a
    // pointer into a bool. Bytes read unsigned, so 255 stays 255.
    std::vector<Case> cases = {
        {JavaValue(), "null", "null"},
        {JavaValue(true), "true", "boolean"},
        {JavaValue(u'R'), "R", "char"},
        {JavaValue(std::int32_t{-4}), "-4", "int"},
        {JavaValue(std::int64_t{1} << 40), "1099511627776", "long"},
        {JavaValue(0.25f), "0.25", "float"},
        {JavaValue(2.5), "2.5", "double"},
        {JavaValue("packedAssets.bin"), "packedAssets.bin", "java.lang.String"},
        {JavaValue(std::vector<std::uint8_t>{1, 255}), "[1, 255]", "byte[]"},
        {JavaValue(std::vector<std::int32_t>{3, 4}), "[3, 4]", "int[]"},
        {JavaValue(std::vector<float>{0.5f}), "[0.5]", "float[]"},
        {JavaValue(JavaValue::Object()), "null", "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.TypeName(), c.type);
    }
    // An object value without a class is the same as null, also when it is wrapped once more.
    EXPECT_TRUE(JavaValue(JavaValue::Object()).IsNull());
    // Reading is strict about the type: an int is not widened to a long, even though the value
    // would fit.
    EXPECT_THROW(JavaValue(std::int32_t{1}).As<std::int64_t>(), JavaException);
}

} // namespace
