/*
 * Computes where a scripted child's face and brush are, and turns that into detection messages and
 * a drawn picture. A script maps time and game hint to a ScriptedChildFrame; Messages and Draw
 * each take that frame and share Regions and BrushBox, which both go through Place, so boxes and
 * pixels come from one layout. Layout is done in shown pixels, where the head keeps its shape, and
 * then converted to ratios of the picture. Apart from the stored script there is no state, so
 * frames can be asked for in whatever order the script allows.
 */
#include "platform/phone/ScriptedChild.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A region on an upright head: centre and size in head units (x right, y down, the head box
// spans -0.5..0.5).
struct Layout {
    float u, v, width, height;
};

// Indexed by FaceRegion, so the rows must stay in the order of that enum.
constexpr std::array<Layout, kFaceRegionCount> kLayout{{
    {0.0f, 0.42f, 0.35f, 0.12f},  // chin
    {0.0f, 0.05f, 0.14f, 0.18f},  // nose
    {0.0f, 0.25f, 0.34f, 0.10f},  // mouth
    {0.0f, -0.32f, 0.60f, 0.16f}, // forehead
    {-0.2f, -0.1f, 0.18f, 0.10f}, // left eye
    {0.2f, -0.1f, 0.18f, 0.10f},  // right eye
    {-0.4f, 0.1f, 0.14f, 0.40f},  // left side
    {0.4f, 0.1f, 0.14f, 0.40f},   // right side
    {-0.2f, -0.2f, 0.20f, 0.05f}, // left eyebrow
    {0.2f, -0.2f, 0.20f, 0.05f},  // right eyebrow
    {0.0f, 0.0f, 1.0f, 1.0f},     // head
}};

// Where the brush's base sits for each zone, in head units from the mouth's centre.
constexpr std::array<Layout, 5> kBrushLayout{{
    {-0.2f, -0.03f, 0.12f, 0.09f}, // upper left
    {0.2f, -0.03f, 0.12f, 0.09f},  // upper right
    {-0.2f, 0.08f, 0.12f, 0.09f},  // lower left
    {0.2f, 0.08f, 0.12f, 0.09f},   // lower right
    {0.0f, 0.06f, 0.12f, 0.09f},   // centre
}};

// Seconds for one full sway from side to side.
constexpr double kSwayPeriod = 4.0;

// Head size in pixels.
struct HeadPixels {
    double width, height, cos, sin;
};

// The width follows from the height: size 0.5 in a picture 480 high gives a head 240 high and 192
// wide.
HeadPixels Head(const ScriptedFace& face, int pictureHeight) {
    const double height = static_cast<double>(face.size) * pictureHeight;
    const double angle = face.roll * std::numbers::pi / 180.0;
    return {height * ScriptedFace::kHeadAspect, height, std::cos(angle), std::sin(angle)};
}

// A box of head units around (u, v) of the head, turned with the head, in picture ratios. The
// head is laid out in shown pixels: `shownWidth` is the picture's width as shown, in units of
// its height's pixels.
PictureBox Place(const ScriptedFace& face, const Layout& layout, double u, double v, double shownWidth,
                 int pictureHeight) {
    // The box's centre turns with the head, but the box itself stays upright and keeps its size.
    // For the default face in a 640 x 480 picture, the mouth lies 0.25 * 240 = 60 pixels below the
    // head's centre, at y 300, and its box is x 0.449, y 0.6, width 0.102, height 0.05.
    const HeadPixels head = Head(face, pictureHeight);
    const double dx = u * head.width;
    const double dy = v * head.height;
    // As y points down, a positive roll turns clockwise: at 90 degrees the mouth ends up left of
    // the head's centre.
    const double cx = face.centerX * shownWidth + dx * head.cos - dy * head.sin;
    const double cy = face.centerY * pictureHeight + dx * head.sin + dy * head.cos;
    const double width = layout.width * head.width / shownWidth;
    const double height = layout.height * head.height / pictureHeight;
    return {static_cast<float>(cx / shownWidth - width * 0.5),
            static_cast<float>(cy / pictureHeight - height * 0.5), static_cast<float>(width),
            static_cast<float>(height)};
}

