#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Canvas point = (a x + b y + c, d x + e y + f), from a rectangle's own frame whose origin is
// its bottom-left corner.
struct Affine {
    float a = 1, b = 0, c = 0;
    float d = 0, e = 1, f = 0;

    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.d, a * o.b + b * o.e, a * o.c + b * o.f + c,
                d * o.a + e * o.d, d * o.b + e * o.e, d * o.c + e * o.f + f};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    // Zero scale collapses the rectangle; the caller skips it.
    bool Invertible() const { return std::abs(a * e - b * d) > 1e-12f; }
    Affine Inverse() const {
        const float det = a * e - b * d;
        const float ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
        return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
    }
};

Affine Translate(Vector2 t) {
    return {1, 0, t.x, 0, 1, t.y};
}

Affine RotateScale(float degrees, Vector2 scale) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * scale.x, -s * scale.y, 0, s * scale.x, c * scale.y, 0};
}

void Blend(Texture2D& target, int x, int y, Color source) {
    if (source.a <= 0) {
        return;
    }
    const Color under = target.GetPixel(x, y);
    const float a = std::min(source.a, 1.0f);
    target.SetPixel(x, y,
                    Color{source.r * a + under.r * (1 - a), source.g * a + under.g * (1 - a),
                          source.b * a + under.b * (1 - a), a + under.a * (1 - a)});
}

void DrawImage(Texture2D& target, const Affine& frame, Vector2 size, const RawImage& image) {
    const Texture2D& texture = *image.texture;
    if (size.x <= 0 || size.y <= 0 || texture.Width() <= 0 || texture.Height() <= 0 || !frame.Invertible()) {
        return;
    }
    const std::array<Vector2, 4> corners{frame.Apply({0, 0}), frame.Apply({0, size.y}),
                                         frame.Apply({size.x, size.y}), frame.Apply({size.x, 0})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
        return;
    }
    const auto clampTo = [](float v, int limit) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
    };
    const int left = clampTo(std::floor(minX), target.Width());
    const int right = clampTo(std::ceil(maxX), target.Width());
    const int bottom = clampTo(std::floor(minY), target.Height());
    const int top = clampTo(std::ceil(maxY), target.Height());
    const Affine toLocal = frame.Inverse();
    const Color tint = image.color;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const Vector2 local = toLocal.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (local.x < 0 || local.y < 0 || local.x >= size.x || local.y >= size.y) {
                continue;
            }
            // Both textures keep their rows from the bottom, as the local frame runs.
            const int u = std::min(static_cast<int>(local.x / size.x * static_cast<float>(texture.Width())),
                                   texture.Width() - 1);
            const int v = std::min(static_cast<int>(local.y / size.y * static_cast<float>(texture.Height())),
                                   texture.Height() - 1);
            const Color c = texture.GetPixel(u, v);
            Blend(target, x, y, Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
}

void PaintTree(Texture2D& target, const SceneObject& object, const Affine& frame, Vector2 size) {
    if (const auto* image = object.GetComponent<RawImage>();
        image != nullptr && image->IsActiveAndEnabled() && image->texture) {
        DrawImage(target, frame, size, *image);
    }
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const Vector2 childSize = rect->RectSize();
        // The anchored position moves the pivot from the point the pivot picks between the anchors.
        const Vector2 reference{
            size.x * (rect->anchorMin.x + (rect->anchorMax.x - rect->anchorMin.x) * rect->pivot.x),
            size.y * (rect->anchorMin.y + (rect->anchorMax.y - rect->anchorMin.y) * rect->pivot.y)};
        const Vector2 pivotAt{reference.x + rect->anchoredPosition.x, reference.y + rect->anchoredPosition.y};
        const Affine childFrame =
            frame * Translate(pivotAt) *
            RotateScale(child->eulerAngles.z, {child->localScale.x, child->localScale.y}) *
            Translate({-rect->pivot.x * childSize.x, -rect->pivot.y * childSize.y});
        PaintTree(target, *child, childFrame, childSize);
    }
}

} // namespace

Texture2D CanvasPainter::Paint(const SceneObject& canvas, Color background) {
    const auto* rect = canvas.GetComponent<RectTransform>();
    const Vector2 size = rect == nullptr ? Vector2{} : rect->RectSize();
    const int width = std::max(0, static_cast<int>(std::lround(size.x)));
    const int height = std::max(0, static_cast<int>(std::lround(size.y)));
    Texture2D picture(width, height, TextureFormat::RGBA32, false);
    picture.SetPixels(
        std::vector<Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background));
    if (rect != nullptr && canvas.ActiveInHierarchy()) {
        PaintTree(picture, canvas, Affine{}, size);
    }
    return picture;
}

} // namespace engine
