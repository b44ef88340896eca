/*
 * Plays the success fade frame by frame, driving three graphics from one progress value while each
 * follows its own alpha range.
 */
#include "app/onboarding/BrushFader.h"

#include <algorithm>
#include <string>

#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

float Lerp(float from, float to, float t) {
    // Clamping t keeps the alpha within its two ends; from 0.5 to 0 at t = 0.4 it gives 0.3.
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

template <class Graphic>
void SetAlpha(const engine::ComponentHandle<Graphic>& graphic, float alpha) {
    if (const auto shown = graphic.lock()) {
        shown->color.a = alpha;
    }
}

} // namespace

void BrushFader::UpdateAlpha(float progress) {
    SetAlpha(CompleteToothbrush, Lerp(0, 1, progress));
    SetAlpha(BrushOutline, Lerp(0.5f, 0, progress));
    SetAlpha(CameraFeed, Lerp(1, 0, progress));
}

engine::Routine BrushFader::FadeInCompleteToothbrush() {
    if (const auto instructions = InstructionsText.lock()) {
        instructions->text.clear();
    }
    if (const auto title = TitleText.lock()) {
        title->SetID(SuccessTitleKey);
    }
    float progress = 0;
    while (progress < fadeDuration) {
        UpdateAlpha(progress / fadeDuration);
        co_await engine::NextFrame();
        progress += GetEngine().GetTime().deltaTime;
    }
    // The loop leaves once progress reaches fadeDuration, without drawing that last step, so the
    // exact end state is set here.
    UpdateAlpha(1);
    co_await engine::WaitForSeconds(messageDisplayDuration);
}

} // namespace TovixApp
