// The about screen: its version line and the localized links, opened only as https addresses.

#include "app/home/UIAbout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizationTextTable.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Havlora::ELanguage;
using TovixApp::LaunchActionByClickedColor;
using TovixApp::UIAbout;

// Step for one engine tick, in seconds.
constexpr float frame = 1.0f / 60;
// Given both to the link component as its clickable colour and to the swatch drawn on the canvas,
// so a tap on the swatch matches.
const engine::Color kLink{0.0f, 0.6f, 0.85f, 1};

// Sets up an engine with a localized address table and records each address the engine is asked to
// open, so no browser is involved.
class UIAboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto texts = std::make_shared<Havlora::LocalizationTextTable>();
        // The addresses are mixed on purpose: both policy links are valid, the French terms link
        // has no scheme, the contact links are mailto, the English help link is plain http and the
        // French one has no host. The values are quoted in the table text.
        ASSERT_TRUE(texts->LoadFromContent(
            "T,ENG,FRA\n"
            "Onboarding_Policy_Url,\"https://example.org/policy\",\"https://example.org/fr/policy\"\n"
            "Onboarding_Terms_Url,\"https://example.org/terms\",\"www.example.org/conditions\"\n"
            "Onboarding_ContactUs_Url,\"mailto:help@example.org\",\"mailto:aide@example.org\"\n"
            "Onboarding_Help_Url,\"http://example.org/help\",\"https:///help\""));
        Havlora::LocalizationConfig config;
        config.DefaultLanguage = ELanguage::ENG;
        language = &engine.CreateObject("Localization")
                        .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{
                            config, texts, std::make_shared<Havlora::LocalizationAudioTable>(),
                            test_support::NamedFonts()});
        engine.onOpenURL.Add([this](const std::string& url) { opened.push_back(url); });
    }

    // Builds an about screen, optionally with the text-link component and a version label, and
    // ticks once so that it has started before the test uses it. The label is set before that
    // tick, because the version line is written without any further call.
    UIAbout& About(bool withLink, bool withVersion) {
        auto& object = engine.CreateObject("About");
        if (withLink) {
            object.AddComponent<LaunchActionByClickedColor>().ClickableColor = kLink;
        }
        auto& about = object.AddComponent<UIAbout>();
        if (withVersion) {
            about.versionText =
                object.CreateChild("Version").AddComponent<engine::Text>().WeakFromThis<engine::Text>();
        }
        engine.Tick(frame);
        return about;
    }

    engine::Engine engine;
    Havlora::LanguageManager* language = nullptr;
    std::vector<std::string> opened;
};

