/*
 * Software painter that blends a laid-out UI tree into a texture, pixel by pixel. For each visited
 * object, PaintElement decides what is shown and hands it to DrawImage, DrawTexture or DrawText.
 * Their drawing ends in Cover, which maps pixel centres back into the element's own frame and asks
 * a shade function for the colour there. PaintLines joins this path at DrawLines, with lines the
 * caller has laid out. Blending reads what is already in the target, so the order of calls decides
 * what ends up on top.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Frame = CanvasLayout::Frame;

// A box in an element's own frame: [x0, x1) x [y0, y1).
struct Box {
    // The upper sides are excluded, so of two boxes sharing an edge only one takes a pixel centre
    // lying on it.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(Vector2 p) const { return p.x >= x0 && p.y >= y0 && p.x < x1 && p.y < y1; }
};

// Stands for a clip side that sets no limit; intersecting it with a glyph's box leaves the glyph's
// own side.
constexpr float Unbounded = std::numeric_limits<float>::infinity();

void Blend(Texture2D& target, int x, int y, Color source) {
    // Written as a negation so that a NaN alpha is dropped too.
    if (!(source.a > 0)) {
        return;
    }
    if (source.a >= 1) {
        target.SetPixel(x, y, Color{source.r, source.g, source.b, 1});
        return;
    }
    const Color under = target.GetPixel(x, y);
    const float a = source.a;
    // Source over target: red at alpha 0.25 over opaque black gives red 0.25 and alpha 0.25 + 0.75
    // = 1.
    target.SetPixel(x, y,
                    Color{source.r * a + under.r * (1 - a), source.g * a + under.g * (1 - a),
                          source.b * a + under.b * (1 - a), a + under.a * (1 - a)});
}

// Blends shade(local point) into every target pixel whose centre maps inside both boxes.
template <class Shade>
void Cover(Texture2D& target, const Frame& frame, const Box& box, const Box& clip, Shade&& shade) {
    const Box inside{std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
                     std::min(box.y1, clip.y1)};
    // The negated test also rejects NaN sides, and Inverse below needs an invertible frame.
    if (!(inside.x0 < inside.x1 && inside.y0 < inside.y1) || !frame.Invertible()) {
        return;
    }
    // Under rotation any corner can be the outermost one, so the target bounds are taken over all
    // four.
    const std::array<Vector2, 4> corners{
        frame.Apply({inside.x0, inside.y0}), frame.Apply({inside.x0, inside.y1}),
        frame.Apply({inside.x1, inside.y1}), frame.Apply({inside.x1, inside.y0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Converting a non-finite float to int is undefined, so such bounds are rejected before the
    // casts.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
        return;
    }
    // Clamping while still a float keeps far-off values within int range and the loops within the
    // target: bounds of -3.2 and 10.4 become pixels 0 up to, but not including, 11.
    const auto clampTo = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    const int left = clampTo(std::floor(minX), target.Width());
    const int right = clampTo(std::ceil(maxX), target.Width());
    const int bottom = clampTo(std::floor(minY), target.Height());
    const int top = clampTo(std::ceil(maxY), target.Height());
    const Frame toLocal = frame.Inverse();
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            // The half step samples the pixel's centre. The bounds of a turned rectangle also hold
            // pixels outside it, which the Contains test drops.
            const Vector2 local = toLocal.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (inside.Contains(local)) {
                Blend(target, x, y, shade(local));
            }
        }
    }
}

Color Tinted(Color c, Color tint, float alpha) {
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// The texture pixel under a point of a rectangle it is stretched over; both keep their rows from
// the bottom, as the local frame runs.
Color Sample(const Texture2D& texture, Vector2 local, Vector2 size) {
    // Nearest pixel, without filtering: at x 60 of a width of 100, a texture 4 wide gives 2.4, so
    // column 2. The clamp keeps a result rounded up to the full width on the last column.
    const int u = std::clamp(static_cast<int>(local.x / size.x * static_cast<float>(texture.Width())), 0,
                             texture.Width() - 1);
    const int v = std::clamp(static_cast<int>(local.y / size.y * static_cast<float>(texture.Height())), 0,
                             texture.Height() - 1);
    return texture.GetPixel(u, v);
}

void DrawTexture(Texture2D& target, const Frame& frame, Vector2 size, const Texture2D* texture, Color tint,
                 float alpha) {
    if (size.x <= 0 || size.y <= 0 ||
        (texture != nullptr && (texture->Width() <= 0 || texture->Height() <= 0))) {
        return;
    }
    const Box box{0, 0, size.x, size.y};
    // The box serves as its own clip. Without a texture, white times the tint leaves the flat
    // tint.
    Cover(target, frame, box, box, [&](Vector2 local) {
        return texture == nullptr ? Tinted(Color::White(), tint, alpha)
                                  : Tinted(Sample(*texture, local, size), tint, alpha);
    });
}

float Degrees(float dy, float dx) {
    const float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265358979f;
    // atan2 returns -180 to 180; lifting the negatives by a turn makes straight down 270 instead
    // of -90.
    return degrees < 0 ? degrees + 360 : degrees;
}

float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 until a turn is added, giving 270.
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

int OriginOf(int origin, int count) {
    // The remainder of a negative number is negative or zero, so -1 of 4 gives -1, then 3. Every
    // origin thus becomes a valid index into the tables below.
    return ((origin % count) + count) % count;
}

// Whether the point (u, v), as fractions of the rectangle, is in the filled part.
bool InFill(const Image& image, float u, float v) {
    const float amount = image.FillAmount();
    // The radial test at the end is inclusive, so without this exit an amount of 0 would still
    // show points exactly on the start edge.
    if (amount <= 0) {
        return false;
    }
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        // Origin 1 measures from the far side: at u = 0.8 the distance is 0.2, which an amount of
        // 0.25 fills.
        return OriginOf(image.fillOrigin, 2) == 0 ? u < amount : 1 - u < amount;
    case FillMethod::Vertical:
        return OriginOf(image.fillOrigin, 2) == 0 ? v < amount : 1 - v < amount;
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
        break;
    }
    // Each radial fill sweeps about a centre from a start direction; angles anticlockwise from
    // the right, in the rectangle's fractions scaled so the swept area is a unit square or half.
    struct Sweep {
        Vector2 centre;
        Vector2 extent;
        float clockwiseStart;
        float anticlockwiseStart;
    };
    float span = 360;
    Sweep sweep{};
    if (image.fillMethod == FillMethod::Radial90) {
        // Corners in the order bottom left, top left, top right, bottom right. From the bottom
        // left one the rectangle spans directions 0 to 90, so a clockwise sweep starts at 90 and
        // an anticlockwise one at 0.
        static constexpr std::array<Sweep, 4> corners{{{{0, 0}, {1, 1}, 90, 0},
                                                       {{0, 1}, {1, 1}, 0, 270},
                                                       {{1, 1}, {1, 1}, 270, 180},
                                                       {{1, 0}, {1, 1}, 180, 90}}};
        span = 90;
        sweep = corners[static_cast<std::size_t>(OriginOf(image.fillOrigin, 4))];
    } else if (image.fillMethod == FillMethod::Radial180) {
        // Centres at the middle of the bottom, left, top and right sides. The extent is halved
        // only along the side that holds the centre.
        static constexpr std::array<Sweep, 4> sides{{{{0.5f, 0}, {0.5f, 1}, 180, 0},
                                                     {{0, 0.5f}, {1, 0.5f}, 90, 270},
                                                     {{0.5f, 1}, {0.5f, 1}, 0, 180},
                                                     {{1, 0.5f}, {1, 0.5f}, 270, 90}}};
        span = 180;
        sweep = sides[static_cast<std::size_t>(OriginOf(image.fillOrigin, 4))];
    } else {
        // Up, right, down and left. A full turn begins at the same direction whichever way it
        // runs.
        static constexpr std::array<float, 4> starts{90, 0, 270, 180};
        const float start = starts[static_cast<std::size_t>(OriginOf(image.fillOrigin, 4))];
        sweep = {{0.5f, 0.5f}, {0.5f, 0.5f}, start, start};
    }
    // For a full clockwise fill from the top with amount 0.25, the point (0.75, 0.75) lies at 45
    // degrees and is swept after 45 of the 90 allowed, so it shows. The point (0.25, 0.75) lies at
    // 135, wraps from -45 to 315 and stays out.
    const float angle = Degrees((v - sweep.centre.y) / sweep.extent.y, (u - sweep.centre.x) / sweep.extent.x);
    const float swept = image.fillClockwise ? Wrap360(sweep.clockwiseStart - angle)
                                            : Wrap360(angle - sweep.anticlockwiseStart);
    return swept <= amount * span;
}

void DrawImage(Texture2D& target, const Frame& frame, Vector2 size, const Image& image, float alpha) {
    const Texture2D* texture = image.sprite ? image.sprite->Texture().get() : nullptr;
    if (image.type == ImageType::Simple) {
        DrawTexture(target, frame, size, texture, image.color, alpha);
        return;
    }
    if (size.x <= 0 || size.y <= 0 ||
        (texture != nullptr && (texture->Width() <= 0 || texture->Height() <= 0))) {
        return;
    }
    const Box box{0, 0, size.x, size.y};
    // The fill is tested in fractions while Sample still gets the full size, so a partial fill
    // cuts the picture off instead of squeezing it.
    Cover(target, frame, box, box, [&](Vector2 local) {
        if (!InFill(image, local.x / size.x, local.y / size.y)) {
            return Color{};
        }
        return texture == nullptr ? Tinted(Color::White(), image.color, alpha)
                                  : Tinted(Sample(*texture, local, size), image.color, alpha);
    });
}

// One code point of UTF-8 at `i`, moving `i` past it; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xC3 is 110 in its top three bits, so 2. A stray
    // continuation byte matches no case and gives 0.
    std::size_t length = lead < 0x80U            ? 1
                         : (lead >> 5U) == 0x6U  ? 2
                         : (lead >> 4U) == 0xEU  ? 3
                         : (lead >> 3U) == 0x1EU ? 4
                                                 : 0;
    if (length == 0 || i + length > s.size()) {
        // Only one byte is consumed on a broken sequence, here and in the loop below, so callers
        // still advance and a valid character right after it is not swallowed.
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits, five for length 2. For C3 A9 that is 3, and
    // joining the low six bits of A9 (0x29) gives 0xE9.
    char32_t code = length == 1 ? lead : lead & (0xFFU >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0U) != 0x80U) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6U) | (byte(i + k) & 0x3FU);
    }
    i += length;
    return code;
}

void DrawLines(Texture2D& target, const Frame& frame, Vector2 size, const Text::Layout& layout,
               const std::string& family, TextAnchor alignment, Color textColour, float alpha) {
    if (!frame.Invertible()) {
        return;
    }
    const float scale = frame.Scale();
    if (layout.lines.empty() || layout.fontSize <= 0 || !std::isfinite(scale) || !(scale > 0)) {
        return;
    }
    FontRasterizer& fonts = FontRasterizer::Shared();
    fonts.Trim();
    // Glyphs are rasterized near their size in the target and scaled back by `unit`: font size 20
    // under scale 2 uses 40 pixels and a unit of 0.5. When the clamp limits the pixels, the unit
    // makes up for it and the text keeps its laid-out size.
    const float wanted = static_cast<float>(layout.fontSize) * scale;
    const int pixels = static_cast<int>(
        std::lround(std::clamp(wanted, 1.0f, static_cast<float>(FontRasterizer::MaxPixelSize))));
    // Layout units per glyph pixel.
    const float unit = static_cast<float>(layout.fontSize) / static_cast<float>(pixels);
    FontRasterizer::LineMetrics metrics;
    if (!fonts.GetLineMetrics(family, pixels, metrics)) {
        return;
    }
    const std::string& shown = layout.shown.shown;
    const auto& runs = layout.shown.colours;
    const int anchor = static_cast<int>(alignment);
    // Relies on TextAnchor's numeric values going row by row from the top, three columns each: 5
    // is row 1, column 2, so middle right.
    const int row = anchor / 3;
    const int column = anchor % 3;
    const float blockHeight = static_cast<float>(layout.lines.size()) * layout.lineHeight;
    // Heights grow upwards, so this is the block's upper edge: a 40 high block in a 100 high
    // rectangle starts at 100, 70 or 40.
    const float blockTop = row == 0 ? size.y : row == 1 ? (size.y + blockHeight) / 2 : blockHeight;
    const float faceHeight = (metrics.ascender - metrics.descender) * unit;
    const Box clip{size.x > 0 ? 0 : -Unbounded, size.y > 0 ? 0 : -Unbounded, size.x > 0 ? size.x : Unbounded,
                   size.y > 0 ? size.y : Unbounded};
    // Kept across lines and never moved back, which relies on the runs and the lines both being in
    // text order.
    std::size_t run = 0;
    for (std::size_t line = 0; line < layout.lines.size(); ++line) {
        const auto [begin, end] = layout.lines[line];
        const float lineTop = blockTop - static_cast<float>(line) * layout.lineHeight;
        // The face is centred in its line: with line height 24, face height 20 and a scaled
        // ascender of 15, the baseline lies 2 + 15 = 17 below the line's top.
        const float baseline = lineTop - (layout.lineHeight - faceHeight) / 2 - metrics.ascender * unit;
        float width = 0;
        // Measures the line first, because squeeze and alignment need its full width before the
        // first glyph is placed. Missing glyphs add nothing here and are skipped when drawing, so
        // both passes agree.
        for (std::size_t i = begin; i < end;) {
            if (const auto* glyph = fonts.GetGlyph(family, NextCodePoint(shown, i), pixels)) {
                width += glyph->advance * unit;
            }
        }
        const float squeeze = size.x > 0 && width > size.x ? size.x / width : 1;
        const float drawn = width * squeeze;
        // At zero width a centred line starts at -drawn / 2 and a right-aligned one at -drawn, so
        // it is placed about the rectangle's x origin.
        float pen = column == 0 ? 0 : column == 1 ? (size.x - drawn) / 2 : size.x - drawn;
        for (std::size_t i = begin; i < end;) {
            // The byte offset is kept before decoding moves `i`, since the colour runs are matched
            // by where a character begins.
            const std::size_t at = i;
            const FontRasterizer::Glyph* glyph = fonts.GetGlyph(family, NextCodePoint(shown, i), pixels);
            if (glyph == nullptr) {
                continue;
            }
            while (run < runs.size() && runs[run].end <= at) {
                ++run;
            }
            // A character before the next run, or after the last one, falls back to the text's own
            // colour.
            const Color colour = run < runs.size() && runs[run].begin <= at ? runs[run].color : textColour;
            // A glyph without a bitmap, such as a space, draws nothing but still moves the pen
            // below.
            if (glyph->width > 0 && glyph->height > 0) {
                const float x0 = pen + static_cast<float>(glyph->left) * unit * squeeze;
                const float x1 = x0 + static_cast<float>(glyph->width) * unit * squeeze;
                const float y1 = baseline + static_cast<float>(glyph->top) * unit;
                const float y0 = y1 - static_cast<float>(glyph->height) * unit;
                Cover(target, frame, Box{x0, y0, x1, y1}, clip, [&](Vector2 local) {
                    const int u = std::clamp(
                        static_cast<int>((local.x - x0) / (x1 - x0) * static_cast<float>(glyph->width)), 0,
                        glyph->width - 1);
                    // Glyph rows run from the top down while local y grows upwards, so the row is
                    // measured from y1.
                    const int v = std::clamp(
                        static_cast<int>((y1 - local.y) / (y1 - y0) * static_cast<float>(glyph->height)), 0,
                        glyph->height - 1);
                    // Coverage from 0 to 255 scales the alpha, which gives glyphs their soft
                    // edges.
                    const float coverage =
                        static_cast<float>(glyph->coverage[static_cast<std::size_t>(v * glyph->width + u)]) /
                        255.0f;
                    return Color{colour.r, colour.g, colour.b, colour.a * alpha * coverage};
                });
            }
            pen += glyph->advance * unit * squeeze;
        }
    }
}

void DrawText(Texture2D& target, const Frame& frame, Vector2 size, const Text& text, float alpha) {
    if (text.text.empty() || !frame.Invertible()) {
        return;
    }
    DrawLines(target, frame, size, text.LayOut(), text.font ? text.font->Name() : std::string(),
              text.alignment, text.color, alpha);
}

void PaintElement(Texture2D& target, const SceneObject& object, const Frame& frame, Vector2 size) {
    const auto* image = object.GetComponent<Image>();
    const auto* raw = object.GetComponent<RawImage>();
    const auto* text = object.GetComponent<Text>();
    const bool showsImage = image != nullptr && image->IsActiveAndEnabled();
    // A RawImage needs a texture to show, whereas an Image without a sprite still paints its flat
    // colour.
    const bool showsRaw = raw != nullptr && raw->IsActiveAndEnabled() && raw->texture;
    const bool showsText = text != nullptr && text->IsActiveAndEnabled() && !text->text.empty();
    if (!showsImage && !showsRaw && !showsText) {
        return;
    }
    // Read only once something is known to show, as it climbs all the way up the ancestors.
    const float alpha = CanvasGroup::EffectiveAlpha(object);
    if (!(alpha > 0)) {
        return;
    }
    if (showsImage) {
        DrawImage(target, frame, size, *image, alpha);
    }
    if (showsRaw) {
        DrawTexture(target, frame, size, raw->texture.get(), raw->color, alpha);
    }
    if (showsText) {
        DrawText(target, frame, size, *text, alpha);
    }
}

} // namespace

void CanvasPainter::PaintOver(Texture2D& target, const SceneObject& canvas,
                              const CanvasLayout::Frame& canvasFrame, const Painted& painted) {
    const auto* rect = canvas.GetComponent<RectTransform>();
    // The walk tests the active state of children but not of its root, so the root is checked
    // here, ancestors included.
    if (rect == nullptr || !canvas.ActiveInHierarchy()) {
        return;
    }
    CanvasLayout::ForEach(canvas, canvasFrame, rect->RectSize(),
                          [&](const SceneObject& object, const Frame& frame, Vector2 size) {
                              PaintElement(target, object, frame, size);
                              // Called for each visited object, even one that drew nothing because
                              // it has no graphic or is fully faded.
                              if (painted) {
                                  painted(object);
                              }
                          });
}

void CanvasPainter::PaintLines(Texture2D& target, const CanvasLayout::Frame& frame, Vector2 size,
                               const Text::Layout& layout, const std::string& fontFamily,
                               TextAnchor alignment, Color color) {
    // No scene object is involved, so no CanvasGroup can fade these lines and the alpha is 1.
    DrawLines(target, frame, size, layout, fontFamily, alignment, color, 1);
}

Texture2D CanvasPainter::Paint(const SceneObject& canvas, Color background) {
    const auto* rect = canvas.GetComponent<RectTransform>();
    const Vector2 size = rect == nullptr ? Vector2{} : rect->RectSize();
    // A width of 99.6 becomes 100 pixels, and a negative size becomes an empty picture.
    const int width = std::max(0, static_cast<int>(std::lround(size.x)));
    const int height = std::max(0, static_cast<int>(std::lround(size.y)));
    Texture2D picture(width, height, TextureFormat::RGBA32, false);
    // The background must be in place before painting, since translucent pixels blend with it.
    // Both sides are widened before multiplying so the count is not computed in int.
    picture.SetPixels(
        std::vector<Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background));
    PaintOver(picture, canvas, Frame{});
    return picture;
}

} // namespace engine
