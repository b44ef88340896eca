#pragma once

#include <string>

#include "core/localization/LocalizedItem.h"
#include "engine/Forward.h"

namespace Havlora {

class LocalizationChangeFont;

// Fills the UI text on its object with the translation of its identifier, lays it out for the
// language (Chinese: no best fit, its own line spacing) and has the font swapper beside it give
// the text the font family of the language.
class LocalizedTextItem : public LocalizedItem<engine::Text, std::string> {
public:
    explicit LocalizedTextItem(std::string id = {});

    // Strip one pair of enclosing double quotes from the translation.
    bool ignoreQuotes = true;
    // Translate when the item starts.
    bool localizeInStart = true;
    // Let the font swapper scale the font size for Chinese; read when the swapper is made.
    bool ResizeFont = false;
    // Line spacing while the language is CHI.
    float CustomLineSpace = 1.1f;

    // The translation as shown, for components that show the text themselves. Every read asks
    // the font swapper on this object (added when missing) for a font check at the end of the
    // frame.
    std::string LocalizationValue();
    // The language's layout: in CHI best fit off and CustomLineSpace; otherwise the spacing and
    // best fit the element had when it was found.
    void CustomizeField();

    void UpdateItemTraduction() override;
    std::string GetItemTraduction() override;

    float LineSpacingOrigin() const { return lineSpacingOrigin_; }
    bool BestFitOrigin() const { return bestFitOrigin_; }

protected:
    void SetupAttachedComponent(engine::Text& component) override;
    void Start() override;

private:
    LocalizationChangeFont& FontSwapper();

    float lineSpacingOrigin_ = 1;
    bool bestFitOrigin_ = false;
    engine::ComponentHandle<LocalizationChangeFont> localizationChangeFont_;
};

} // namespace Havlora