// Switches the language on one living screen, so an address must be looked up at the moment of the
// call and not kept from the start.
TEST_F(UIAboutTest, EachLinkOpensItsAddressInTheCurrentLanguageOnlyWhenItIsHttps) {
    auto& about = About(false, false);
    struct Case {
        ELanguage language;
        // A pointer to the member function lets one table drive all the link methods.
        void (UIAbout::*go)();
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{
        {ELanguage::ENG, &UIAbout::goPolicy, {"https://example.org/policy"}},
        {ELanguage::FRA, &UIAbout::goPolicy, {"https://example.org/fr/policy"}},
        {ELanguage::ENG, &UIAbout::goTerms, {"https://example.org/terms"}},
        // An address without its scheme is not opened.
        {ELanguage::FRA, &UIAbout::goTerms, {}},
        {ELanguage::ENG, &UIAbout::goContact, {}},
        {ELanguage::ENG, &UIAbout::goHelp, {}},
        {ELanguage::FRA, &UIAbout::goHelp, {}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a refused address is compared with an empty list and not with
        // the previous case's result.
        opened.clear();
        language->SetCurrentLanguage(c.language);
        (about.*c.go)();
        // The loop variable is a reference into the vector, so subtracting the start of its data
        // gives the index of the failing case.
        EXPECT_EQ(opened, c.opened) << "case " << &c - cases.data();
    }
}

TEST(UIAboutAddressTest, OnlyAbsoluteHttpsAddressesWithAHostOpen) {
    struct Case {
        const char* text;
        bool openable;
    };
    // The scheme is matched without regard to case. An empty host, a space within the host,
    // another scheme or text that is no address at all is refused.
    const Case cases[] = {
        {"https://example.org/policy", true},
        {"HTTPS://Example.org", true},
        {"http://example.org", false},
        {"https:///policy", false},
        {"INVALID_ID", false},
        {"INVALID TRAD", false},
        {"", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.org", false},
        {"file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIAbout::IsOpenableAddress(c.text), c.openable) << c.text;
    }
}

TEST_F(UIAboutTest, AnIdentifierMissingFromTheTableOpensNothing) {
    auto texts = std::make_shared<Havlora::LocalizationTextTable>();
    // The table holds a valid https address, but under an identifier the screen does not ask for.
    // A lookup falling back to another row would therefore be caught.
    ASSERT_TRUE(texts->LoadFromContent("T,ENG\nOther,\"https://example.org\""));
    language->SetTextTable(texts);
    auto& about = About(false, false);

    about.goPolicy();
    about.goHelp();

    EXPECT_TRUE(opened.empty());
}

TEST_F(UIAboutTest, TheVersionLineShowsTheAppsVersionWhenThereIsALabel) {
    // Set before the screen is built, since the label is filled in during the first tick.
    engine.SetApplicationVersion("2.4.1");
    auto& about = About(false, true);
    EXPECT_EQ(about.versionText.lock()->text, "Version 2.4.1");

    // The tick inside About also runs the screen with no label, which must neither fail nor create
    // one.
    auto& bare = About(false, false);
    EXPECT_TRUE(bare.versionText.expired());
}

TEST_F(UIAboutTest, TheTwoLinkTextOpensItsPageOnlyWhenTheTapHitsTheLinkColour) {
    auto screen = std::make_shared<engine::Screen>(1080, 1920);
    engine.Services().Bind(screen);
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{1080, 1920});
    auto& swatch = canvas.CreateChild("Link");
    auto& rect = swatch.AddComponent<engine::RectTransform>(engine::Vector2{20, 20});
    // With anchors and pivot at the origin corner, the position is that corner of the swatch. It
    // covers 500 to 520 across and 800 to 820 along the other axis, so a tap at (505, 805) hits it
    // and one at (100, 100) misses.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {500, 800};
    swatch.AddComponent<engine::Image>(kLink);
    auto& about = About(true, false);

    struct Case {
        engine::Vector2 tap;
        void (UIAbout::*go)();
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{
        {{505, 805}, &UIAbout::GoPolicyByColorText, {"https://example.org/policy"}},
        {{505, 805}, &UIAbout::GoTermsByColorText, {"https://example.org/terms"}},
        {{100, 100}, &UIAbout::GoPolicyByColorText, {}},
    };
    for (const auto& c : cases) {
        opened.clear();
        // The tap is made before the link method is called, which then judges the colour at the
        // pointer's position.
        engine.GetInput().PressPointer(c.tap);
        engine.GetInput().ReleasePointer(c.tap);
        (about.*c.go)();
        EXPECT_TRUE(opened.empty()); // not before the frame is drawn
        engine.Tick(frame);
        EXPECT_EQ(opened, c.opened) << "case " << &c - cases.data();
    }

    // Without the text-link component the two-link text does nothing.
    auto& plain = About(false, false);
    // The earlier screen still exists and the tap below lands on the swatch, so an empty list also
    // shows that a tap opens nothing unless a link method of that screen is called.
    opened.clear();
    engine.GetInput().PressPointer({505, 805});
    engine.GetInput().ReleasePointer({505, 805});
    plain.GoPolicyByColorText();
    // Runs one tick more than the cases above needed, to leave room for a late opening.
    engine.Run(2, frame);
    EXPECT_TRUE(opened.empty());
}

} // namespace
