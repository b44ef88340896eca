#pragma once

#ifndef TOVIX_TESTER_BUILD
#error "FpsDrawer is built only into tester builds (TOVIX_TESTER_BUILD); check TovixApp::TesterBuild first"
#endif

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// The testers' frame-rate overlay: the smoothed frame time and frame rate in the top right
// corner of the screen bound in the engine's services.
class FpsDrawer : public engine::Component {
public:
    static constexpr float Smoothing = 0.1f;

    // The smoothed frame time in seconds; 0 until a frame has taken time.
    float DeltaTime() const { return deltaTime_; }
    // "20.0 ms (50 fps)"; empty until a frame has taken time, as no rate is known before.
    std::string Label() const;

    // Where the label goes on a screen of that size, in pixels from the top-left, and its size.
    static engine::Rect LabelRect(int screenWidth, int screenHeight);
    static int FontSize(int screenHeight) { return 2 * screenHeight / 100; }

protected:
    void Update() override;
    void OnGUI() override;

private:
    float deltaTime_ = 0;
};

} // namespace TovixApp