// Four decimals keep the messages short; a tenth of a pixel is far below what anything reads.
double Short(double value) {
    return std::round(value * 1e4) / 1e4;
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("a camera picture needs a positive size");
    }
}

// The picture's width as shown, in pixels of its height: its own width unless it is shown with
// another shape.
double ShownWidth(int width, int height, float shownAspect) {
    CheckSize(width, height);
    if (!std::isfinite(shownAspect) || shownAspect < 0) {
        throw std::invalid_argument("a picture is shown with a positive aspect, or 0 for its own");
    }
    // A 640 x 480 picture counts as 640 wide by default, and as 240 wide when shown with aspect
    // 0.5.
    return shownAspect > 0 ? static_cast<double>(shownAspect) * height : static_cast<double>(width);
}

using Pixels = std::vector<std::uint8_t>;

void Put(Pixels& pixels, int width, int height, int x, int yFromTop,
         const std::array<std::uint8_t, 4>& colour) {
    // Rows are stored from the bottom, so the top row, 0, lands in row height - 1. Nothing is
    // checked here: callers pass coordinates already clipped by ForPixelsOf.
    const std::size_t row = static_cast<std::size_t>(height - 1 - yFromTop);
    const std::size_t at = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    std::copy(colour.begin(), colour.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at));
}

// Calls inside(px, py) for the picture pixels of a box (pixel centres, top-down coordinates).
template <class F>
void ForPixelsOf(double left, double top, double right, double bottom, int width, int height, F&& each) {
    // The range is rounded outwards and clipped to the picture, so callers still test each pixel
    // centre themselves. A box wholly outside leaves the range empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(right)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The callback gets the column and row to write to, then the pixel's centre to test
            // against the shape.
            each(x, y, x + 0.5, y + 0.5);
        }
    }
}

// An upright ellipse filling a box of picture ratios.
void FillEllipse(Pixels& pixels, int width, int height, const PictureBox& box,
                 const std::array<std::uint8_t, 4>& colour) {
    const double cx = box.CenterX() * width;
    const double cy = box.CenterY() * height;
    const double rx = box.width * width * 0.5;
    const double ry = box.height * height * 0.5;
    // An ellipse without area draws nothing, and the divisions below need radii above zero.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    ForPixelsOf(cx - rx, cy - ry, cx + rx, cy + ry, width, height, [&](int x, int y, double px, double py) {
        const double nx = (px - cx) / rx;
        const double ny = (py - cy) / ry;
        if (nx * nx + ny * ny <= 1.0) {
            Put(pixels, width, height, x, y, colour);
        }
    });
}

void FillBox(Pixels& pixels, int width, int height, const PictureBox& box,
             const std::array<std::uint8_t, 4>& colour) {
    const double left = box.x * width;
    const double top = box.y * height;
    const double right = (box.x + box.width) * width;
    const double bottom = (box.y + box.height) * height;
    ForPixelsOf(left, top, right, bottom, width, height, [&](int x, int y, double px, double py) {
        // Left and top edges count as inside, right and bottom do not, so boxes that share an edge
        // don't both claim a pixel centre lying on it.
        if (px >= left && px < right && py >= top && py < bottom) {
            Put(pixels, width, height, x, y, colour);
        }
    });
}

// The head as a turned ellipse, laid out in shown pixels.
void FillHead(Pixels& pixels, int width, int height, double shownWidth, const ScriptedFace& face) {
    const HeadPixels head = Head(face, height);
    // Picture columns per shown pixel: 1 for the picture's own shape, about 2.67 for 640 x 480
    // shown with aspect 0.5. Rows need no factor, because shown pixels are measured by the
    // picture's height.
    const double toPicture = width / shownWidth;
    const double cx = face.centerX * shownWidth;
    const double cy = face.centerY * height;
    // Half the longer side bounds the ellipse at whatever roll it has.
    const double reach = std::max(head.width, head.height) * 0.5;
    if (head.width <= 0) {
        return;
    }
    ForPixelsOf((cx - reach) * toPicture, cy - reach, (cx + reach) * toPicture, cy + reach, width, height,
                [&](int x, int y, double px, double py) {
                    const double dx = px / toPicture - cx;
                    const double dy = py - cy;
                    // Turns the pixel's offset back by the roll, the reverse of Place, which gives
                    // its position in upright head units.
                    const double u = (dx * head.cos + dy * head.sin) / head.width;
                    const double v = (-dx * head.sin + dy * head.cos) / head.height;
                    // 0.25 is the square of the radius 0.5, so the ellipse touches the edges of
                    // the head box.
                    if (u * u + v * v <= 0.25) {
                        Put(pixels, width, height, x, y, ScriptedChild::kSkin);
                    }
                });
}

} // namespace

