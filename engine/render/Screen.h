#pragma once

#include "engine/render/Texture2D.h"

namespace engine {

// How the app asks the display to be turned, in the engine's numbering.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The display: its size and the pixels of the current frame. Nothing draws here on a desktop
// build, so tests paint the frame themselves; screenshots read it.
class Screen {
public:
    Screen(int width, int height);

    int Width() const { return frame_.Width(); }
    int Height() const { return frame_.Height(); }
    // New size; the frame starts black and the safe area is the whole screen.
    void SetSize(int width, int height);

    // The part of the screen, in pixels from the bottom-left corner, that no notch or rounded
    // corner covers; the whole screen unless the phone says otherwise.
    const Rect& SafeArea() const { return safeArea_; }
    void SetSafeArea(const Rect& area) { safeArea_ = area; }

    // The orientation last asked for; Portrait until then.
    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    // Whether the display stays lit however long nobody touches it; it may dim and sleep until
    // asked otherwise.
    bool NeverSleeps() const { return neverSleeps_; }
    void SetNeverSleep(bool value) { neverSleeps_ = value; }
    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool value) { fullScreen_ = value; }

    Texture2D& Frame() { return frame_; }
    const Texture2D& Frame() const { return frame_; }
    // Replaces the frame; the screen takes its size (a new size resets the safe area).
    void SetFrame(Texture2D frame);

private:
    Texture2D frame_;
    Rect safeArea_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool neverSleeps_ = false;
    bool fullScreen_ = false;
};

} // namespace engine
