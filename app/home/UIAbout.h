#pragma once

#include <string>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

class LaunchActionByClickedColor;

// The about screen: the app's version and the links to the policy, terms, contact and help
// pages, whose addresses are texts of the localization table in the current language.
class UIAbout : public engine::Component {
public:
    static constexpr const char* VersionPrefix = "Version ";
    static constexpr const char* PolicyUrlId = "Onboarding_Policy_Url";
    static constexpr const char* TermsUrlId = "Onboarding_Terms_Url";
    static constexpr const char* ContactUrlId = "Onboarding_ContactUs_Url";
    static constexpr const char* HelpUrlId = "Onboarding_Help_Url";

    // None: no version is shown.
    engine::ComponentHandle<engine::Text> versionText;

    // Each opens its page; an identifier whose text is no https address (a missing translation
    // gives a marker text) opens nothing and is reported.
    void goPolicy();
    void goTerms();
    void goContact();
    void goHelp();
    // For a text block holding both links: the page opens only when the tap hit the link's
    // colour; nothing happens without the text-link component.
    void GoPolicyByColorText();
    void GoTermsByColorText();

    // Whether `text` is an address the about screen may open: an absolute https address with a host.
    static bool IsOpenableAddress(const std::string& text);

protected:
    void Start() override;

private:
    void OpenLocalized(const std::string& identifier);

    engine::ComponentHandle<LaunchActionByClickedColor> clickTextByColor;
};

} // namespace TovixApp