std::array<PictureBox, kFaceRegionCount> ScriptedFace::Regions(int pictureWidth, int pictureHeight,
                                                               float shownAspect) const {
    const double shownWidth = ShownWidth(pictureWidth, pictureHeight, shownAspect);
    std::array<PictureBox, kFaceRegionCount> regions{};
    for (std::size_t i = 0; i < kFaceRegionCount; ++i) {
        regions[i] = Place(*this, kLayout[i], kLayout[i].u, kLayout[i].v, shownWidth, pictureHeight);
    }
    return regions;
}

ScriptedChild::ScriptedChild() : ScriptedChild(&ScriptedChild::DefaultScript) {}

ScriptedChild::ScriptedChild(Script script) : script_(std::move(script)) {
    // An empty function would otherwise fail later, when At calls it.
    if (!script_) {
        throw std::invalid_argument("a scripted child needs a script");
    }
}

ScriptedChildFrame ScriptedChild::At(double time, std::int32_t gameHint) const {
    return script_(time, gameHint);
}

ScriptedChildFrame ScriptedChild::DefaultScript(double time, std::int32_t gameHint) {
    // After 1 second the phase is a quarter turn: centerX is 0.53, centerY back at 0.5 and the
    // roll 4 degrees. The vertical sway runs twice as fast and peaks at 0.51 after half a second.
    const double phase = 2.0 * std::numbers::pi * time / kSwayPeriod;
    ScriptedChildFrame frame;
    ScriptedFace face;
    face.centerX = static_cast<float>(0.5 + 0.03 * std::sin(phase));
    face.centerY = static_cast<float>(0.5 + 0.01 * std::sin(2.0 * phase));
    face.roll = static_cast<float>(4.0 * std::sin(phase));
    frame.face = face;
    // Hints 0 to 4 pass through. Others, such as 5 for none, become the centre zone 4, so this
    // script keeps the brush in the picture.
    frame.brushZone = gameHint >= 0 && gameHint < kInactiveZone ? gameHint : 4;
    return frame;
}

PictureBox ScriptedChild::BrushBox(const ScriptedFace& face, std::int32_t zone, int pictureWidth,
                                   int pictureHeight, float shownAspect) {
    if (zone < 0 || zone >= static_cast<std::int32_t>(kBrushLayout.size())) {
        throw std::out_of_range("no brush zone " + std::to_string(zone));
    }
    const double shownWidth = ShownWidth(pictureWidth, pictureHeight, shownAspect);
    const Layout& mouth = kLayout[static_cast<std::size_t>(FaceRegion::Mouth)];
    const Layout& brush = kBrushLayout[static_cast<std::size_t>(zone)];
    // The offsets are added in head units before Place turns them, so the brush follows the mouth
    // when the head rolls. Zone 0 sits at u -0.2 and v 0.25 - 0.03 = 0.22.
    return Place(face, brush, mouth.u + brush.u, mouth.v + brush.v, shownWidth, pictureHeight);
}

