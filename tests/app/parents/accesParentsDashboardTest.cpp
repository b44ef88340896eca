/*
 * Checks the gate in front of the parents' area, which asks for a product and raises events
 * according to the answer. The fixture builds a gate with text labels and records the name of each
 * event in the order raised. Tests read the question and the answers from the labels, or take the
 * product from the gate, then pass a text to checkAnswer and compare the record. A question
 * appears only after a delay, so frames must run between enabling a gate and reading its labels.
 */
#include "app/parents/accesParentsDashboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../startup/AppFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace {

using TovixApp::accesParentsDashboard;

class ParentsGate : public startup_test::AppFixture {
public:
    // A gate with `buttons` answer labels, enabled and past its question's delay.
    accesParentsDashboard& Gate(int buttons = 4) {
        auto& object = engine.CreateObject("Gate");
        // Enabling starts the delay before the question, so the labels and handlers are attached
        // while the object is off.
        object.SetActive(false);
        gate = &object.AddComponent<accesParentsDashboard>();
        gate->calcul = Label(object, "Question");
        for (int i = 0; i < buttons; ++i) {
            gate->AnswersButtons.push_back(Label(object, "Answer" + std::to_string(i)));
        }
        const std::vector<std::pair<engine::Event<>*, const char*>> events = {
            {&gate->OncalculRight, "Right"},
            {&gate->OncalculRightWithConnection, "RightWithConnection"},
            {&gate->OncalculRightAddProfile, "RightAddProfile"},
            {&gate->OncalculRightWithoutConnection, "RightWithoutConnection"},
            {&gate->OncalculRightAddProfileWithoutConnection, "RightAddProfileWithoutConnection"},
            {&gate->OncalculWrong, "Wrong"},
            {&gate->OncalculWrongWithoutConnection, "WrongWithoutConnection"},
        };
        // Each handler owns a copy of its event's name, since the table above ends with this
        // function while the handlers stay on the gate.
        for (const auto& [event, name] : events) {
            event->Add([this, label = std::string(name)] { raised.push_back(label); });
        }
        object.SetActive(true);
        Settle();
        return *gate;
    }

    // Past the delay and the redraws of answers already taken, a frame each.
    void Settle() { Frames(40); }

    // The scene object owns the text; the gate and the tests hold weak handles, which they lock at
    // each use.
    static engine::ComponentHandle<engine::Text> Label(engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<engine::Text>().WeakFromThis<engine::Text>();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& label : gate->AnswersButtons) {
            texts.push_back(label.lock()->text);
        }
        return texts;
    }

    accesParentsDashboard* gate = nullptr;
    std::vector<std::string> raised;
};

