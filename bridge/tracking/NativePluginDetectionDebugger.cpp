/*
 * Draws the latest detection results over the screen for debugging. Handlers connected to the
 * detection manager's events convert ratios to pixels and store them; OnGUI later paints the
 * stored boxes with small coloured textures made in Start. The handlers and the drawing share just
 * these stored rectangles and points, so a result stays visible until a newer one replaces it.
 * Each handler needs the screen service for its size and stores no new boxes or points without it.
 */
#include "bridge/tracking/NativePluginDetectionDebugger.h"

#include <cmath>
#include <memory>

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/TextureUtils.h"
#include "engine/Engine.h"
#include "engine/render/GUI.h"
#include "engine/render/Screen.h"

namespace Havlora {

namespace {

using Gizmo = NativePluginDetectionDebugger::Gizmo;

// Looked up by Gizmo value, so the rows must keep the order of that enumeration.
constexpr std::array<engine::Color, NativePluginDetectionDebugger::GizmoCount> gizmoColours{{
    {0, 0, 1, 1},          // blue
    {0, 1, 1, 1},          // cyan
    {0.5f, 0.5f, 0.5f, 1}, // grey
    {1, 0, 0, 1},          // red
    {0, 1, 0, 1},          // green
    {0, 0, 0, 1},          // black
    {1, 0, 1, 1},          // magenta
}};

// The face map's entries, in its order; grey and black are never filled.
constexpr std::array<Gizmo, NativePluginDetectionDebugger::GizmoCount> faceOrder{
    Gizmo::Blue, Gizmo::Green, Gizmo::Black, Gizmo::Cyan, Gizmo::Red, Gizmo::Gray, Gizmo::Magenta};

// Marker boxes: the first three have their own colour, the rest are black.
constexpr std::array<Gizmo, 3> markerColours{Gizmo::Green, Gizmo::Blue, Gizmo::Red};

// Horizontal values scale by width and vertical ones by height: x 0.25 on a 1920 pixel screen
// becomes 480.
engine::Rect Scaled(const engine::Rect& roi, float width, float height) {
    return {roi.x * width, roi.y * height, roi.width * width, roi.height * height};
}

} // namespace

void NativePluginDetectionDebugger::OnEnable() {
    // The connections are kept in members so that OnDisable can drop them; results raised while
    // disabled do not reach the handlers.
    faceHook_ =
        FaceDetectionManager::OnFaceUpdate.Connect(*this, &NativePluginDetectionDebugger::HandleFaceResult);
    baseHook_ = FaceDetectionManager::OnToothbrushBasePosition.Connect(
        *this, &NativePluginDetectionDebugger::HandleBaseDetection);
    markerHook_ = FaceDetectionManager::OnMarkerDetect.Connect(
        *this, &NativePluginDetectionDebugger::HandleMarkerDetection);
}

void NativePluginDetectionDebugger::OnDisable() {
    faceHook_.Reset();
    baseHook_.Reset();
    markerHook_.Reset();
}

void NativePluginDetectionDebugger::Start() {
    GizmosSize_ = 30;
    FaceGizmosSize_ = 5;
    // Emptied before filling, so running Start again rebuilds the lists instead of appending a
    // second set.
    GizmosPoints_.clear();
    pictures_.clear();
    for (const engine::Color& colour : gizmoColours) {
        pictures_.push_back(TovixCore::TextureUtils::CreateWindowTexture(
            GizmosSize_, GizmosSize_, engine::TextureFormat::RGBA32, colour));
    }
    roiPicture_ =
        TovixCore::TextureUtils::CreateWindowTexture(GizmosSize_, GizmosSize_, engine::TextureFormat::RGBA32,
                                                     gizmoColours[static_cast<std::size_t>(Gizmo::Blue)]);
    FaceGizmosPoints_.clear();
    // Entries start as zero rectangles, which OnGUI skips until a face result fills them.
    for (Gizmo colour : faceOrder) {
        FaceGizmosPoints_.emplace_back(colour, engine::Rect{});
    }
}

// Returns a pointer into the stored list so the caller can write in place; null when the colour
// has no entry. Do not keep it across Start, which rebuilds the list.
engine::Rect* NativePluginDetectionDebugger::FaceEntry(Gizmo colour) {
    for (auto& [key, rect] : FaceGizmosPoints_) {
        if (key == colour) {
            return &rect;
        }
    }
    return nullptr;
}

// Returns a copy, and a zero rectangle for a colour without an entry.
engine::Rect NativePluginDetectionDebugger::FaceGizmo(Gizmo colour) const {
    for (const auto& [key, rect] : FaceGizmosPoints_) {
        if (key == colour) {
            return rect;
        }
    }
    return {};
}

void NativePluginDetectionDebugger::HandleFaceResult(const FaceData& face) {
    auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    // Without a screen the previous face boxes stay as they were.
    if (screen == nullptr) {
        return;
    }
    const auto width = static_cast<float>(screen->Width());
    const auto height = static_cast<float>(screen->Height());
    // Pairs each drawn region with its colour; the pointers refer to the caller's face and are
    // used within this call, while the scaled boxes are copied out.
    const std::pair<Gizmo, const DetectedRegion*> regions[] = {
        {Gizmo::Blue, &face.Nose()},     {Gizmo::Green, &face.Mouth()},  {Gizmo::Red, &face.LeftEye()},
        {Gizmo::Cyan, &face.RightEye()}, {Gizmo::Magenta, &face.Head()},
    };
    for (const auto& [colour, region] : regions) {
        // Reports before the first frame find no entries yet.
        if (engine::Rect* entry = FaceEntry(colour)) {
            *entry = Scaled(region->Roi(), width, height);
        }
    }
}

void NativePluginDetectionDebugger::HandleBaseDetection(engine::Vector2 position, engine::Vector2 size) {
    // Needs all four values above zero, which also refuses NaN. A refused report leaves the last
    // box in place, and a corner exactly on the left or top edge counts as refused.
    if (!(position.x > 0 && position.y > 0 && size.x > 0 && size.y > 0)) {
        return;
    }
    auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    if (screen == nullptr) {
        return;
    }
    ROIGizmosPoints_ = Scaled({position.x, position.y, size.x, size.y}, static_cast<float>(screen->Width()),
                              static_cast<float>(screen->Height()));
}

void NativePluginDetectionDebugger::HandleMarkerDetection(const std::vector<float>& points) {
    // Cleared before the screen is looked up, so old markers disappear even when the new ones
    // cannot be scaled.
    GizmosPoints_.clear();
    auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    if (screen == nullptr) {
        return;
    }
    const auto width = static_cast<float>(screen->Width());
    const auto height = static_cast<float>(screen->Height());
    // Testing i + 1 keeps the pair in range and drops an unpaired last value: five values give two
    // points.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        GizmosPoints_.push_back({points[i] * width, points[i + 1] * height});
    }
}