std::vector<DetectionMessage> ScriptedChild::Messages(const ScriptedChildFrame& frame, int pictureWidth,
                                                      int pictureHeight, float shownAspect) {
    // Called for its checks alone: a bad size or aspect then throws even when the frame has
    // neither face nor brush.
    ShownWidth(pictureWidth, pictureHeight, shownAspect);
    // An unseen face is reported with every region empty, as the detector does.
    nlohmann::json points = nlohmann::json::array();
    nlohmann::json translation = {0.0, 0.0, 0.0};
    nlohmann::json rotation = {0.0, 0.0, 0.0};
    if (frame.face) {
        for (const PictureBox& box : frame.face->Regions(pictureWidth, pictureHeight, shownAspect)) {
            // The boxes are flattened to x, y, width, height in region order, 11 * 4 = 44 numbers;
            // the branch without a face fills in as many zeros.
            for (float value : {box.x, box.y, box.width, box.height}) {
                points.push_back(Short(value));
            }
        }
        // The offset from the picture's centre, with y now pointing up, so centerY 0.51 gives
        // -0.01. The third number grows as the head shrinks: size 0.5 gives 1, size 0.25 gives 2,
        // and a size of 0 gives 0 instead of a division by zero.
        translation = {Short(frame.face->centerX - 0.5), Short(0.5 - frame.face->centerY),
                       Short(frame.face->size > 0 ? 0.5 / frame.face->size : 0.0)};
        // The detector reports the roll in radians.
        rotation = {0.0, 0.0, Short(frame.face->roll * std::numbers::pi / 180.0)};
    } else {
        for (std::size_t i = 0; i < kFaceRegionCount * 4; ++i) {
            points.push_back(0.0);
        }
    }
    std::vector<DetectionMessage> messages;
    messages.push_back(
        {"OnFaceDetectionCompletedManaged",
         nlohmann::json{{"points", points}, {"translation", translation}, {"rotation", rotation}}.dump()});
    // A zone outside 0..4 counts as no brush, which also keeps BrushBox from throwing below.
    const bool brushSeen =
        frame.brushZone.has_value() && *frame.brushZone >= 0 && *frame.brushZone < kInactiveZone;
    if (brushSeen) {
        // Without a face, the brush is placed as if on a default head in the middle of the
        // picture.
        const PictureBox box = BrushBox(frame.face.value_or(ScriptedFace{}), *frame.brushZone, pictureWidth,
                                        pictureHeight, shownAspect);
        messages.push_back(
            {"OnROIDetection",
             nlohmann::json{{"points", {Short(box.x), Short(box.y), Short(box.width), Short(box.height)}}}
                 .dump()});
    }
    // Sent with or without a brush; without one the payload is "5".
    messages.push_back(
        {"OnPositionDetectedManaged", std::to_string(brushSeen ? *frame.brushZone : kInactiveZone)});
    messages.push_back({"OnBrushBorderState", brushSeen ? "AddonInImage" : "AddonOutOfImage"});
    messages.push_back({"OnFrequencyState", frame.speed});
    return messages;
}

std::vector<std::uint8_t> ScriptedChild::Draw(const ScriptedChildFrame& frame, int width, int height,
                                              float shownAspect) {
    // Also rejects a bad size before the buffer is sized from it.
    const double shownWidth = ShownWidth(width, height, shownAspect);
    Pixels pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        std::copy(kBackground.begin(), kBackground.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (frame.face) {
        const auto regions = frame.face->Regions(width, height, shownAspect);
        // Later shapes cover earlier ones: the head first, then eyes and mouth on it, and the
        // brush over them.
        FillHead(pixels, width, height, shownWidth, *frame.face);
        for (FaceRegion region : {FaceRegion::LeftEye, FaceRegion::RightEye}) {
            // The eye's centre follows the roll, while the ellipse itself is drawn upright,
            // filling the same box that Messages reports.
            FillEllipse(pixels, width, height, regions[static_cast<std::size_t>(region)], kEye);
        }
        FillEllipse(pixels, width, height, regions[static_cast<std::size_t>(FaceRegion::Mouth)], kMouth);
    }
    // The same test as in Messages, so the brush is drawn for exactly the frames that report a
    // brush region.
    if (frame.brushZone && *frame.brushZone >= 0 && *frame.brushZone < kInactiveZone) {
        FillBox(pixels, width, height,
                BrushBox(frame.face.value_or(ScriptedFace{}), *frame.brushZone, width, height, shownAspect),
                kBrush);
    }
    return pixels;
}

} // namespace platform
