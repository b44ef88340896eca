/*
 * Builds a sign-up form with a chosen set of fields and checks its validation, its handling of
 * backend failures and its account step. The table cases fill the form, call Check() and compare
 * which control plays its error animation, which message is shown and whether OnCheckOk fired. The
 * other tests change one form in several steps, so their order matters. The form shares the
 * fixture's account component, through which CheckAccount() either asks for a new account or lets
 * the flow move on.
 */
#include "app/home/InscriptionInformationValidation.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "FormsFixture.h"
#include "app/startup/BackendEvents.h"
#include "bridge/backend/ConnectionErrorID.h"

namespace {

using TovixApp::InscriptionInformationValidation;

// A sign-up form: e-mail always, the rest only when the case has them.
class SignUpForm : public forms_test::FormsFixture {
public:
    // An empty optional leaves the form without that box, which is not the same as false, a box
    // that is there but unticked. Without passwords both password handles stay empty, so a test
    // must not lock them.
    void Build(bool passwords, std::optional<bool> terms, std::optional<bool> policy) {
        auto& object = engine.CreateObject("SignUp");
        form = &object.AddComponent<InscriptionInformationValidation>();
        form->Email = Field("Email");
        if (passwords) {
            form->Password = Field("Password");
            form->ConfirmationPassword = Field("Confirmation");
        }
        if (terms) {
            form->ToggleTerms = Box("Terms", *terms);
        }
        if (policy) {
            form->TogglePolicy = Box("Policy", *policy);
        }
        emailMessage = engine.CreateObject("EmailMessage").Handle();
        passwordMessage = engine.CreateObject("PasswordMessage").Handle();
        form->textErrorEmail = emailMessage;
        form->textErrorPassword = passwordMessage;
        form->errorInformation = Label("ErrorInfo");
        form->BackendInitializer = initializer->WeakFromThis<TovixApp::BackendConnectionInitializer>();
        form->OnCheckOk.Add([this] { ++oks; });
        Frames(1);
    }

    // Fields that were not built are skipped, as Find returns null for them. A space goes in only
    // between two names: with "Email" collected and nothing from the next field, the text stays
    // "Email".
    std::string Errors() const {
        std::string names;
        for (const char* name : {"Email", "Password", "Confirmation", "Terms", "Policy"}) {
            if (auto* object = engine.Find(name)) {
                const std::string one = InError(*object);
                names += (names.empty() || one.empty() ? "" : " ") + one;
            }
        }
        return names;
    }
    static bool Shown(const engine::ObjectHandle& handle) { return handle.lock()->ActiveInHierarchy(); }

