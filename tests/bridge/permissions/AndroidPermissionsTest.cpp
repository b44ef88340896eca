/*
 * Runs the permission component against a simulated phone dialog and checks what it requests,
 * reports and remembers. A request is recorded at once but answered on a later tick, so the phone
 * tests choose the answers, act, read the request list, then call Answer() and look at the
 * reports, the refusal counters and CheckPermissions. HeldDialog takes the place of that dialog
 * where a test has to decide itself when a callback runs. TOVIX_DESKTOP_NATIVE selects either the
 * phone tests or the one desktop test, in which no request is made.
 */
#include "bridge/permissions/AndroidPermissions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PermissionsRig.h"
#include "engine/ui/Button.h"

namespace {

using Havlora::AndroidPermissions;
using permissions_test::Camera;
using permissions_test::PermissionsRig;
using permissions_test::Write;
using platform::PermissionAnswer;
using Texts = std::vector<std::string>;

#if !TOVIX_DESKTOP_NATIVE

bool Contains(const Texts& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(AndroidPermissionsTest, WakingAsksForBothAndReportsEachAnswer) {
    PermissionsRig rig;
    // The camera keeps the dialog's default answer, a grant, so one run covers both outcomes.
    rig.dialog->SetAnswer(Write, PermissionAnswer::Deny);
    auto& logo = rig.engine.CreateObject("logo");
    logo.SetActive(false);
    auto& holder = rig.engine.CreateObject(AndroidPermissions::ObjectName);
    // The holder is inactive while it is set up, so the component wakes only at SetActive(true),
    // with the logo and both refusal handlers already in place.
    holder.SetActive(false);
    auto& permissions = holder.AddComponent<AndroidPermissions>();
    permissions.logo = logo.Handle();
    int cameraRefused = 0;
    int writeRefused = 0;
    auto a = permissions.OnCameraPermissionNo.Connect([&] { ++cameraRefused; });
    auto b = permissions.OnWritePermissionNo.Connect([&] { ++writeRefused; });

    holder.SetActive(true);
    // Both requests leave during the activation itself, before any tick, and the camera comes
    // first.
    EXPECT_EQ(rig.dialog->Requested(), (Texts{Camera, Write}));
    EXPECT_EQ(holder.OwningScene(), &rig.engine.Scenes().Persistent()) << "kept across scene loads";

    rig.Answer();
    EXPECT_TRUE(Contains(rig.reports, "PERMISSION CAMERA GRANTED"));
    EXPECT_TRUE(Contains(rig.reports, "PERMISSION WRITE DENIED"));
    EXPECT_TRUE(logo.ActiveSelf());
    EXPECT_EQ(cameraRefused, 0);
    EXPECT_EQ(writeRefused, 1);
    EXPECT_TRUE(permissions.CheckPermissions("camera"));
    EXPECT_FALSE(permissions.CheckPermissions("write"));
}

// The request count goes 2, 2, 2, 3, 3: waking asks for both, a resume without a webcam renderer
// and a pause ask nothing, a resume with one asks for the refused camera, and a resume after the
// grant asks nothing more.
TEST(AndroidPermissionsTest, ARefusedCameraIsAskedAgainOnResumeInACameraSceneOnly) {
    PermissionsRig rig;
    rig.dialog->SetAnswer(Camera, PermissionAnswer::Deny);
    auto& permissions = rig.AddPermissions();
    int cameraRefused = 0;
    auto refused = permissions.OnCameraPermissionNo.Connect([&] { ++cameraRefused; });
    rig.Answer();
    EXPECT_EQ(cameraRefused, 1);
    EXPECT_TRUE(Contains(rig.reports, "PERMISSION CAMERA DENIED"));

    rig.engine.SetApplicationPaused(false);
    EXPECT_EQ(rig.dialog->Requested().size(), 2u) << "no camera scene: nothing asked";

    rig.OpenCameraScene();
    rig.engine.SetApplicationPaused(true);
    EXPECT_EQ(rig.dialog->Requested().size(), 2u) << "pausing asks nothing";
    // Up to here the camera has only been refused, so the GRANTED report checked below can only
    // come from the third request.
    rig.dialog->SetAnswer(Camera, PermissionAnswer::Grant);
    rig.engine.SetApplicationPaused(false);
    EXPECT_EQ(rig.dialog->Requested(), (Texts{Camera, Write, Camera}));
    rig.Answer();
    EXPECT_TRUE(Contains(rig.reports, "PERMISSION CAMERA GRANTED"));

    rig.engine.SetApplicationPaused(false);
    EXPECT_EQ(rig.dialog->Requested().size(), 3u) << "a granted camera is not asked again";
}

TEST(AndroidPermissionsTest, ResumingInACameraScenePressesTheFirstPauseButtonOnlyWhenThereAreTwo) {
    // One tagged button gets no press; with two or three, the first one created gets a single
    // press and the others none.
    struct Case {
        int buttons;
        std::vector<int> expectedPresses;
    };
    for (const Case& c : {Case{1, {0}}, Case{2, {1, 0}}, Case{3, {1, 0, 0}}}) {
        PermissionsRig rig;
        rig.AddPermissions();
        rig.Answer();
        rig.OpenCameraScene();
        std::vector<int> presses(static_cast<std::size_t>(c.buttons), 0);
        // Keeps the subscriptions alive past the loop body that makes them, until the pause and
        // resume have run.
        std::vector<engine::Subscription> hooks;
        for (std::size_t i = 0; i < presses.size(); ++i) {
            auto& object = rig.engine.CreateObject("Pause" + std::to_string(i));
            object.SetTag(AndroidPermissions::PauseButtonTag);
            hooks.push_back(
                object.AddComponent<engine::Button>().onClick.Connect([&presses, i] { ++presses[i]; }));
        }
        rig.engine.SetApplicationPaused(true);
        rig.engine.SetApplicationPaused(false);
        EXPECT_EQ(presses, c.expectedPresses) << c.buttons << " pause buttons";
    }
}

TEST(AndroidPermissionsTest, OnlyTheTwoKeysAreAskedFor) {
    PermissionsRig rig;
    auto& permissions = rig.AddPermissions();
    // Waking has already asked for both permissions. Nothing ticks in this test, so both stay
    // unanswered and the checks count only what is added from here on.
    const std::size_t asked = rig.dialog->Requested().size();

    // An unknown key yields false from both methods and must not reach the dialog.
    EXPECT_FALSE(permissions.SetPermission("microphone"));
    EXPECT_FALSE(permissions.CheckPermissions("microphone"));
    EXPECT_EQ(rig.dialog->Requested().size(), asked);

    EXPECT_FALSE(permissions.SetPermission("write")) << "the phone answers on a later frame";
    EXPECT_EQ(rig.dialog->Requested().back(), Write);
    // A "no" in the popup sends nothing, so the count stays at one above the start; a "yes"
    // requests the camera.
    permissions.popupCameraAnswer(false);
    EXPECT_EQ(rig.dialog->Requested().size(), asked + 1);
    permissions.popupCameraAnswer(true);
    EXPECT_EQ(rig.dialog->Requested().back(), Camera);
}

// Keeps the callbacks for the test to answer when it likes.
class HeldDialog : public platform::IRuntimePermissions {
public:
    // Nothing is ever granted here, so the waking component has to request both permissions.
    bool HasUserAuthorizedPermission(const std::string&) const override { return false; }
    void RequestUserPermissions(const std::vector<std::string>&,
                                platform::PermissionCallbacks callbacks) override {
        // The permission list is ignored. Entries follow the order of the requests, so held[0]
        // belongs to the camera and held[1] to writing.
        held.push_back(std::move(callbacks));
    }
    std::vector<platform::PermissionCallbacks> held;
};

TEST(AndroidPermissionsTest, AnAnswerAfterTheComponentIsGoneIsDropped) {
    // Declared before the engine so that it outlives the engine whose report handler writes into
    // it.
    Texts reports;
    engine::Engine engine;
    auto dialog = std::make_shared<HeldDialog>();
    engine.Services().Bind<platform::IRuntimePermissions>(dialog);
    engine.onReport.Add([&](engine::Severity, const std::string& text) { reports.push_back(text); });
    auto& permissions =
        engine.CreateObject(AndroidPermissions::ObjectName).AddComponent<AndroidPermissions>();
    ASSERT_EQ(dialog->held.size(), 2u);
    // From here on permissions refers to a destroyed component and must not be used; only the
    // callbacks held by the dialog remain.
    engine.Destroy(permissions.Object());
    engine.Tick(0.1f);

    dialog->held[0].granted(Camera);
    dialog->held[1].denied(Write);
    EXPECT_FALSE(Contains(reports, "PERMISSION CAMERA GRANTED"));
    EXPECT_FALSE(Contains(reports, "PERMISSION WRITE DENIED"));
}

#else

TEST(AndroidPermissionsTest, OnTheDesktopEveryCheckPassesAndNothingIsAsked) {
    PermissionsRig rig;
    auto& permissions = rig.AddPermissions();
    rig.OpenCameraScene();
    rig.engine.SetApplicationPaused(false);
    permissions.checkAllPermissions();
    // The result is false although CheckPermissions passes the same key below, so false does not
    // mean that the permission is missing.
    EXPECT_FALSE(permissions.SetPermission("camera"));
    rig.Answer();

    EXPECT_TRUE(rig.dialog->Requested().empty());
    EXPECT_TRUE(permissions.CheckPermissions("camera"));
    EXPECT_TRUE(permissions.CheckPermissions("write"));
    // Unlike on the phone, waking leaves the object in its ordinary scene.
    EXPECT_NE(permissions.Object().OwningScene(), &rig.engine.Scenes().Persistent());
}

#endif

} // namespace