TEST_F(ParentsGate, EveryQuestionHasOneRightAnswerAmongDistinctWrongOnesShownAsSortedTexts) {
    std::set<int> factors;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        // Seeded before the gate is enabled, so the numbers drawn for the question depend on this
        // seed alone and a failure can be repeated.
        engine.Rng().Seed(seed);
        if (gate != nullptr) {
            // Turning the same gate off and on makes it ask a new question; only the first round
            // has to build one.
            gate->Object().SetActive(false);
            gate->Object().SetActive(true);
            Settle();
        } else {
            Gate();
        }
        const std::string question = gate->calcul.lock()->text;
        const auto x = question.find('x');
        ASSERT_NE(x, std::string::npos) << question;
        // stoi skips leading spaces and stops at the first character that is not a digit, so
        // spaces around the 'x' do no harm.
        const int a = std::stoi(question.substr(0, x));
        const int b = std::stoi(question.substr(x + 1));
        factors.insert(a);
        factors.insert(b);
        ASSERT_EQ(gate->result, a * b);
        const std::vector<std::string> shown = Shown();
        EXPECT_EQ(shown, gate->results);
        // Text order differs from number order: "12" comes before "9".
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "sorted as texts";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), std::to_string(a * b)), 1);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 4u) << "all different";
        for (const std::string& answer : shown) {
            // Wrong answers stay near the product: for 3 x 4 all lie from 6 to 23. An odd product
            // is halved downwards, so 3 x 5 allows 7 to 29.
            EXPECT_GE(std::stoi(answer), a * b / 2) << question;
            EXPECT_LE(std::stoi(answer), 2 * a * b - 1) << question;
        }
    }
    // Over the 200 seeds each factor from 3 to 8 must turn up, and no other.
    EXPECT_EQ(factors, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(ParentsGate, TheLabelsWaitForTheDelayAndAnAnswerEmptiesThem) {
    auto& object = engine.CreateObject("Gate");
    gate = &object.AddComponent<accesParentsDashboard>();
    gate->calcul = Label(object, "Question");
    gate->AnswersButtons = {Label(object, "A"), Label(object, "B")};
    // This gate is active from the start and has not settled, so the delay can be watched: still
    // empty after seven frames, filled at the eighth.
    Frames(7); // 0.7 s
    EXPECT_EQ(gate->calcul.lock()->text, "");
    Frames(1);
    EXPECT_NE(gate->calcul.lock()->text, "");
    gate->checkAnswer(std::to_string(gate->result));
    // No frame has run since the answer, so the labels are emptied within checkAnswer itself.
    EXPECT_EQ(gate->calcul.lock()->text, "");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", ""}));
}

struct AnswerCase {
    const char* account; // "none", "local" or "remote"
    // Makes a right answer on a local account count as one without a connection. It changes
    // nothing for a remote account, nor for a wrong answer.
    bool ignoreLocal;
    bool addProfile;
    bool right;
    // Compared in order: a right answer raises "Right" first and then the one event that fits the
    // account and the mode.
    std::vector<std::string> raised;
};

TEST_F(ParentsGate, EachAnswerRaisesTheEventsOfTheConnectionAndTheMode) {
    // The order of the rows matters. One gate and one connector serve them all, and the account
    // only moves on from none to local to remote; the loop has no step back to "none".
    const std::vector<AnswerCase> cases = {
        {"none", false, false, true, {"Right", "RightWithoutConnection"}},
        {"none", false, true, true, {"Right", "RightAddProfileWithoutConnection"}},
        {"none", false, false, false, {"WrongWithoutConnection"}},
        {"local", false, false, true, {"Right", "RightWithConnection"}},
        {"local", false, true, true, {"Right", "RightAddProfile"}},
        {"local", false, false, false, {"Wrong"}},
        {"local", true, false, true, {"Right", "RightWithoutConnection"}},
        {"local", true, true, true, {"Right", "RightAddProfileWithoutConnection"}},
        {"local", true, false, false, {"Wrong"}},
        {"remote", true, true, true, {"Right", "RightAddProfile"}},
        {"remote", true, false, true, {"Right", "RightWithConnection"}},
        {"remote", false, false, false, {"Wrong"}},
    };
    std::string account = "none";
    Gate();
    for (const AnswerCase& c : cases) {
        if (account != c.account) {
            if (std::string(c.account) == "local") {
                connector->CreateLocalProfile("Sam", "7");
            } else if (std::string(c.account) == "remote") {
                // The local profile has to go first, or the connector would still count as local
                // after the phone's account connects.
                connector->RemoveLocalProfile();
                PhoneAccount(true);
                AddReceiver();
                connector->ConnectOnStart();
                Frames(3);
                ASSERT_TRUE(connector->IsConnected());
                ASSERT_FALSE(connector->IsProfileLocal());
            }
            account = c.account;
        }
        raised.clear();
        gate->ignoreIfLocalAccount = c.ignoreLocal;
        gate->setAddProfileMode(c.addProfile);
        // The product is read anew for each row, as the question may have changed since the last
        // answer; one more than the product is a number, but wrong.
        gate->checkAnswer(std::to_string(c.right ? gate->result : gate->result + 1));
        EXPECT_EQ(raised, c.raised) << c.account << " ignoreLocal " << c.ignoreLocal << " add "
                                    << c.addProfile << " right " << c.right;
        // A right answer uses up the add-profile mode, so it has to be set again before the next
        // one.
        EXPECT_FALSE(gate->addProfileMode);
    }
}

TEST_F(ParentsGate, AnAnswerThatIsNotANumberIsIgnored) {
    Gate();
    gate->setAddProfileMode(true);
    // The whole text must be a number: a trailing letter or a leading space is enough to reject
    // it. Such a text does not count as a wrong answer, so no event is raised and the mode and
    // question remain.
    for (const char* label : {"", "abc", "12a", " 9"}) {
        gate->checkAnswer(label);
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(gate->addProfileMode);
    EXPECT_NE(gate->calcul.lock()->text, "") << "the question stays";
}

} // namespace
