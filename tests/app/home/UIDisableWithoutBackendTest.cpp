/*
 * Puts the fixture into each account state, shows a panel with one combination of flags and
 * compares the events raised with the expected list. Handlers are connected while the panel is
 * hidden, because the component decides at the moment it is shown. Each case builds its own panel
 * and destroys it at the end, so that only one component reacts at a time.
 */
#include "app/home/UIDisableWithoutBackend.h"

#include <gtest/gtest.h>

#include <string>

#include "ConditionsFixture.h"

namespace conditions_test {
namespace {

using TovixApp::UIDisableWithoutBackend;

TEST_F(ConditionsTest, UIDisableWithoutBackendTellsTheKindOfAccountEachTimeItIsShown) {
    struct Case {
        Held held;
        bool exclusiveLocal;
        bool exclusiveExternal;
        bool checkNoAccount;
        bool ignoreLocal;
        Lines raised;
    };
    // ignoreLocal outranks the exclusive flags: a local account with all three set gives offline,
    // not silence. The exclusive flags silence only an account of the other kind, so with no
    // profile list both set still give offline.
    const Case cases[] = {
        {Held::Remote, false, false, false, false, {"backend"}},
        {Held::Local, false, false, false, false, {"backend"}},
        {Held::Local, false, false, false, true, {"offline"}},
        {Held::Remote, false, false, false, true, {"backend"}},
        {Held::Remote, false, true, false, false, {"backend"}},
        {Held::Local, true, false, false, false, {"backend"}},
        // An exclusive flag for the other kind of account: no event at all.
        {Held::Remote, true, false, false, false, {}},
        {Held::Local, false, true, false, false, {}},
        {Held::Local, true, true, false, true, {"offline"}},
        {Held::NoAccount, false, false, true, false, {"no account"}},
        {Held::NoAccount, false, false, false, false, {"offline"}},
        // Before the connector has any profile list there is no telling that there is no account.
        {Held::None, false, false, true, false, {"offline"}},
        {Held::None, true, true, false, true, {"offline"}},
    };
    Lines reports;
    // The no-account case is also expected to report its own name at Info level; other reports are
    // dropped so they can't upset the count.
    auto subscription = engine.onReport.Connect([&](engine::Severity severity, const std::string& text) {
        if (severity == engine::Severity::Info && text == "onNoAccount") {
            reports.push_back(text);
        }
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Describe(c.held)) + (c.exclusiveLocal ? " only local" : "") +
                     (c.exclusiveExternal ? " only external" : "") + (c.checkNoAccount ? " checking" : "") +
                     (c.ignoreLocal ? " ignoring local" : ""));
        Hold(c.held);
        auto& object = engine.CreateObject("Panel");
        object.SetActive(false);
        auto& behaviour = object.AddComponent<UIDisableWithoutBackend>();
        behaviour.exclusifForLocalAccount = c.exclusiveLocal;
        behaviour.exclusifForExternalAccount = c.exclusiveExternal;
        behaviour.checkIfNoAccount = c.checkNoAccount;
        behaviour.ignoreIfLocalAccount = c.ignoreLocal;
        Hear(behaviour.onBackend, "backend");
        Hear(behaviour.onOffline, "offline");
        Hear(behaviour.onNoAccount, "no account");
        reports.clear();
        object.SetActive(true);
        EXPECT_EQ(Take(), c.raised);
        // Counted after the first showing only, since the list is not cleared again before the
        // second.
        EXPECT_EQ(reports.size(), c.raised == Lines{"no account"} ? 1U : 0U);
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_EQ(Take(), c.raised) << "shown again, told again";
        engine.Destroy(object);
        engine.Tick(0.1f);
    }
}

} // namespace
} // namespace conditions_test
