#include "engine/render/Screen.h"

#include <utility>
#include <vector>

namespace engine {

Screen::Screen(int width, int height) : frame_(width, height, TextureFormat::RGBA32, false) {
    SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
    frame_.Reinitialize(width, height, TextureFormat::RGBA32, false);
    const std::vector<Color32> black(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                     Color32{0, 0, 0, 255});
    frame_.SetPixels32(black);
    safeArea_ = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::PaintIfDue() const {
    if (FramePainter* painter = std::exchange(pendingPainter_, nullptr)) {
        // What the frame shows is painted on demand; the frame is the screen's cache of it.
        painter->PaintFrame(frame_);
    }
}

Texture2D& Screen::Frame() {
    PaintIfDue();
    return frame_;
}

const Texture2D& Screen::Frame() const {
    PaintIfDue();
    return frame_;
}

void Screen::SetFrame(Texture2D frame) {
    const bool resized = frame.Width() != Width() || frame.Height() != Height();
    // The frame given is what the screen shows now: nothing is painted over it.
    pendingPainter_ = nullptr;
    frame_ = std::move(frame);
    if (resized) {
        safeArea_ = Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    }
}

} // namespace engine
