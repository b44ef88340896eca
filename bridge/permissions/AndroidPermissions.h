#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {

// The camera and storage runtime permissions. On Android it asks for both when it wakes (and
// keeps itself across scene loads), asks again for the camera whenever the app comes back to
// the foreground in a camera scene, and reports refusals through the two events. On other
// platforms every check passes and nothing is asked.
class AndroidPermissions : public engine::Component {
public:
#if TOVIX_DESKTOP_NATIVE
    static constexpr bool IsAndroid = false;
#else
    static constexpr bool IsAndroid = true;
#endif
    // The scenes hold the component on an object of this name.
    static constexpr const char* ObjectName = "AndroidPermission";
    static constexpr const char* PauseButtonTag = "PauseButton";

    engine::Event<> OnCameraPermissionNo;
    engine::Event<> OnWritePermissionNo;
    static constexpr const char* CAMERA_PERMISSION = "android.permission.CAMERA";
    static constexpr const char* WRITE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";
    // Shown whenever a permission is granted.
    engine::ObjectHandle logo;

    // Whether the permission of a key ("camera", "write") is granted; false for other keys.
    bool CheckPermissions(const std::string& s) const;
    // Asks for the permission of a key and returns whether that request was granted by now,
    // which is false until the phone answers on a later frame. Other keys, and other
    // platforms, ask nothing.
    bool SetPermission(const std::string& s);
    void popupCameraAnswer(bool val);
    void popupWriteAnswer(bool val);
    // Asks for the camera, then the storage, when not granted yet; Android only.
    void checkAllPermissions();

    // The rule of the permission buttons: true when a button asking for the key may go ahead;
    // on Android, false when there is no "AndroidPermission" object, and false after asking
    // when the permission is not granted.
    static bool MayGoAhead(engine::Engine& engine, const std::string& key);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnApplicationPause(bool paused);
    bool CameraSceneOpen() const;
    void PressFirstPauseButton();

    engine::Subscription pauseHook_;
};

} // namespace Havlora
