/*
 * Writes the app's version once at the start and opens web pages on request. The four page methods
 * differ only in their text identifier and share OpenLocalized, which looks up the address, checks
 * it and passes it to the engine. The colour variants wrap the same methods in an action given to
 * the text-link component that Start found on this object.
 */
#include "app/home/UIAbout.h"

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "bridge/pictures/Uri.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationTextTable.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace TovixApp {

using Havlora::MobileDebugView;

void UIAbout::Start() {
    if (auto* link = Object().GetComponent<LaunchActionByClickedColor>()) {
        clickTextByColor = link->WeakFromThis<LaunchActionByClickedColor>();
    }
    if (auto text = versionText.lock()) {
        text->text = VersionPrefix + GetEngine().ApplicationVersion();
    }
}

bool UIAbout::IsOpenableAddress(const std::string& text) {
    const Uri uri(text);
    return uri.IsAbsoluteUri() && uri.Scheme() == "https" && !uri.Host().empty();
}

void UIAbout::OpenLocalized(const std::string& identifier) {
    const auto* language = Havlora::LanguageManager::Instance();
    if (language == nullptr || !language->TextTable()) {
        MobileDebugView::LogWarning("UIAbout: no text table for " + identifier);
        return;
    }
    // Looked up at each call, so after a change of language the next tap opens that language's
    // page.
    const std::string address = language->TextTable()->Get(identifier, language->CurrentLanguage());
    // The table's text is checked before the engine sees it, so a marker or a mistyped entry ends
    // in the log instead of being opened.
    if (!IsOpenableAddress(address)) {
        MobileDebugView::LogWarning("UIAbout: " + identifier + " holds no https address");
        return;
    }
    GetEngine().OpenURL(address);
}

void UIAbout::goPolicy() {
    OpenLocalized(PolicyUrlId);
}

void UIAbout::goTerms() {
    OpenLocalized(TermsUrlId);
}

void UIAbout::goContact() {
    OpenLocalized(ContactUrlId);
}

void UIAbout::goHelp() {
    OpenLocalized(HelpUrlId);
}

void UIAbout::GoPolicyByColorText() {
    if (auto link = clickTextByColor.lock()) {
        // The action holds a weak handle and locks it when it runs, so it does nothing once this
        // screen is gone.
        link->ClickAction([self = WeakFromThis<UIAbout>()] {
            if (auto about = self.lock()) {
                about->goPolicy();
            }
        });
    }
}

void UIAbout::GoTermsByColorText() {
    if (auto link = clickTextByColor.lock()) {
        link->ClickAction([self = WeakFromThis<UIAbout>()] {
            if (auto about = self.lock()) {
                about->goTerms();
            }
        });
    }
}

} // namespace TovixApp