void NativePluginDetectionDebugger::OnGUI() {
    auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    // The base box's picture is made in Start, so nothing is drawn before then.
    if (screen == nullptr || !roiPicture_) {
        return;
    }
    // This switch covers both the brush-base box and the markers.
    if (EnableMarkerGizmos) {
        const engine::Rect& roi = ROIGizmosPoints_;
        // The sum is finite only if x and width both are, so one test catches an infinity in
        // either.
        if (!std::isnan(roi.x) && std::isfinite(roi.x + roi.width)) {
            engine::GUI::DrawTexture(*screen, roi, *roiPicture_);
        }
        const auto side = static_cast<float>(GizmosSize_);
        for (std::size_t i = 0; i < GizmosPoints_.size(); ++i) {
            // Colour goes by place in the message: indexes 0, 1 and 2 are green, blue and red, and
            // index 3 onwards is black.
            const Gizmo colour = i < markerColours.size() ? markerColours[i] : Gizmo::Black;
            engine::GUI::DrawTexture(*screen, {GizmosPoints_[i].x, GizmosPoints_[i].y, side, side},
                                     Picture(colour));
        }
    }
    if (EnableFaceGizmos) {
        // Half of 5 is 2.5 pixels; each box moves left and up by that much and keeps its size.
        const float shift = static_cast<float>(FaceGizmosSize_) / 2.0f;
        for (const auto& [colour, rect] : FaceGizmosPoints_) {
            // Passes over regions that were not detected as well as the unfilled grey and black
            // entries.
            if (rect.width > 0 && rect.height > 0) {
                engine::GUI::DrawTexture(
                    *screen, {rect.x - shift, rect.y - shift, std::abs(rect.width), std::abs(rect.height)},
                    Picture(colour));
            }
        }
    }
}

} // namespace Havlora
