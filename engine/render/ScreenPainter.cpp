/*
 * Turns a frame black and paints the canvases of an engine's root objects over it, lowest sorting
 * order first. The public Paint calls use no overlay, while PaintFrame, which a Screen calls for a
 * pending painting, passes the painter's own. They all end in the last Paint, which takes its
 * order from CanvasRoots.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<const SceneObject*> ScreenPainter::CanvasRoots(const Engine& engine) {
    std::vector<const SceneObject*> roots;
    const auto collect = [&](const Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (!root->ActiveSelf() || root->IsDestroyed()) {
                continue;
            }
            if (const auto* canvas = root->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
                roots.push_back(root.get());
            }
        }
    };
    for (const auto& scene : engine.Scenes().Loaded()) {
        collect(*scene);
    }
    // Collected last, so with the stable sort a persistent canvas lies over a loaded scene's
    // canvas of equal sorting order.
    collect(engine.Scenes().Persistent());
    // The comparison uses the canvas without a null check, which holds because collect only keeps
    // roots that have one.
    std::stable_sort(roots.begin(), roots.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    return roots;
}

void ScreenPainter::Paint(const Engine& engine, Screen& screen) {
    // Frame() first runs a painting that is still pending and uses it up; this painting then
    // covers the result.
    Paint(engine, screen.Frame());
}

void ScreenPainter::PaintFrame(Texture2D& frame) {
    Paint(engine_, frame, overlay_);
}

void ScreenPainter::Paint(const Engine& engine, Texture2D& frame) {
    Paint(engine, frame, {});
}

void ScreenPainter::Paint(const Engine& engine, Texture2D& frame, const Overlay& overlay) {
    // Black, written in place: a frame is large, and a painting that allocates its size each
    // time would cost a copy of it.
    const int bytes = BytesPerPixel(frame.Format());
    // Room for the widest format; EncodePixel fills only the first three bytes for RGB24, and only
    // those are copied.
    std::uint8_t black[4];
    EncodePixel(black, frame.Format(), Color32{0, 0, 0, 255});
    const auto data = frame.WritableRawData();
    for (std::size_t i = 0; i + static_cast<std::size_t>(bytes) <= data.size();
         i += static_cast<std::size_t>(bytes)) {
        std::copy_n(black, bytes, data.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const Vector2 screenSize{static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
    for (const SceneObject* root : CanvasRoots(engine)) {
        const auto* rect = root->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // An empty overlay is passed on as an empty callback instead of being wrapped, since
        // calling an empty std::function throws.
        CanvasPainter::PaintOver(
            frame, *root, CanvasLayout::RootOnScreen(rect->RectSize(), screenSize),
            overlay ? CanvasPainter::Painted([&](const SceneObject& element) { overlay(element, frame); })
                    : CanvasPainter::Painted());
    }
}

} // namespace engine
