/*
 * Drives the simulated permission service through engine ticks and checks when its answers arrive
 * and which of them it remembers. A test scripts an answer with SetAnswer, makes a request with
 * the callbacks of an Answers object, and then ticks the engine, which is what delivers the
 * results. The last test checks instead that a phone puts its own permission service into the
 * engine's services.
 */
#include "platform/phone/SimulatedPermissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/phone/SimulatedPhone.h"

namespace {

using platform::PermissionAnswer;
using Texts = std::vector<std::string>;

constexpr const char* Camera = "android.permission.CAMERA";
constexpr const char* Write = "android.permission.WRITE_EXTERNAL_STORAGE";

// Both callbacks capture this object's address, so it has to stay alive and in place until the
// last tick that may answer a request.
struct Answers {
    Texts seen;
    platform::PermissionCallbacks Callbacks() {
        return {[this](const std::string& name) { seen.push_back("granted " + name); },
                [this](const std::string& name) { seen.push_back("denied " + name); }};
    }
};

TEST(SimulatedPermissionsTest, AnswersEachPermissionAsScriptedOnTheNextFrame) {
    engine::Engine engine;
    platform::SimulatedPermissions permissions(engine);
    permissions.SetAnswer(Write, PermissionAnswer::Deny);
    Answers answers;

    permissions.RequestUserPermissions({Camera, Write}, answers.Callbacks());
    EXPECT_TRUE(answers.seen.empty()) << "never inside the call";
    // Camera ends up granted below, so false here shows that the grant takes effect with the tick,
    // not with the request.
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Camera));

    engine.Tick(0.1f);
    // Both callbacks append to one list, so this also checks that answers come in the order the
    // permissions were requested.
    EXPECT_EQ(answers.seen, (Texts{"granted " + std::string(Camera), "denied " + std::string(Write)}))
        << "an unscripted permission is granted";
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Camera));
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Write));
    EXPECT_EQ(permissions.Requested(), (Texts{Camera, Write}));
}

TEST(SimulatedPermissionsTest, ARequestMadeDuringAFrameWaitsForTheNextOne) {
    engine::Engine engine;
    Answers answers;
    // The handler has to be connected before the service exists, so it reaches the service through
    // this pointer, which is filled in before the first tick.
    platform::SimulatedPermissions* service = nullptr;
    // Connected before the service, so the request comes just ahead of its late-frame hook.
    auto asker = engine.onLateFrame.Connect([&](const engine::Time& time) {
        // Limits the request to the first tick; the single answer seen after the second tick
        // therefore belongs to it.
        if (time.frameCount == 1) {
            service->RequestUserPermissions({Camera}, answers.Callbacks());
        }
    });
    platform::SimulatedPermissions permissions(engine);
    service = &permissions;

    engine.Tick(0.1f);
    EXPECT_TRUE(answers.seen.empty());
    engine.Tick(0.1f);
    EXPECT_EQ(answers.seen, (Texts{"granted " + std::string(Camera)}));
}

TEST(SimulatedPermissionsTest, RemembersAGrantButNotADenial) {
    engine::Engine engine;
    platform::SimulatedPermissions permissions(engine);
    Answers answers;
    permissions.SetAnswer(Camera, PermissionAnswer::Deny);
    permissions.RequestUserPermissions({Camera}, answers.Callbacks());
    engine.Tick(0.1f);
    permissions.SetAnswer(Camera, PermissionAnswer::Grant);
    permissions.RequestUserPermissions({Camera}, answers.Callbacks());
    engine.Tick(0.1f);
    // The script now says Deny, so the third answer can be "granted" only if the stored grant wins
    // over the script.
    permissions.SetAnswer(Camera, PermissionAnswer::Deny);
    permissions.RequestUserPermissions({Camera}, answers.Callbacks());
    engine.Tick(0.1f);

    const std::string camera = Camera;
    EXPECT_EQ(answers.seen, (Texts{"denied " + camera, "granted " + camera, "granted " + camera}))
        << "once granted, a permission is not asked again";
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Camera));
}

TEST(SimulatedPermissionsTest, ThePhoneBindsItsPermissionsInTheServices) {
    engine::Engine engine;
    platform::SimulatedPhone phone(engine);
    EXPECT_EQ(engine.Services().TryResolve<platform::IRuntimePermissions>().get(), &phone.Permissions());
}

} // namespace
