#pragma once

#include "engine/Forward.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Sits beside a localized UI text and gives it the font family its language needs: the Chinese
// counterpart of its font in CHI, the Latin one otherwise, swapped at the end of the frame in
// which it was asked for. With the text item's ResizeFont set it also scales the size for
// Chinese. Needs a text element and a LocalizedTextItem on its object when it wakes.
class LocalizationChangeFont : public engine::Component {
public:
    // Asks for a swap at the end of this frame while the object is active; several requests
    // swap once, as the later ones find the font already right.
    void ChangeFont();
    // The swap, after waiting for the end of the frame.
    engine::Routine ChangeFontTimed();

    bool ResizeFont() const { return resizeFont_; }
    int OriginalSize() const { return originalSize_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool resizeFont_ = false;
    int originalSize_ = 0;
    engine::ComponentHandle<engine::Text> textComponent_;
};

} // namespace Havlora
