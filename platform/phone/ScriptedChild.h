#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// No engine types: the desktop camera library builds this file into itself.

namespace platform {

// A box in ratios of the camera picture: x from the left edge, y from the top edge.
struct PictureBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float CenterX() const { return x + width * 0.5f; }
    float CenterY() const { return y + height * 0.5f; }
    friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// The face regions in the order of the detection's face message.
enum class FaceRegion {
    Chin,
    Nose,
    Mouth,
    Forehead,
    LeftEye,
    RightEye,
    LeftSide,
    RightSide,
    LeftEyebrow,
    RightEyebrow,
    Head
};
inline constexpr std::size_t kFaceRegionCount = 11;

// Where the child's face is in the picture. "Left" is the left of the picture.
//
// `shownAspect` below is the picture's width over its height as the app shows it: a screen may
// stretch the camera's picture to its own shape, and the child is laid out for what the screen
// shows, so the face keeps its shape there. 0: the picture's own shape. Negative or not finite
// is std::invalid_argument.
struct ScriptedFace {
    // Head width to height in shown pixels, whatever the picture's shape.
    static constexpr float kHeadAspect = 0.8f;

    float centerX = 0.5f; // head centre, ratios
    float centerY = 0.5f;
    float size = 0.5f; // head height, ratio of the picture's height
    float roll = 0;    // degrees, clockwise on the picture

    // Every region's box, laid out on the head and turned with it; the picture draws the same.
    std::array<PictureBox, kFaceRegionCount> Regions(int pictureWidth, int pictureHeight,
                                                     float shownAspect = 0) const;
    PictureBox Region(FaceRegion region, int pictureWidth, int pictureHeight, float shownAspect = 0) const {
        return Regions(pictureWidth, pictureHeight, shownAspect)[static_cast<std::size_t>(region)];
    }
};

// What the camera sees at one update.
struct ScriptedChildFrame {
    std::optional<ScriptedFace> face;      // none: no face in the picture
    std::optional<std::int32_t> brushZone; // 0..4; none: the brush is out of the picture
    std::string speed = "GoodSpeed";       // a brushing-speed name of the detection messages
};

// One detection message: method name and payload, as the phone sends them.
struct DetectionMessage {
    std::string method;
    std::string payload;
    friend bool operator==(const DetectionMessage&, const DetectionMessage&) = default;
};

// A child in front of the front camera, scripted by time: given the time in seconds and the
// last zone the game asked for (0..4, 5 when none), it says where the face and the brush are.
// It also draws what the camera sees and words the detection's messages, so the picture and
// the messages always agree.
class ScriptedChild {
public:
    static constexpr std::int32_t kInactiveZone = 5;

    using Script = std::function<ScriptedChildFrame(double time, std::int32_t gameHint)>;

    // The default script: the face near the centre with a small steady sway, brushing the hinted
    // zone at a good speed (the centre when no zone is hinted).
    ScriptedChild();
    explicit ScriptedChild(Script script);

    ScriptedChildFrame At(double time, std::int32_t gameHint) const;
    static ScriptedChildFrame DefaultScript(double time, std::int32_t gameHint);

    // The messages of one camera update, in the order sent: face, brush region (only with the
    // brush in the picture), brush position, brush border, speed.
    static std::vector<DetectionMessage> Messages(const ScriptedChildFrame& frame, int pictureWidth,
                                                  int pictureHeight, float shownAspect = 0);
    // Where the brush's base shows for a zone, near the mouth.
    static PictureBox BrushBox(const ScriptedFace& face, std::int32_t zone, int pictureWidth,
                               int pictureHeight, float shownAspect = 0);

    // RGBA8 pixels of the picture, rows from the bottom as the engine's textures keep them.
    static std::vector<std::uint8_t> Draw(const ScriptedChildFrame& frame, int width, int height,
                                          float shownAspect = 0);

    // Colours of the picture, for tests that look at it.
    static constexpr std::array<std::uint8_t, 4> kBackground{70, 110, 150, 255};
    static constexpr std::array<std::uint8_t, 4> kSkin{240, 195, 160, 255};
    static constexpr std::array<std::uint8_t, 4> kEye{30, 30, 40, 255};
    static constexpr std::array<std::uint8_t, 4> kMouth{190, 40, 60, 255};
    static constexpr std::array<std::uint8_t, 4> kBrush{40, 200, 90, 255};

private:
    Script script_;
};

} // namespace platform
