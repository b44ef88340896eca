#pragma once

#include <functional>
#include <vector>

#include "engine/render/Screen.h"

namespace engine {

class Engine;
class SceneObject;
class Texture2D;

// Paints an engine's interface into a screen's frame, as the display would show it: the frame
// turns black, then every active root object with an enabled Canvas and a RectTransform is
// painted over the whole frame (its rectangle stretched to the frame's size), in canvas order.
// The engine paints its bound screen at the end of a frame that asked for it (see Engine::Tick),
// through its own painter, with that painter's overlay.
class ScreenPainter final : public Screen::FramePainter {
public:
    explicit ScreenPainter(const Engine& engine) : engine_(engine) {}

    static void Paint(const Engine& engine, Screen& screen);
    static void Paint(const Engine& engine, Texture2D& frame);

    // The active root objects with an enabled Canvas, in every loaded scene then the persistent
    // one, ordered by sorting order (stable): the order they are painted in, the last on top.
    static std::vector<const SceneObject*> CanvasRoots(const Engine& engine);

    // Drawn in every frame this painter paints, right after each element is painted and under what
    // is painted after it: what the platform's renderer shows with the interface, such as the face
    // objects of the AR items over the camera picture, below the buttons. Empty: nothing.
    using Overlay = std::function<void(const SceneObject& element, Texture2D& frame)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    void PaintFrame(Texture2D& frame) override;

private:
    static void Paint(const Engine& engine, Texture2D& frame, const Overlay& overlay);

    const Engine& engine_;
    Overlay overlay_;
};

} // namespace engine
