#pragma once

#include "engine/render/Texture2D.h"

namespace engine {

// The display: its size and the pixels of the current frame. Nothing draws here on a desktop
// build, so tests paint the frame themselves; screenshots read it.
class Screen {
public:
    Screen(int width, int height);

    int Width() const { return frame_.Width(); }
    int Height() const { return frame_.Height(); }
    // New size; the frame starts black.
    void SetSize(int width, int height);

    Texture2D& Frame() { return frame_; }
    const Texture2D& Frame() const { return frame_; }
    // Replaces the frame; the screen takes its size.
    void SetFrame(Texture2D frame);

private:
    Texture2D frame_;
};

} // namespace engine
