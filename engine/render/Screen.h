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

// The display: its size and the pixels of the current frame. Bound in an engine's services, it
// is painted at the end of a frame that asked for it (see ScreenPainter); otherwise it keeps
// what it holds, so tests may paint the frame themselves. Screenshots read it.
class Screen {
public:
    // Whoever paints the frame on demand: the engine, for the end of a frame.
    class FramePainter {
    public:
        virtual void PaintFrame(Texture2D& frame) = 0;

    protected:
        ~FramePainter() = default;
    };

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

    // The pixels, rows from the bottom. A look while a painting is due paints first.
    Texture2D& Frame();
    const Texture2D& Frame() const;
    // Replaces the frame; the screen takes its size (a new size resets the safe area).
    void SetFrame(Texture2D frame);

    // Asks for the frame to be painted at the end of the engine's next (or current) frame; the
    // ask is used up by that painting.
    void RequestFrame() { frameRequested_ = true; }
    bool FrameRequested() const { return frameRequested_; }
    void ClearFrameRequest() { frameRequested_ = false; }
    // Painting at the end of every frame, as a desktop window showing the app would.
    void SetPaintEveryFrame(bool value) { paintEveryFrame_ = value; }
    bool PaintsEveryFrame() const { return paintEveryFrame_; }
    // Until the next look at the frame or the call with null, `painter` paints it before the
    // look; the painter must outlive that.
    void PaintOnFirstLook(FramePainter* painter) { pendingPainter_ = painter; }

private:
    void PaintIfDue() const;

    mutable Texture2D frame_;
    mutable FramePainter* pendingPainter_ = nullptr;
    bool frameRequested_ = false;
    bool paintEveryFrame_ = false;
    Rect safeArea_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool neverSleeps_ = false;
    bool fullScreen_ = false;
};

} // namespace engine
