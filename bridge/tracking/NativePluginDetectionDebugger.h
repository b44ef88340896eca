#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/tracking/FaceData.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Debug overlay of what the camera detection reports, drawn over the whole screen in the
// immediate-mode pass: the markers as small boxes, the brush base as a blue outline and five
// face regions as outlines of their colours. Listens to the tracking events while enabled.
class NativePluginDetectionDebugger : public engine::Component {
public:
    // The outline pictures, in the order they are made.
    enum class Gizmo : std::uint8_t { Blue, Cyan, Gray, Red, Green, Black, Magenta };
    static constexpr std::size_t GizmoCount = 7;

    bool EnableMarkerGizmos = false;
    bool EnableFaceGizmos = false;

    // Marker boxes' corners in screen pixels (from the top-left), as last reported.
    const std::vector<engine::Vector2>& GizmosPoints() const { return GizmosPoints_; }
    // The face rectangle drawn in that colour; empty until a face fills it.
    engine::Rect FaceGizmo(Gizmo colour) const;
    const engine::Rect& ROIGizmosPoints() const { return ROIGizmosPoints_; }
    std::int32_t GizmosSize() const { return GizmosSize_; }

    // The tracking events' handlers.
    void HandleFaceResult(const FaceData& face);
    void HandleBaseDetection(engine::Vector2 position, engine::Vector2 size);
    void HandleMarkerDetection(const std::vector<float>& points);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnGUI() override;

private:
    const engine::Texture2D& Picture(Gizmo colour) const {
        return pictures_[static_cast<std::size_t>(colour)];
    }
    engine::Rect* FaceEntry(Gizmo colour);

    std::vector<engine::Vector2> GizmosPoints_;
    // One entry per face colour, in the order they are drawn.
    std::vector<std::pair<Gizmo, engine::Rect>> FaceGizmosPoints_;
    engine::Rect ROIGizmosPoints_;
    // Indexed by Gizmo; made when the component starts.
    std::vector<engine::Texture2D> pictures_;
    std::optional<engine::Texture2D> roiPicture_;
    std::int32_t GizmosSize_ = 30;
    std::int32_t FaceGizmosSize_ = 5;

    engine::Subscription faceHook_;
    engine::Subscription baseHook_;
    engine::Subscription markerHook_;
};

} // namespace Havlora
