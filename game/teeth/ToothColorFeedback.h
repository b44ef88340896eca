#pragma once

#include "core/utils/ComponentTools.h"
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "game/teeth/ToothFeedback.h"

namespace Havlora {

struct ToothColorFeedbackFields {
    engine::Color NormalColor = engine::Color::White();
    engine::Color ActiveColor = engine::Color::White();
    engine::Color BrushingColor = engine::Color::White();
    engine::Color CompletingColor = engine::Color::White();
    engine::Color WrongColor = engine::Color::White(); // kept for the templates; never shown
};

// Tints the tooth's picture with the colour of its zone's state.
class ToothColorFeedback
    : public TovixCore::Copyable<ToothColorFeedback, ToothColorFeedbackFields, ToothFeedback> {
public:
    void OnNormalBegin(const Info& info) override;
    void OnActiveBegin(const Info& info) override;
    void OnBrushingBegin(const Info& info) override;
    void OnCompletingBegin(const Info& info) override;

    // The colour now shown: the one given, or NormalColor when there is no image to tint.
    engine::Color ChangeTeethColor(const engine::Color& color);

    // The raw image on this object, found once when the component is made.
    engine::RawImage* ToothImage() const;

protected:
    void Awake() override;

private:
    engine::ComponentHandle<engine::RawImage> toothImage_;
};

} // namespace Havlora
