/*
 * Keeps a running average of the frame time and draws it as text. Update feeds the average each
 * frame, and OnGUI draws what Label makes of it, skipping the drawing while there is no text or no
 * screen service.
 */
#include "app/secret/FpsDrawer.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/render/GUI.h"
#include "engine/render/Screen.h"

namespace TovixApp {

std::string FpsDrawer::Label() const {
    // Written as a negation so that NaN is turned away along with zero, before the division below.
    if (!(deltaTime_ > 0)) {
        return {};
    }
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime_ * 1000.0f, 1.0f / deltaTime_);
}

// On a 1000 by 2000 screen the label starts at x 750 and is 40 pixels high, the same as FontSize
// gives.
engine::Rect FpsDrawer::LabelRect(int screenWidth, int screenHeight) {
    return engine::Rect{0.75f * static_cast<float>(screenWidth), 0, static_cast<float>(screenWidth / 2),
                        static_cast<float>(2 * screenHeight / 100)};
}

// Each frame closes a tenth of the gap: from 0, two frames of 20 ms give 2 ms and then 3.8 ms.
void FpsDrawer::Update() {
    // Real time: a paused game still shows how fast frames come.
    deltaTime_ += (GetEngine().GetTime().unscaledDeltaTime - deltaTime_) * Smoothing;
}

void FpsDrawer::OnGUI() {
    const std::string text = Label();
    if (text.empty()) {
        return;
    }
    const auto screen = GetEngine().Services().TryResolve<engine::Screen>();
    if (!screen) {
        return;
    }
    const engine::GUIStyle style{.fontSize = FontSize(screen->Height()),
                                 .alignment = engine::TextAnchor::UpperLeft,
                                 .textColor = engine::Color{0, 0, 0.5f, 1}};
    engine::GUI::Label(*screen, LabelRect(screen->Width(), screen->Height()), text, style);
}

} // namespace TovixApp