    InscriptionInformationValidation* form = nullptr;
    engine::ObjectHandle emailMessage;
    engine::ObjectHandle passwordMessage;
    int oks = 0;
};

// When passwords is false the two password texts are not used, since the form then has no such
// fields.
struct SignUpCase {
    std::string name;
    std::string email;
    bool passwords;
    std::string password;
    std::string confirmation;
    std::optional<bool> terms;
    std::optional<bool> policy;
    std::string inError; // empty: the check passed
    bool emailMessage;
    bool passwordMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SignUpCase. It makes a failure print the case's name.
void PrintTo(const SignUpCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter half is added;
// TestWithParam would bring that base in twice.
class SignUpChecks : public SignUpForm, public ::testing::WithParamInterface<SignUpCase> {};

TEST_P(SignUpChecks, TheFirstWrongFieldPlaysErrorAndOnlyAFullFormPasses) {
    const SignUpCase& c = GetParam();
    Build(c.passwords, c.terms, c.policy);
    form->Email.lock()->SetText(c.email);
    if (c.passwords) {
        form->Password.lock()->SetText(c.password);
        form->ConfirmationPassword.lock()->SetText(c.confirmation);
    }
    form->Check();
    EXPECT_EQ(Errors(), c.inError);
    // Exactly one call on a pass and none on an error, so a second firing would fail too.
    EXPECT_EQ(oks, c.inError.empty() ? 1 : 0);
    EXPECT_EQ(Shown(emailMessage), c.emailMessage);
    EXPECT_EQ(Shown(passwordMessage), c.passwordMessage);
    EXPECT_EQ(form->errorInformation.lock()->color, engine::Color::Red());
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// The first two cases sit on either side of the length limit, five characters against six. The
// last case has every field wrong and expects Email alone, which pins the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Forms, SignUpChecks,
    ::testing::Values(
        SignUpCase{"FiveCharactersWithAtSign", "a@b.c", false, "", "", {}, {}, "Email", true, false},
        SignUpCase{"SixCharactersWithAtSign", "a@b.cd", false, "", "", {}, {}, "", false, false},
        SignUpCase{"LongWithoutAtSign", "someone.example.test", false, "", "", {}, {}, "Email", true, false},
        SignUpCase{"DifferentPasswords",
                   "ada@example.test",
                   true,
                   "one",
                   "two",
                   {},
                   {},
                   "Confirmation",
                   false,
                   true},
        SignUpCase{"EmptyPasswords", "ada@example.test", true, "", "", {}, {}, "Password", false, false},
        SignUpCase{"TermsOff", "ada@example.test", true, "pw", "pw", false, true, "Terms", false, false},
        SignUpCase{"PolicyOff", "ada@example.test", true, "pw", "pw", true, false, "Policy", false, false},
        SignUpCase{"BothOffTermsFirst", "ada@example.test", true, "pw", "pw", false, false, "Terms", false,
                   false},
        SignUpCase{"EverythingOn", "ada@example.test", true, "pw", "pw", true, true, "", false, false},
        SignUpCase{"BadEmailStopsBeforePasswords", "a@b", true, "one", "two", false, false, "Email", true,
                   false}),
    [](const ::testing::TestParamInfo<SignUpCase>& info) { return info.param.name; });

TEST_F(SignUpForm, ACheckClearsTheLastMessagesAndText) {
    Build(true, {}, {});
    form->Email.lock()->SetText("bad");
    // A text left over from an earlier failure, planted to show that Check() wipes it even when
    // the check fails again.
    form->errorInformation.lock()->text = "Wrong password";
    form->Check();
    ASSERT_TRUE(Shown(emailMessage));
    EXPECT_EQ(form->errorInformation.lock()->text, "");

    form->Email.lock()->SetText("ada@example.test");
    form->Password.lock()->SetText("a");
    form->ConfirmationPassword.lock()->SetText("b");
    form->Check();
    EXPECT_FALSE(Shown(emailMessage));
    EXPECT_TRUE(Shown(passwordMessage));

    form->HideErrorMsg();
    EXPECT_FALSE(Shown(passwordMessage));
}

TEST_F(SignUpForm, BackendFailuresWriteTheirTextsOnlyWhileEnabled) {
    Build(false, {}, {});
    form->Email.lock()->SetText("ada@example.test");
    struct Case {
        std::int64_t code;
        std::string text;
    };
    for (const Case& c : {Case{4, "ada@example.test is not a valid account"}, Case{25, "Wrong password"},
                          Case{0, "untouched"}}) {
        // Put back before each failure, so a text seen afterwards comes from that code. Code 0 has
        // no text of its own and must leave it standing.
        form->errorInformation.lock()->text = "untouched";
        AnswerFailure(c.code);
        Frames(1);
        EXPECT_EQ(form->errorInformation.lock()->text, c.text) << c.code;
    }
    // Code 25 wrote its text just above, so the disabled form is what makes the difference here.
    form->Object().SetActive(false);
    form->errorInformation.lock()->text = "untouched";
    AnswerFailure(25);
    Frames(1);
    EXPECT_EQ(form->errorInformation.lock()->text, "untouched");
}

TEST_F(SignUpForm, CheckAccountTurnsTheLocalAccountIntoARemoteOneWithTheScenesEvents) {
    Build(false, {}, {});
    auto& events = form->Object().AddComponent<TovixApp::BackendEvents>();
    int flows = 0;
    form->OnFlowValidation.Add([&flows] { ++flows; });
    // Makes the current profile a local one, which is what sends CheckAccount() towards creating
    // an account instead of moving the flow on.
    connector->CreateLocalProfile("Lou", "5");
    form->CheckAccount();
    // Compares addresses: the component must use the very events that sit on the form's object,
    // not an equal set.
    EXPECT_EQ(&initializer->Events(), &events.Events());
    EXPECT_TRUE(initializer->ChooseToCreateAccount);
    EXPECT_EQ(initializer->FirstName, "Lou");
    EXPECT_EQ(flows, 0);
}

TEST_F(SignUpForm, CheckAccountWithARemoteProfileMovesTheFlowOnUnlessBypassed) {
    Build(false, {}, {});
    int flows = 0;
    form->OnFlowValidation.Add([&flows] { ++flows; });
    PhoneAccount(true);
    connector->ConnectOnStart();
    Frames(2);
    // Makes sure the sign-in has arrived within the two frames; with a local profile the check
    // below would take the other branch.
    ASSERT_FALSE(connector->CurrentProfile()->IsLocal());
    form->CheckAccount();
    EXPECT_EQ(flows, 1);
    EXPECT_FALSE(initializer->ChooseToCreateAccount);

    // The same remote profile now takes the path of the local one: the flow count stays at 1 and
    // the choice to create an account is set.
    form->bypassLocal = true;
    form->CheckAccount();
    EXPECT_EQ(flows, 1);
    EXPECT_TRUE(initializer->ChooseToCreateAccount);
}

} // namespace
