#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "bridge/device/panels/ToothbrushButton.h"
#include "bridge/native/NativePayloads.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Havlora {

// A toothbrush connection panel: a button per found toothbrush (one per hardware address, kept
// across scans) in a vertical layout, and a line with the connection state. While a toothbrush
// is connected the list stands still; after a disconnection it catches up and a scan starts.
class UlvoController : public engine::Component {
public:
    static constexpr const char* disconnectedText = "UlvoConnectionState - Disconnected";
    static constexpr const char* connectedText = "UlvoConnectionState - Connected";

    struct Setup {
        engine::ComponentHandle<engine::VerticalLayoutGroup> UIUlvoScanResultLayout;
        engine::ComponentHandle<engine::Text> UIUlvoConnectionStateText;
        ButtonTemplate UIUlvoResultTemplate;
    };

    // Raises std::invalid_argument for an empty button template.
    explicit UlvoController(Setup setup);

    // Raised after the state line changed, for the scene to wire.
    engine::Event<> UIEventOnTBConnection;
    engine::Event<> UIEventOnTBDisconnection;

    // For the scene's buttons.
    void DisconnectToothbrush();
    void StopToothbrushVibrator();

    // The button made for each hardware address; a button destroyed elsewhere reads as missing.
    const std::map<std::string, engine::ObjectHandle>& ButtonsByMacAdress() const {
        return buttonsByMacAdress_;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScanUpdate(const std::vector<ToothbrushResult>& devices);
    void OnConnected();
    void OnDisconnected();
    void FollowScans(bool follow);
    void SetStateText(const char* text);

    Setup setup_;
    std::map<std::string, engine::ObjectHandle> buttonsByMacAdress_;
    std::array<engine::Subscription, 2> connectionSubscriptions_; // while enabled
    engine::Subscription scanSubscription_;                       // while no toothbrush is connected
};

} // namespace Havlora
