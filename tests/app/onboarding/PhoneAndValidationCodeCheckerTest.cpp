/*
 * Checks the rule for a validation code's length and how the phone entries of the SMS account
 * screen are laid out for each build and language. The layout tests set the build and language
 * first, then wake a new screen from its template and let frames pass, since the Chinese layout is
 * applied a frame after waking.
 */
#include "app/onboarding/PhoneAndValidationCodeChecker.h"

#include <gtest/gtest.h>

#include "AccountScreensFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace {

using accounts_test::AccountScreensFixture;
using TovixApp::OnboardingScreens;
using TovixApp::PhoneAndValidationCodeChecker;

// The Chinese sample is six characters but eighteen bytes in UTF-8, so a check that counted bytes
// would refuse it.
TEST(PhoneAndValidationCodeChecker, ACodeIsExactlySixCharactersOfAnyKind) {
    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"12345", false}, {"1234567", false},     {"123456", true},
        {"abcdef", true}, {"验证码验证码", true}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhoneAndValidationCodeChecker::IsValidValidationCode(c.code), c.valid) << c.code;
    }
}

class PhoneEntriesLayoutTest : public AccountScreensFixture {
protected:
    // Opens a screen only so that Wake has a parent to place its own screen under.
    PhoneEntriesLayoutTest() { Open(OnboardingScreens::Login); }

    // A new SMS account screen, just woken.
    engine::SceneObject& Wake() {
        engine::SceneObject* made =
            scene.InstantiatePrefab(TovixApp::SMSAccountCreationController::Template(), *Screen().Parent());
        // ASSERT macros need a function returning void, so a missing screen is reported by
        // throwing.
        if (made == nullptr) {
            throw std::logic_error("no screen made");
        }
        return *made;
    }
    // Looks the parent up anew on each call, so calls before and after some frames reveal a move.
    static engine::SceneObject* Parent(engine::SceneObject& screen) {
        return screen.GetComponent<PhoneAndValidationCodeChecker>()->SmsSendButton.lock()->Object().Parent();
    }
};

TEST_F(PhoneEntriesLayoutTest, TheCountryCodeShowsOutsideTheChinaBuildOnly) {
    for (const bool chinaBuild : {false, true}) {
        SCOPED_TRACE(chinaBuild ? "China build" : "other builds");
        // Set before Wake, because the screen under test has to wake with this value.
        china->china = chinaBuild;
        auto& screen = Wake();
        auto& checker = *screen.GetComponent<PhoneAndValidationCodeChecker>();
        EXPECT_EQ(checker.CountryIndexField.lock()->ActiveSelf(), !chinaBuild);
        // Without Chinese texts the layout stays as built.
        engine::SceneObject* before = Parent(screen);
        // More than the single frame the Chinese layout takes, so a late move would show up.
        Frames(3);
        EXPECT_EQ(Parent(screen), before);
        EXPECT_EQ(before->Name(), "Fields");
    }
}

TEST_F(PhoneEntriesLayoutTest, ChineseTextsLayTheSendButtonOutOneFrameAfterWaking) {
    china->china = true;
    language->SetCurrentLanguage(Havlora::ELanguage::CHI);
    auto& screen = Wake();
    auto& checker = *screen.GetComponent<PhoneAndValidationCodeChecker>();
    // Held across the frame: the same button object must move, not be replaced by another.
    auto& send = checker.SmsSendButton.lock()->Object();
    EXPECT_EQ(send.Parent()->Name(), "Fields");

    Frames(1);
    EXPECT_EQ(send.Parent(), checker.SendNumberContener.lock().get());
    const auto* rect = send.GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 300.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 120.0f);
    const auto* label = send.GetComponentInChildren<engine::Text>();
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleLeft);

    const auto fake = checker.FakeButton.lock();
    EXPECT_EQ(fake->Object().GetComponent<engine::RectTransform>()->sizeDelta.x, 300.0f);
    EXPECT_EQ(fake->Object().GetComponent<engine::RectTransform>()->sizeDelta.y, 120.0f);
    // Compared with the real label rather than a fixed text, so the check does not depend on the
    // translation.
    EXPECT_EQ(fake->text, label->text);
    EXPECT_TRUE(fake->Object().GetComponent<Havlora::LocalizedTextItem>()->Enabled());
    for (const auto& title : {checker.PhoneTitle, checker.CodeTitle}) {
        EXPECT_FLOAT_EQ(title.lock()->Object().GetComponent<engine::LayoutElement>()->preferredWidth, 900.0f);
    }
}

} // namespace
