/*
 * Checks that a click on the camera or storage button raises its OK event once the matching
 * permission is granted. On the phone, a click without the permission requests it through the
 * permission component and ends there, so a second click is needed after the answer. On the
 * desktop, clicks go ahead without that component.
 */
#include "bridge/permissions/checkIfCamera.h"

#include <gtest/gtest.h>

#include "PermissionsRig.h"
#include "bridge/permissions/checkIfStorage.h"

namespace {

using permissions_test::Camera;
using permissions_test::PermissionsRig;
using permissions_test::Write;
using platform::PermissionAnswer;

// The hooks capture this, so an instance has to stay where it was built. They are declared last
// because they connect to the components and count into the fields above them.
struct Buttons {
    explicit Buttons(engine::Engine& engine)
        : camera(engine.CreateObject("Play").AddComponent<Havlora::checkIfCamera>()),
          storage(engine.CreateObject("Save").AddComponent<Havlora::checkIfStorage>()),
          cameraHook(camera.OnCameraOk.Connect([this] { ++cameraOk; })),
          storageHook(storage.OnStorageOk.Connect([this] { ++storageOk; })) {}

    Havlora::checkIfCamera& camera;
    Havlora::checkIfStorage& storage;
    int cameraOk = 0;
    int storageOk = 0;
    engine::Subscription cameraHook;
    engine::Subscription storageHook;
};

#if !TOVIX_DESKTOP_NATIVE

TEST(checkIfCameraTest, WithoutAnAndroidPermissionObjectNothingHappens) {
    PermissionsRig rig;
    Buttons buttons(rig.engine);
    buttons.camera.OnClickWithCamera();
    buttons.storage.OnClickWithStorage();
    rig.Answer();
    EXPECT_EQ(buttons.cameraOk, 0);
    EXPECT_EQ(buttons.storageOk, 0);
    EXPECT_TRUE(rig.dialog->Requested().empty());
}

TEST(checkIfCameraTest, AsksWhileNotGrantedAndGoesAheadOnceGranted) {
    PermissionsRig rig;
    rig.dialog->SetAnswer(Camera, PermissionAnswer::Deny);
    rig.dialog->SetAnswer(Write, PermissionAnswer::Deny);
    rig.AddPermissions();
    // Uses up the two requests made on waking, with refusals, so the clicks below appear at index
    // 2 and 3.
    rig.Answer();
    Buttons buttons(rig.engine);

    rig.dialog->SetAnswer(Camera, PermissionAnswer::Grant);
    buttons.camera.OnClickWithCamera();
    buttons.storage.OnClickWithStorage();
    EXPECT_EQ(rig.dialog->Requested().size(), 4u);
    EXPECT_EQ(rig.dialog->Requested()[2], Camera);
    EXPECT_EQ(rig.dialog->Requested()[3], Write);
    EXPECT_EQ(buttons.cameraOk, 0) << "asking stops the click";
    rig.Answer();

    // The grant alone raises nothing: had the answer resumed the first click, the counter would
    // now be 2.
    buttons.camera.OnClickWithCamera();
    EXPECT_EQ(buttons.cameraOk, 1);
    EXPECT_EQ(rig.dialog->Requested().size(), 4u);
    buttons.storage.OnClickWithStorage();
    EXPECT_EQ(buttons.storageOk, 0) << "storage is still refused";
}

#else

TEST(checkIfCameraTest, OnTheDesktopButtonsGoAheadWithoutAnAndroidPermissionObject) {
    PermissionsRig rig;
    Buttons buttons(rig.engine);
    buttons.camera.OnClickWithCamera();
    buttons.storage.OnClickWithStorage();
    EXPECT_EQ(buttons.cameraOk, 1);
    EXPECT_EQ(buttons.storageOk, 1);
    EXPECT_TRUE(rig.dialog->Requested().empty());
}

#endif

} // namespace
