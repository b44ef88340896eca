#include "core/localization/LocalizationChangeFont.h"

#include <stdexcept>
#include <string>

#include "core/localization/FontsConfig.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

// In 32-bit floats, as the factors are authored: 0.7 on size 10 gives 7.
int ScaledSize(float factor, int size) {
    const float scaled = factor * static_cast<float>(size);
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f)) {
        throw std::out_of_range("LocalizationChangeFont: size factor " + std::to_string(factor) +
                                " gives no font size");
    }
    return static_cast<int>(scaled);
}

} // namespace

void LocalizationChangeFont::Awake() {
    auto* text = Object().GetComponent<engine::Text>();
    const auto* item = Object().GetComponent<LocalizedTextItem>();
    if (text == nullptr || item == nullptr) {
        throw std::logic_error("LocalizationChangeFont on '" + Name() +
                               "' needs a text element and a LocalizedTextItem on its object");
    }
    textComponent_ = text->WeakFromThis<engine::Text>();
    resizeFont_ = item->ResizeFont;
    originalSize_ = text->fontSize;
}

void LocalizationChangeFont::OnEnable() {
    StartRoutine(ChangeFontTimed());
}

void LocalizationChangeFont::ChangeFont() {
    // A destroyed component would leave its routine without an owner to stop it.
    if (!IsDestroyed() && Object().ActiveInHierarchy()) {
        StartRoutine(ChangeFontTimed());
    }
}

engine::Routine LocalizationChangeFont::ChangeFontTimed() {
    co_await engine::WaitForEndOfFrame();
    const LanguageManager* manager = LanguageManager::Instance();
    engine::Text* text = textComponent_.lock().get(); // owned by the object, which outlives this
    if (manager == nullptr || text == nullptr || text->IsDestroyed()) {
        co_return; // no language to follow, or no text left to change
    }
    if (!manager->FontTable()) {
        throw std::logic_error("LocalizationChangeFont: the language manager has no font configuration");
    }
    const ELanguage language = manager->CurrentLanguage();
    auto style = manager->FontTable()->GetFontStyle(text->font.get(), language);
    if (!style) {
        co_return;
    }
    if (resizeFont_) {
        // The flag stays when leaving Chinese, so every visit to Chinese scales again.
        text->fontSize =
            language == ELanguage::CHI ? ScaledSize(style->sizeFactor, originalSize_) : originalSize_;
    }
    text->font = style->font;
}

} // namespace Havlora
